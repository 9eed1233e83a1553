#!/bin/bash
# The playtest tool on a round of the data set started directly: the brick
# list in the round's "Bricks" order followed by the theme's every-level
# brick, the theme's three creatures only at detail level 2, and traces
# that repeat with the seed, which drives the creatures too.
# Usage: playtest_round.sh PLAYTEST DATA_FOLDER
set -euo pipefail
playtest="$1"
data="$2"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"
round=(--round-name "Standard 01")

# The sprites of one list of a --lists output, one line each.
list_lines() {
    awk -v n="$1" '/^list /{ on = ($2 == n ":") ; next } on' "$2"
}
# The names of the bricks a round or background file holds, in file order.
brick_names() {
    grep -P '^\t\t\tName=' "$1" | sed 's/^\t*Name=//; s/\r$//'
}

"$playtest" "${round[@]}" --detail 2 --updates 1 --lists 2>/dev/null > "$work/detail2.txt"
{ brick_names "$data/Resources/Standard 01.Pellorin"; brick_names "$data/Resources/Play.Background"; } \
    > "$work/expected-bricks.txt"
list_lines 5 "$work/detail2.txt" | sed -n 's/^  CBrick[A-Za-z]* "\(.*\)" .*/\1/p' > "$work/bricks.txt"
diff -u "$work/expected-bricks.txt" "$work/bricks.txt"
[ "$(list_lines 5 "$work/detail2.txt" | wc -l)" -eq "$(wc -l < "$work/expected-bricks.txt")" ]
creatures="$(list_lines 6 "$work/detail2.txt" | grep -c '^  CFlockingSimulationAI ' || true)"
if [ "$creatures" -ne 3 ] || [ "$(list_lines 6 "$work/detail2.txt" | wc -l)" -ne 3 ]; then
    echo "detail 2: list 6 should hold the 3 creatures:" >&2
    list_lines 6 "$work/detail2.txt" >&2
    exit 1
fi

"$playtest" "${round[@]}" --detail 0 --updates 1 --lists 2>/dev/null > "$work/detail0.txt"
grep -qx 'list 6: 0' "$work/detail0.txt" || { echo "detail 0: list 6 is not empty" >&2; exit 1; }

for run in a b; do
    "$playtest" "${round[@]}" --detail 2 --seed 5 --updates 600 --trace "$work/$run.txt" 2>/dev/null
done
cmp "$work/a.txt" "$work/b.txt"

# With the ball held, only the creatures depend on the seed: their boids are
# in the state hash at detail 2, and at detail 0 there are none.
for detail in 0 2; do
    for seed in 5 6; do
        "$playtest" "${round[@]}" --detail "$detail" --seed "$seed" --updates 60 --trace "$work/d$detail-$seed.txt" 2>/dev/null
    done
done
cmp -s "$work/d0-5.txt" "$work/d0-6.txt" || { echo "detail 0: the seed changed the trace" >&2; exit 1; }
if cmp -s "$work/d2-5.txt" "$work/d2-6.txt"; then
    echo "detail 2: the seed left the trace unchanged (boids not hashed or the shared generator not seeded?)" >&2
    exit 1
fi
echo "the round starts as laid out and repeats with its seed"
