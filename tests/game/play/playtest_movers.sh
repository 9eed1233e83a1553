#!/bin/bash
# The playtest tool's pinned mover and acid runs on the feature rounds
# (tests/data/play/features, laid over the data): a ball sent at each
# moving and area brick in turn, its summary pinned; the acid ball dissolving
# a wall, whose run is the same drawn or not, at 16 and at 32 bits, leaves
# nothing standing, and whose frame mid-dissolve is pinned at both depths.
# Usage: playtest_movers.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"
features=(--overlay "$pins/features" --seed 1)

"$playtest" "${features[@]}" --round-name "Feature Movers" --script "$pins/movers.script" --updates 1800 \
    --json 2>/dev/null > "$work/movers.json"
diff -u "$pins/movers.json" "$work/movers.json"

acid=("${features[@]}" --round-name "Feature Acid" --script "$pins/acid.script" --updates 600)
"$playtest" "${acid[@]}" --json --trace "$work/t-plain.txt" 2>/dev/null > "$work/acid.json"
if ! grep -q '"bricks_left": 0,.*"dissolving": 0' "$work/acid.json"; then
    echo "the acid run leaves bricks standing or dissolving:" >&2
    cat "$work/acid.json" >&2
    exit 1
fi
for depth in 16 32; do
    "$playtest" "${acid[@]}" --depth "$depth" --trace "$work/t-$depth.txt" 2>/dev/null > /dev/null
    cmp "$work/t-plain.txt" "$work/t-$depth.txt"
    "$playtest" "${acid[@]}" --draw --depth "$depth" --trace "$work/t-drawn-$depth.txt" \
        --dump-frame 52 "$work/acid-$depth.tga" 2>/dev/null > /dev/null
    cmp "$work/t-plain.txt" "$work/t-drawn-$depth.txt"
    actual="$(sha256sum "$work/acid-$depth.tga" | cut -d' ' -f1)"
    expected="$(cat "$pins/acid-depth$depth.sha256")"
    if [ "$actual" != "$expected" ]; then
        echo "the acid frame at $depth bits: sha256 $actual, pinned $expected" >&2
        exit 1
    fi
done
echo "the movers' run and the acid run hold as pinned"
