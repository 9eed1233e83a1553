#!/usr/bin/env bash
# The real program as a player starts it, on an X server of its own
# (1280 x 1024, so full screen is a different size from the 800 x 600 mode),
# once on the bare server and once under openbox:
#  - it starts up into the main menu, where F10 writes "Pellorin Screen Shot
#    00.TGA" (800 x 600) into its folder;
#  - on the bare server, over 10 s in the main menu, the process may use at
#    most LIMIT % of that time in CPU time (from /proc/<pid>/stat);
#  - alt+F4 then ends it with status 0, and it wrote nothing on standard
#    error (the loading lines belong on the loading screen).
# Meanwhile a player's copy of the game runs on a server of its own with user
# folders of its own; the checks' runs have theirs, so its single-instance
# lock stops neither (a second start with the player's folders is refused).
# Usage: play_under_xvfb.sh HOST LIBRARY DATA_FOLDER [LIMIT]
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  shift
  work="$1"; wm="$2"; measure="$3"; limit="$4"
  source "$(dirname "$0")/../support/real_window.sh"
  fail_label="$wm"
  if [ "$wm" = openbox ]; then
    openbox >/dev/null 2>&1 &
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.05
    done
  fi
  cd "$work"
  start_program "$work/stderr-$wm"
  pid=$program_pid
  # Beside the player's copy.
  wait_for_window 150

  # F10 once start-up is done writes the first screenshot in the program's
  # folder; until the main loop runs the key is not read, so it is sent again.
  shot="$work/Pellorin Screen Shot 00.TGA"
  for _ in $(seq 80); do
    program_alive
    xdotool key --clearmodifiers F10 >/dev/null 2>&1 || true
    sleep 0.25
    [ -f "$shot" ] && break
  done
  [ -f "$shot" ] || fail "F10 wrote no screenshot: $(ls "$work")"
  # An 800 x 600 picture: width and height of the TGA header.
  size="$(od -An -tu2 -j12 -N4 "$shot" | tr -s ' ')"
  [ "$size" = " 800 600" ] || fail "the screenshot is $size, not 800 600"
  if [ "$measure" = yes ]; then
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    before="$(ticks)"
    sleep 10
    used=$(($(ticks) - before))
    allowed=$((10 * $(getconf CLK_TCK) * limit / 100))
    echo "CPU time over 10 s ($wm): $used ticks, allowed $allowed"
    [ "$used" -le "$allowed" ] || fail "the program used $used ticks of CPU time in 10 s (allowed $allowed)"
  fi
  echo "the main menu runs and F10 saved a screenshot ($wm, window $window_geometry)"
  rm -f "$work"/Pellorin\ Screen\ Shot\ *.TGA
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
  end_program alt+F4
  [ ! -s "$work/stderr-$wm" ] || fail "a normal start wrote on standard error: $(cat "$work/stderr-$wm")"
  exit 0
fi

host="$1"; library="$2"; data="$3"; limit="${4:-25}"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run openbox xprop xwininfo xdotool od
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
# A folder of its own: the program folder takes the settings file.
program_folder "$work" "$host" "$library" "$data"
real_window_environment
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

# The player's copy, in a session of its own so that its X server and the
# program end with it on every way out of this script.
player="$isolated/player"
program_folder "$player/game" "$host" "$library" "$data"
(
  user_folders "$player/user"
  cd "$player/game"
  exec setsid xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args)" ./pellorin
) >"$player/output" 2>&1 &
player_pid=$!
stop_player() {
  kill -TERM -- "-$player_pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- "-$player_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$player_pid" 2>/dev/null || true
}
isolate_at_exit stop_player
player_lock="$player/user/runtime/Pellorin Umbervaults/VopCurrentlyRunningMutex.lock"
player_running() {
  kill -0 "$player_pid" 2>/dev/null && [ -f "$player_lock" ] && ! flock -n "$player_lock" true
}
for _ in $(seq 200); do
  player_running && break
  kill -0 "$player_pid" 2>/dev/null || { echo "FAIL: the player's copy ended: $(cat "$player/output")"; exit 1; }
  sleep 0.1
done
player_running || { echo "FAIL: the player's copy holds no instance lock: $(cat "$player/output")"; exit 1; }
# It is what a second start of the player's game meets.
status=0
(user_folders "$player/user" && export PELLORIN_HEADLESS=1 SDL_VIDEODRIVER=dummy && cd "$player/game" &&
   ./pellorin /exit >/dev/null 2>"$player/second-stderr") || status=$?
if [ "$status" -ne 255 ] || ! grep -q "already running" "$player/second-stderr"; then
  echo "FAIL: a second start beside the player's copy ended with $status: $(cat "$player/second-stderr")"
  exit 1
fi

for wm in none openbox; do
  measure=no
  [ "$wm" = none ] && measure=yes
  xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args 1280x1024)" \
    bash "$self" --inside "$work" "$wm" "$measure" "$limit"
done
player_running || { echo "FAIL: the player's copy did not run throughout: $(cat "$player/output")"; exit 1; }
echo "the checks passed beside a player's copy of the game"
