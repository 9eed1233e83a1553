#!/bin/bash
# The playtest tool on the data set's "Ambient Reef" at detail 2: every
# creature in its list, four of the five smokes active, traces that repeat,
# a pinned summary and pinned frames at 16 and 32 bits; at detail 1 no
# creature at all.
# Usage: playtest_reef.sh PLAYTEST PINS_FOLDER
set -euo pipefail
playtest="$1"
pins="$2"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"
round=(--round-name "Ambient Reef" --seed 4)

# The sprites of one list of a --lists output, one line each.
list_lines() {
    awk -v n="$1" '/^list /{ on = ($2 == n ":") ; next } on' "$2"
}
# How many sprites of a list run the behaviour.
count_of() {
    list_lines "$1" "$3" | grep -c "^  $2 " || true
}
expect_count() {
    local got
    got="$(count_of "$1" "$2" "$4")"
    if [ "$got" -ne "$3" ]; then
        echo "list $1 holds $got $2, not $3:" >&2
        list_lines "$1" "$4" >&2
        exit 1
    fi
}

for run in a b; do
    "$playtest" "${round[@]}" --detail 2 --updates 1200 --trace "$work/t-$run.txt" --json --lists \
        2>/dev/null > "$work/out-$run.txt"
done
cmp "$work/t-a.txt" "$work/t-b.txt"
cmp "$work/out-a.txt" "$work/out-b.txt"
head -n 1 "$work/out-a.txt" > "$work/reef.json"
diff -u "$pins/reef-seed4.json" "$work/reef.json"
grep -q '"active_smoke": 4}' "$work/reef.json" || { echo "not four active smokes" >&2; exit 1; }

lists="$work/out-a.txt"
expect_count 6 CFishAI 6 "$lists"
expect_count 6 CRandomDebrisAI 6 "$lists"
expect_count 6 CAnimateAtInterval 2 "$lists"
expect_count 6 CSeaWeedAI 2 "$lists"
expect_count 8 CPlanktonAI 20 "$lists"
expect_count 8 CSmokeGeneratorAI 5 "$lists"
[ "$(list_lines 6 "$lists" | wc -l)" -eq 16 ] && [ "$(list_lines 8 "$lists" | wc -l)" -eq 25 ] || {
    echo "lists 6 and 8 hold more than the creatures" >&2
    exit 1
}

for depth in 16 32; do
    "$playtest" "${round[@]}" --detail 2 --updates 600 --depth "$depth" --dump-frame 600 "$work/f$depth.tga" 2>/dev/null
    actual="$(sha256sum "$work/f$depth.tga" | cut -d' ' -f1)"
    expected="$(cat "$pins/reef-frame600-depth$depth.sha256")"
    if [ "$actual" != "$expected" ]; then
        echo "the reef's frame 600 at $depth bits: sha256 $actual, pinned $expected" >&2
        exit 1
    fi
done

"$playtest" "${round[@]}" --detail 1 --updates 60 --lists 2>/dev/null > "$work/detail1.txt"
grep -qx 'list 6: 0' "$work/detail1.txt" && grep -qx 'list 8: 0' "$work/detail1.txt" || {
    echo "detail 1: the creatures are there" >&2
    exit 1
}
echo "the reef's creatures live, repeat with the seed and draw as pinned"
