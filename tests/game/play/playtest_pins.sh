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
for depth in 16 32; do
    "$playtest" --menu --seed 3 --updates 120 --depth "$depth" --dump-frame 120 "$work/menu.tga" 2>/dev/null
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
actual="$(sha256sum "$work/f-a.tga" | cut -d' ' -f1)"
expected="$(cat "$pins/game-frame600.sha256")"
if [ "$actual" != "$expected" ]; then
    echo "the game's frame 600: sha256 $actual, pinned $expected" >&2
    exit 1
fi
echo "pinned results hold"
