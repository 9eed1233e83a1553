#!/usr/bin/env bash
# A quit under way waits for nobody: the real program in a window, its
# "Stats.dat" replaced by a folder once it runs, ends on SIGTERM with status
# 0, the failed exit save's report on standard error instead of a box that
# waits for a click (the check gives it 10 s, where a box waits for ever).
# Usage: quit_with_failing_save_xvfb.sh HOST LIBRARY DATA_FOLDER
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  work="$2"
  source "$(dirname "$0")/../support/real_window.sh"
  cd "$work"
  start_program "$work/stderr"
  wait_for_window 150
  # F10 is read once the main loop runs: start-up is over.
  f10_until "$work/Pellorin Screen Shot 00.TGA" 80 || fail "F10 wrote no screenshot"
  rm -rf "$work/Stats.dat"
  mkdir "$work/Stats.dat"
  kill -TERM "$program_pid"
  end_program "SIGTERM with a failing exit save"
  grep -q "^Player Statistics Not Saved|" "$work/stderr" ||
    fail "the failed exit save was not reported on standard error: $(cat "$work/stderr")"
  echo "SIGTERM ended the program with status 0; the failed exit save went to standard error"
  exit 0
fi

host="$1"; library="$2"; data="$3"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run xwininfo xdotool
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
program_folder "$work" "$host" "$library" "$data"
real_window_environment
xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args)" bash "$0" --inside "$work"
