#!/bin/bash
# The attract cycle run long: the main menu plays the last commercial again
# each time it comes back. Fails on a status other than 0, anything on
# standard error, fewer commercials than one per 1300 updates (its clip has
# 1200 frames), or (when the third argument is "memory") a resident size
# that grew more than 2 MB between the second commercial's start and the
# last one's.
# Usage: attract_soak.sh PLAYTEST UPDATES [memory]
set -euo pipefail
playtest="$1"
updates="$2"
check_memory="${3:-memory}"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"

status=0
"$playtest" --menu --attract --updates "$updates" --json 2> "$work/err" > "$work/summary.json" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
    echo "the attract run ended with status $status: $(cat "$work/err")" >&2
    exit 1
fi
value() {
    sed -n "s/.*\"$1\": \\([0-9]*\\).*/\\1/p" "$work/summary.json"
}
started="$(value commercials_started)"
first="$(value resident_kb_first)"
last="$(value resident_kb_last)"
if [ "$started" -lt $((updates / 1300)) ]; then
    echo "$started commercials in $updates updates, fewer than one per 1300" >&2
    cat "$work/summary.json" >&2
    exit 1
fi
if [ "$check_memory" = memory ] && [ "$last" -gt $((first + 2048)) ]; then
    echo "the resident size grew from $first kB to $last kB over $started commercials" >&2
    exit 1
fi
echo "$started commercials in $updates updates; resident $first kB at the second start, $last kB at the last"
