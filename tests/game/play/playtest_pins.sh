#!/bin/bash
# The playtest tool's pinned results: the summary of an autopilot run and
# the frame drawn after update 600, the same in every build.
# Usage: playtest_pins.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$playtest" --scene bricks --seed 7 --updates 3600 --autopilot --json 2>/dev/null > "$work/bricks-seed7.json"
diff -u "$pins/bricks-seed7.json" "$work/bricks-seed7.json"

"$playtest" --scene bricks --seed 7 --updates 600 --dump-frame 600 "$work/f.tga" 2>/dev/null
actual="$(sha256sum "$work/f.tga" | cut -d' ' -f1)"
expected="$(cat "$pins/bricks-frame600.sha256")"
if [ "$actual" != "$expected" ]; then
    echo "frame 600: sha256 $actual, pinned $expected" >&2
    exit 1
fi
echo "pinned results hold"
