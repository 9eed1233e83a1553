#!/bin/bash
# The playtest tool's pinned power-up run: the autopilot with the power-ups
# of tests/data/play/powerups.txt activated and shot with, its summary (the
# same with drawing and at 32 bits) and the frame drawn after update 700.
# Usage: playtest_powerups.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"
run=(--scene bricks --seed 7 --autopilot --script "$pins/powerups.txt")

"$playtest" "${run[@]}" --updates 3600 --json 2>/dev/null > "$work/powerups.json"
diff -u "$pins/powerups-seed7.json" "$work/powerups.json"
# Beside the pin: the fire ball, the bomb ball and the laser sight of the
# script each gave the balls a special ball.
expect "$work/powerups.json" special_balls=3
expected="$(grep -o '"final_hash": *"[^"]*"' "$work/powerups.json")"
for extra in "--draw" "--depth 32"; do
    # shellcheck disable=SC2086
    "$playtest" "${run[@]}" --updates 3600 $extra --json 2>/dev/null > "$work/other.json"
    actual="$(grep -o '"final_hash": *"[^"]*"' "$work/other.json")"
    if [ "$actual" != "$expected" ]; then
        echo "with $extra: $actual, without: $expected" >&2
        exit 1
    fi
done

"$playtest" "${run[@]}" --updates 700 --dump-frame 700 "$work/f.tga" 2>/dev/null
actual="$(sha256sum "$work/f.tga" | cut -d' ' -f1)"
expected="$(cat "$pins/powerups-frame700.sha256")"
if [ "$actual" != "$expected" ]; then
    echo "frame 700: sha256 $actual, pinned $expected" >&2
    exit 1
fi
echo "pinned power-up results hold"
