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
  cd "$work"
  ./pellorin 2>"$work/stderr" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
  alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/stderr")"; }
  # As in the play check: on a loaded machine (a sanitizer build, other tests
  # beside it) the window has come after more than a minute.
  deadline=$((SECONDS + 150))
  until xwininfo -name "Pellorin Umbervaults" 2>/dev/null | grep -q "IsViewable"; do
    alive
    [ "$SECONDS" -lt "$deadline" ] || fail "no window"
    sleep 0.05
  done
  # F10 until the screenshot is there (or TRIES times a quarter second): until
  # the main loop runs the key is not read.
  f10_until() {
    for _ in $(seq "$2"); do
      alive
      xdotool key --clearmodifiers F10 >/dev/null 2>&1 || true
      sleep 0.25
      [ -f "$1" ] && return 0
    done
    return 1
  }
  f10_until "Pellorin Screen Shot 00.TGA" 80 || fail "F10 wrote no screenshot in the main menu"
  xdotool type '#'
  sleep 2
  alive
  import -window root "$shots/commercial.png" || fail "no picture of the screen"
  xdotool key --clearmodifiers F10 >/dev/null 2>&1
  sleep 1
  [ ! -f "Pellorin Screen Shot 01.TGA" ] || fail "F10 during the commercial saved a screenshot: no playback ran"
  f10_until "Pellorin Screen Shot 01.TGA" 40 || fail "F10 back in the main menu wrote no screenshot"
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "alt+F4 did not end the program"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "alt+F4 ended the program with status $status: $(cat "$work/stderr")"
  echo "the commercial played and ended, the main menu came back; the picture is $shots/commercial.png"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"
for tool in xvfb-run xwininfo xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
cp "$host" "$library" "$work/"
ln -s "$(cd "$data" && pwd)" "$work/Data"
mkdir -p "$shots"
unset SDL_VIDEODRIVER PELLORIN_HEADLESS
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
xvfb-run -a -n $((100 + RANDOM % 20000)) -s "-screen 0 800x600x24" bash "$self" --inside "$work" "$(cd "$shots" && pwd)"
