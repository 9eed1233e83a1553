#!/usr/bin/env bash
# The reef's creatures in a real window: the program started as a player
# starts it, on an X server of its own, from a copy whose main-menu round
# stands on the background "Reef/Reef" at detail level 2. Once the round is
# laid out (F10 has written its first screenshot, then 10 s), two pictures
# of the screen 1 s apart differ inside the play area. F5 (detail 1: the
# creatures go) then reaches the screen with no other input: a picture 1 s
# after it equals there the one taken after a later F10, and two more 1 s
# apart are equal there, so the difference came from the creatures. alt+F4
# then ends the program with 0. The pictures stay in SHOTS for the
# developer to look at.
# Usage: ambient_under_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail
play_area=615x590+11+10

if [ "${1:-}" = --inside ]; then
  work="$2"; shots="$3"
  source "$(dirname "$0")/../../support/real_window.sh"
  # The pointer in a corner, away from every menu button.
  xdotool mousemove 0 0 >/dev/null 2>&1 || true
  cd "$work"
  start_program "$work/stderr"
  wait_for_window 150
  shot() { printf 'Pellorin Screen Shot %02d.TGA' "$1"; }
  # Two pictures of the screen 1 s apart, numbered first and first + 1,
  # taken from what reaches the screen.
  pair() {
    program_alive
    import -window root "$shots/$(printf '%02d' "$1").png" || fail "no picture of the screen"
    sleep 1
    import -window root "$shots/$(printf '%02d' "$(($1 + 1))").png" || fail "no picture of the screen"
  }
  # Pixels that differ inside the play area.
  differing() {
    local n
    for n in "$1" "$2"; do
      convert "$shots/$(printf '%02d' "$n").png" -crop "$play_area" +repage "$work/play-$n.png"
    done
    compare -metric AE "$work/play-$1.png" "$work/play-$2.png" null: 2>&1 | awk '{print $1}' || true
  }
  f10_until "$(shot 0)" 80 || fail "F10 wrote no screenshot in the main menu"
  # Time for the brick layer to lay the round out.
  sleep 10
  pair 1
  moving="$(differing 1 2)"
  [[ "$moving" =~ ^[0-9]+$ ]] || fail "compare gave no count: $moving"
  [ "$moving" -gt 0 ] || fail "the play area did not change in 1 s at detail 2"
  xdotool key --clearmodifiers F5 >/dev/null 2>&1
  sleep 1
  # What the idle menu shows: a screen left stale would keep the creatures
  # until the next event (the F10 below) and differ from picture 4.
  program_alive
  import -window root "$shots/03.png" || fail "no picture of the screen"
  f10_until "$(shot 1)" 20 || fail "F10 wrote no screenshot after F5"
  sleep 1
  pair 4
  stale="$(differing 3 4)"
  [[ "$stale" =~ ^[0-9]+$ ]] || fail "compare gave no count: $stale"
  [ "$stale" -eq 0 ] || fail "F5 reached the screen only with the next event: $stale pixels of the play area changed then"
  still="$(differing 4 5)"
  [[ "$still" =~ ^[0-9]+$ ]] || fail "compare gave no count: $still"
  [ "$still" -eq 0 ] || fail "without the creatures $still pixels of the play area changed in 1 s"
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
  end_program alt+F4
  echo "the creatures moved ($moving pixels in 1 s) and went with F5; the screenshots are in $shots"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/real_window.sh"
need_tools xvfb-run xwininfo xdotool import convert compare
work="$(mktemp -d)"
cp "$host" "$library" "$work/"
# The data as links, but for the main menu's round, which in this copy only
# stands on the reef; the settings ask for every creature.
cp -rs "$(cd "$data" && pwd)" "$work/Data"
start="$work/Data/Resources/Main Menu Start.Pellorin"
rm "$start"
sed 's/^\(\tBackground Type=\).*\r$/\1Reef\/Reef\r/' "$data/Resources/Main Menu Start.Pellorin" > "$start"
grep -q $'^\tBackground Type=Reef/Reef\r$' "$start" || { echo "FAIL: the main menu's round names no background"; exit 1; }
printf '[Options]\r\nBackground Detail Level=2\r\n' > "$work/Pellorin Umbervaults.CFG"
rm -rf "$shots"
mkdir -p "$shots"
real_window_environment
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args)" bash "$self" --inside "$work" "$(cd "$shots" && pwd)"
