#!/bin/bash
# The playtest tool's pinned results: the summary of an autopilot run, the
# frame drawn after update 600, the whole game's main menu after two
# seconds at 16 and 32 bits, and a new game of the standard set played by the
# game object (its trace and its frame of update 600, with the score board,
# the same on every run), the same in every build.
# Usage: playtest_pins.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"

"$playtest" --scene bricks --seed 7 --updates 3600 --autopilot --json 2>/dev/null > "$work/bricks-seed7.json"
diff -u "$pins/bricks-seed7.json" "$work/bricks-seed7.json"

"$playtest" --scene bricks --seed 7 --updates 600 --dump-frame 600 "$work/f.tga" 2>/dev/null
actual="$(sha256sum "$work/f.tga" | cut -d' ' -f1)"
expected="$(cat "$pins/bricks-frame600.sha256")"
if [ "$actual" != "$expected" ]; then
    echo "frame 600: sha256 $actual, pinned $expected" >&2
    exit 1
fi
# The colour of a pixel (X, Y from the top left) of a TGA frame dump, as
# "R G B": 16-bit (565) or 24/32-bit, plain or run-length.
tga_pixel() {
    python3 - "$@" <<'PY'
import struct, sys
b = open(sys.argv[1], 'rb').read()
x, y = int(sys.argv[2]), int(sys.argv[3])
w, h, bpp, desc = struct.unpack('<HHBB', b[12:18])
n, i, data = bpp // 8, 18 + b[0], bytearray()
if b[2] in (10, 11):
    while len(data) < w * h * n:
        c = b[i]; i += 1
        if c & 0x80:
            data += b[i:i + n] * ((c & 0x7f) + 1); i += n
        else:
            data += b[i:i + (c + 1) * n]; i += (c + 1) * n
else:
    data = b[i:i + w * h * n]
row = y if desc & 0x20 else h - 1 - y
p = data[(row * w + x) * n:(row * w + x + 1) * n]
if n == 2:
    v = p[0] | p[1] << 8
    print(((v >> 11) & 31) * 255 // 31, ((v >> 5) & 63) * 255 // 63, (v & 31) * 255 // 31)
else:
    print(p[2], p[1], p[0])
PY
}

for depth in 16 32; do
    "$playtest" --menu --seed 3 --updates 120 --depth "$depth" --dump-frame 120 "$work/menu.tga" 2>/dev/null
    # The backdrop "Main Menu Start" spells the title in amber tiles: the
    # first letter's top-left tile.
    read -r red green blue < <(tga_pixel "$work/menu.tga" 42 44)
    if [ "$red" -lt 200 ] || [ "$green" -lt 130 ] || [ "$green" -gt 200 ] || [ "$blue" -gt 100 ]; then
        echo "main menu at $depth bits: no amber title tile at (42, 44): $red $green $blue" >&2
        exit 1
    fi
    # One button is lit, the one Return presses (Play Game at first), not the
    # Level Editor button the pointer rests on.
    read -r red _ _ < <(tga_pixel "$work/menu.tga" 358 262)
    read -r pointed _ _ < <(tga_pixel "$work/menu.tga" 358 310)
    if [ "$red" -le $((pointed + 16)) ]; then
        echo "main menu at $depth bits: Play Game is not the one lit button: $red against $pointed" >&2
        exit 1
    fi
    actual="$(sha256sum "$work/menu.tga" | cut -d' ' -f1)"
    expected="$(cat "$pins/menu-depth$depth.sha256")"
    if [ "$actual" != "$expected" ]; then
        echo "main menu at $depth bits: sha256 $actual, pinned $expected" >&2
        exit 1
    fi
done
game=(--roundset "Pellorin Umbervaults Standard" --round 0 --difficulty 1 --autopilot --seed 1 --updates 3600)
for run in a b; do
    "$playtest" "${game[@]}" --trace "$work/t-$run.txt" --dump-frame 600 "$work/f-$run.tga" 2>/dev/null
done
cmp "$work/t-a.txt" "$work/t-b.txt"
cmp "$work/f-a.tga" "$work/f-b.tga"
# By update 600 the brick layer is laying "First Light" out: its first red
# brick (centre 30.75, 87) stands.
read -r red green blue < <(tga_pixel "$work/f-a.tga" 30 87)
if [ "$red" -lt 150 ] || [ "$green" -gt 90 ] || [ "$blue" -gt 90 ]; then
    echo "the game's frame 600: no red brick at (30, 87): $red $green $blue" >&2
    exit 1
fi
# The score board's values stand clear of their labels: the rows between
# "Ion Spheres" (its descenders end at 319) and the number under it (from
# 322) hold no light pixel of the number.
for x in 770 772 774 776; do
    for y in 320 321; do
        read -r red green blue < <(tga_pixel "$work/f-a.tga" "$x" "$y")
        if [ "$red" -gt 170 ] && [ "$green" -gt 170 ]; then
            echo "the game's frame 600: the spare-ball count touches its label at ($x, $y)" >&2
            exit 1
        fi
    done
done
actual="$(sha256sum "$work/f-a.tga" | cut -d' ' -f1)"
expected="$(cat "$pins/game-frame600.sha256")"
if [ "$actual" != "$expected" ]; then
    echo "the game's frame 600: sha256 $actual, pinned $expected" >&2
    exit 1
fi
echo "pinned results hold"
