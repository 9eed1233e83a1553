#!/bin/bash
# The playtest tool on the scripted round of the data set: after 125
# updates (2 s of movement end in update 121) "Mover" stands 100 px right
# of where the round lays it and "Doomed" has destroyed itself; a long run
# repeats exactly, drawn or not.
# Usage: playtest_scripted.sh PLAYTEST
set -euo pipefail
playtest="$1"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"
round=(--round-name "Scripted 01" --seed 1)

# The "X,Y" of a named brick in a --lists output; empty when it is not there.
brick_at() {
    sed -n "s/^  CBrick[A-Za-z]* \"$1\" \\([-0-9]*,[-0-9]*\\) .*/\\1/p" "$2"
}

"$playtest" "${round[@]}" --updates 0 --lists 2>/dev/null > "$work/laid.txt"
"$playtest" "${round[@]}" --updates 125 --lists 2>/dev/null > "$work/moved.txt"
laid="$(brick_at Mover "$work/laid.txt")"
moved="$(brick_at Mover "$work/moved.txt")"
[ -n "$laid" ] && [ -n "$moved" ] || { echo "no \"Mover\" in the brick list" >&2; cat "$work/moved.txt" >&2; exit 1; }
if [ "$(( ${moved%,*} - ${laid%,*} ))" -ne 100 ] || [ "${moved#*,}" != "${laid#*,}" ]; then
    echo "\"Mover\" laid at $laid, after 125 updates at $moved: expected 100 px right" >&2
    exit 1
fi
[ -n "$(brick_at Doomed "$work/laid.txt")" ] || { echo "no \"Doomed\" as laid out" >&2; exit 1; }
if [ -n "$(brick_at Doomed "$work/moved.txt")" ]; then
    echo "\"Doomed\" still there after 125 updates" >&2
    exit 1
fi

for run in a b; do
    "$playtest" "${round[@]}" --updates 1200 --trace "$work/$run.txt" 2>/dev/null
done
"$playtest" "${round[@]}" --updates 1200 --trace "$work/drawn.txt" --draw 2>/dev/null
cmp "$work/a.txt" "$work/b.txt"
cmp "$work/a.txt" "$work/drawn.txt"
echo "the scripted bricks move, wait and destroy themselves as scripted, and repeat"
