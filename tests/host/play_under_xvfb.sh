#!/usr/bin/env bash
# The real program as a player starts it, on an X server of its own
# (1280 x 1024, so full screen is a different size from the 800 x 600 mode):
#  - a screenshot shows all eight colour bars of the test picture, once on
#    the bare server and once under openbox;
#  - on the bare server, while the picture shows for 10 s, the process may
#    use at most LIMIT % of those 10 s in CPU time (from /proc/<pid>/stat);
#  - SIGTERM then ends it like closing the window, with status 0.
# Usage: play_under_xvfb.sh HOST LIBRARY DATA_FOLDER [LIMIT]
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  shift
  work="$1"; wm="$2"; measure="$3"; limit="$4"
  if [ "$wm" = openbox ]; then
    openbox >/dev/null 2>&1 &
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.05
    done
  fi
  cd "$work"
  ./pellorin 2>"$work/stderr-$wm" &
  pid=$!
  fail() { echo "FAIL ($wm): $*"; kill "$pid" 2>/dev/null; exit 1; }
  geometry=""
  for _ in $(seq 200); do
    geometry="$(xwininfo -name "Pellorin Umbervaults" 2>/dev/null |
      awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
           /Map State: IsViewable/{v=1} END{if (v) print x, y, w, h}')" || true
    [ -n "$geometry" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/stderr-$wm")"
    sleep 0.05
  done
  [ -n "$geometry" ] || fail "no window"

  # A screenshot, checked for the eight bars in the window as it is now.
  shows_picture() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/stderr-$wm")"
    geometry="$(xwininfo -name "Pellorin Umbervaults" |
      awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')"
    import -window root -depth 8 "$work/screen-$wm.ppm"
    python3 "$work/bars.py" "$work/screen-$wm.ppm" $geometry >"$work/bars-$wm"
  }
  # The picture shows once the window manager (if any) has made the window
  # full screen and the first frames are drawn: a slow build takes a while.
  shown=no
  for _ in $(seq 80); do
    sleep 0.25
    if shows_picture; then
      shown=yes
      break
    fi
  done
  [ "$shown" = yes ] || fail "the test picture is not whole (window $geometry): $(cat "$work/bars-$wm")"

  if [ "$measure" = yes ]; then
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    before="$(ticks)"
    sleep 10
    used=$(($(ticks) - before))
    allowed=$((10 * $(getconf CLK_TCK) * limit / 100))
    echo "CPU time over 10 s ($wm): $used ticks, allowed $allowed"
    [ "$used" -le "$allowed" ] || fail "the program used $used ticks of CPU time in 10 s (allowed $allowed)"
  else
    sleep 1
  fi
  # Still whole, not just on the way to full screen.
  shows_picture || fail "the test picture is not whole (window $geometry): $(cat "$work/bars-$wm")"
  echo "all eight bars show ($wm, window $geometry)"

  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status: $(cat "$work/stderr-$wm")"
  exit 0
fi

host="$1"; library="$2"; data="$3"; limit="${4:-25}"
for tool in xvfb-run openbox xprop xwininfo import python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A folder of its own: the program folder takes the settings file.
cp "$host" "$library" "$work/"
ln -s "$(cd "$data" && pwd)" "$work/Data"
# Checks a screenshot (binary PPM) for the eight colour bars of the 800 x 600
# test picture, drawn as large as fits in the window (x y width height) with
# its aspect kept; prints the bars that are wrong.
cat >"$work/bars.py" <<'PY'
import sys
path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
data = open(path, "rb").read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, maximum
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
at += 1
width = int(fields[1])
if w * 600 <= h * 800:
    pw, ph = w, 600 * w // 800
else:
    pw, ph = 800 * h // 600, h
px, py = x + (w - pw) // 2, y + (h - ph) // 2
bars = [(1, 1, 1), (1, 1, 0), (0, 1, 1), (0, 1, 0), (1, 0, 1), (1, 0, 0), (0, 0, 1), (0, 0, 0)]
wrong = 0
for i, expected in enumerate(bars):
    cx, cy = px + (2 * i + 1) * pw // 16, py + ph // 4
    offset = at + 3 * (cy * width + cx)
    pixel = tuple(data[offset:offset + 3])
    seen = tuple(1 if c >= 192 else 0 if c < 64 else None for c in pixel)
    if seen != expected:
        print(f"bar {i + 1} at {cx},{cy}: {pixel}")
        wrong += 1
sys.exit(1 if wrong else 0)
PY

unset SDL_VIDEODRIVER SDL_AUDIODRIVER PELLORIN_HEADLESS
export SDL_AUDIODRIVER=dummy
# The X client libraries keep blocks to the end that a sanitizer build's
# leak check reports; the headless tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
for wm in none openbox; do
  measure=no
  [ "$wm" = none ] && measure=yes
  # Parallel runs start their search for a free display apart.
  xvfb-run -a -n $((100 + RANDOM % 20000)) -s "-screen 0 1280x1024x24" \
    bash "$self" --inside "$work" "$wm" "$measure" "$limit"
done
