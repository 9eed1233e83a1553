#!/usr/bin/env bash
# The attract mode in a real window: the program started as a player starts
# it, on an X server of its own; once start-up is done (F10 wrote "Pellorin
# Screen Shot 00.TGA"), "#" plays the data set's commercial; after 2 s a
# picture of the screen is kept in SHOTS for the developer to look at; F10
# then ends the playback (no screenshot within 1 s), F10 again saves "Pellorin
# Screen Shot 01.TGA" from the main menu, and alt+F4 ends the program with 0.
# Usage: attract_under_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  work="$2"; shots="$3"
  source "$(dirname "$0")/../support/real_window.sh"
  cd "$work"
  start_program "$work/stderr"
  wait_for_window 150
  f10_until "Pellorin Screen Shot 00.TGA" 80 || fail "F10 wrote no screenshot in the main menu"
  xdotool type '#'
  sleep 2
  program_alive
  import -window root "$shots/commercial.png" || fail "no picture of the screen"
  xdotool key --clearmodifiers F10 >/dev/null 2>&1
  sleep 1
  [ ! -f "Pellorin Screen Shot 01.TGA" ] || fail "F10 during the commercial saved a screenshot: no playback ran"
  f10_until "Pellorin Screen Shot 01.TGA" 40 || fail "F10 back in the main menu wrote no screenshot"
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
  end_program alt+F4
  echo "the commercial played and ended, the main menu came back; the picture is $shots/commercial.png"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run xwininfo xdotool import
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
program_folder "$work" "$host" "$library" "$data"
mkdir -p "$shots"
real_window_environment
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args)" bash "$self" --inside "$work" "$(cd "$shots" && pwd)"
