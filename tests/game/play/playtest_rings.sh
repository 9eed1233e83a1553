#!/bin/bash
# The playtest tool's pinned ring and starfish runs on the feature rounds
# (tests/data/play/features, laid over the data): a sweep along a round's 25
# rings banks the round bonus and redeems one spare ball, its summary pinned;
# a starfish is carried from its brick through a teleporter to its goal, and
# the run repeats exactly, drawn or not.
# Usage: playtest_rings.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"
features=(--overlay "$pins/features" --seed 1)

"$playtest" "${features[@]}" --roundset "Feature Rings" --round 0 --script "$pins/rings.script" --updates 1800 \
    --json 2>/dev/null > "$work/rings.json"
expect "$work/rings.json" rings_this_round=25 rings_banked=5 spare_balls=3
diff -u "$pins/rings.json" "$work/rings.json"

starfish=("${features[@]}" --round-name "Feature Starfish" --script "$pins/starfish.script" --updates 1200)
"$playtest" "${starfish[@]}" --json --trace "$work/plain.txt" 2>/dev/null > "$work/starfish.json"
expect "$work/starfish.json" bricks_left=0 ship_starfish=0 balls_with_starfish=0
"$playtest" "${starfish[@]}" --draw --trace "$work/drawn.txt" 2>/dev/null > /dev/null
cmp "$work/plain.txt" "$work/drawn.txt"
echo "the rings are banked and redeemed, the starfish is delivered, as pinned"
