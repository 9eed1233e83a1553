#!/usr/bin/env bash
# The real program under an X server of its own that changes beneath it
# (800 x 600, no window manager at first; its own Xvfb, so that the check
# can end it):
#  - in the main menu, openbox starts: it takes the window into a frame of
#    its own, which uncovers it while the game is not focused; the window
#    then shows the menu again, not black (the mean brightness of the window
#    in a picture of the screen is at least half that of the menu before);
#  - then the X server ends: the program ends with a status other than 0 and
#    a line on standard error naming the lost display, having saved the
#    statistics ("Stats.dat", which a new user's game writes at its exit).
# Usage: display_under_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail

host="$1"; library="$2"; data="$3"
source "$(dirname "$0")/../support/real_window.sh"
need_tools Xvfb openbox xprop xwininfo xdotool import convert
source "$(dirname "$0")/../support/isolate.sh"
shots="$(shots_folder "$4")"
game="$isolated/game"
program_folder "$game" "$host" "$library" "$data"
real_window_environment
trace="$isolated/trace.txt"
export PELLORIN_UI_TRACE="$trace"

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 800x600x24 -noreset -nolisten tcp 3>"$isolated/display" >/dev/null 2>"$isolated/xvfb-errors" &
xvfb_pid=$!
isolate_at_exit 'kill "$xvfb_pid" 2>/dev/null'
for _ in $(seq 100); do
  [ -s "$isolated/display" ] && break
  sleep 0.05
done
[ -s "$isolated/display" ] || { echo "FAIL: Xvfb gave no display: $(cat "$isolated/xvfb-errors")"; exit 1; }
export DISPLAY=":$(head -n 1 "$isolated/display")"

cd "$game"
# Not start_program: its trap would replace isolate.sh's, which ends the server.
program_errors="$game/stderr"
./pellorin 2>"$program_errors" &
program_pid=$!
isolate_at_exit 'kill "$program_pid" 2>/dev/null; kill "${openbox_pid:-}" 2>/dev/null'
# The menu's own picture: the loading screen cross-fades into it after its
# state begins, and stands brighter than the menu until then.
await "Display: Menu Drawn" 1 150 main-menu

# The window's mean brightness (0..1) in a picture of the screen.
brightness() {
  local picture="$1" geometry
  read -r -a geometry <<<"$(xwininfo -name "Pellorin Umbervaults" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
         END{print x, y, w, h}')"
  convert "$picture" -crop "${geometry[2]}x${geometry[3]}+${geometry[0]}+${geometry[1]}" +repage \
    -colorspace gray -format "%[fx:mean]" info:
}
before="$(brightness "$shots/01-main-menu.png")"
# A slow build (the sanitizers) may still be presenting the last step at the
# first picture.
for _ in $(seq 40); do
  awk -v b="$before" 'BEGIN { exit !(b > 0.004) }' && break
  sleep 0.25
  import -window root "$isolated/menu.png"
  before="$(brightness "$isolated/menu.png")"
done
awk -v b="$before" 'BEGIN { exit !(b > 0.004) }' || fail "the main menu is black before openbox: $before"

[ -f "$game/Stats.dat" ] && fail "a new user's statistics were written before the end"
openbox >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
# Framed: the window's parent is openbox's frame, no longer the root.
for _ in $(seq 100); do
  xwininfo -name "Pellorin Umbervaults" -tree 2>/dev/null | grep "Parent window id" | grep -qv "the root window" && break
  sleep 0.05
done
sleep 1
shot openbox
after="$(brightness "$shots/02-openbox.png")"
echo "mean brightness of the window: $before before openbox, $after after"
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a >= b / 2) }' ||
  fail "the window stays dark after openbox framed it ($after against $before)"

# The server goes away under the running game.
kill "$xvfb_pid"
status=0
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program runs on 5 s after its display ended"
wait "$program_pid" || status=$?
[ "$status" -ne 0 ] || fail "the program ended with status 0 without its display"
grep -q "connection to the display was lost" "$game/stderr" ||
  fail "no line about the lost display on standard error: $(cat "$game/stderr")"
[ -f "$game/Stats.dat" ] || fail "the statistics were not saved: $(ls "$game")"
echo "the window showed the menu once framed, and the program ended with status $status when its display went"
