#!/bin/bash
# The whole game played by seeded random input (the play driver's
# --random-input): keys, typed words, clicks, right and double clicks, short
# drags and the wheel over the main menu, its dialogs, play and the level
# editor, from the main menu, from the editor on the standard set and from
# the editor on a set of the run's own. A run fails on a sanitizer's report,
# a crash, or a hang (each run has a time limit); a failing run prints its
# seed and the command that plays the same stream again. After each run the
# game's own data equals the generated data, and the set of the run's own
# still reads: a new game of it starts with no report.
# Usage: playtest_random_input.sh PLAYTEST GAME_DATA UPDATES SEED:START...
#   (START: menu, editor or own-set; UPDATES: the updates of each run)
set -uo pipefail
playtest="$1"
generated="${2%/}"
updates="$3"
shift 3
source "$(dirname "$0")/../../support/isolate.sh"
# A run that neither ends nor crashes in this long is a hang.
limit=600
failed=0
windows="$isolated/windows.txt"
: > "$windows"

# Fails the test for one run: what went wrong, the replay command and the
# last events and reports.
fail_run() {
    local seed="$1" start="$2" why="$3" log="$4" err="$5"
    failed=1
    echo "FAILED: seed $seed from $start: $why" >&2
    echo "  play it again: $playtest --random-input $seed --start $start --updates $updates --random-log /tmp/events.txt" >&2
    echo "  its last events:" >&2
    tail -n 8 "$log" 2>/dev/null | sed 's/^/    /' >&2
    echo "  its reports:" >&2
    grep -v '^$' "$err" | tail -n 60 | sed 's/^/    /' >&2
}

for run in "$@"; do
    seed="${run%%:*}"
    start="${run#*:}"
    work="$isolated/$seed-$start"
    log="$work.events"
    err="$work.err"
    timeout --kill-after=10 "$limit" "$playtest" --data "$generated" --work "$work" --random-input "$seed" \
        --start "$start" --updates "$updates" --random-log "$log" --json > "$work.json" 2> "$err"
    status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail_run "$seed" "$start" "no end after $limit s (a hang)" "$log" "$err"
        continue
    fi
    if [ "$status" != 0 ]; then
        fail_run "$seed" "$start" "status $status" "$log" "$err"
        continue
    fi
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err"; then
        fail_run "$seed" "$start" "a sanitizer's report" "$log" "$err"
        continue
    fi
    events="$(sed -n 's/.*"random_events": \([0-9]*\).*/\1/p' "$work.json")"
    echo "seed $seed from $start: $events events, $(grep -c . "$log") log lines"
    python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["windows"]))' "$work.json" >> "$windows"
    changed="$(diff -r -x Cache "$generated" "$work/Data" 2>&1)"
    if [ -n "$changed" ]; then
        fail_run "$seed" "$start" "the game's own data changed: $changed" "$log" "$err"
        continue
    fi
    if [ "$start" = own-set ]; then
        # The set of the run's own reads: a new game of it starts, and no
        # set is reported damaged.
        "$playtest" --data "$generated" --work "$work" --roundset "./Rounds/Random Input" --round 0 \
            --updates 30 --json > "$work.check.json" 2> "$work.check.err"
        status=$?
        if [ "$status" != 0 ] || grep -q 'Round Set Damaged' "$work.check.err" ||
            ! grep -q '"new_games": \[\[' "$work.check.json"; then
            fail_run "$seed" "$start" "the set of its own no longer reads (status $status)" "$log" "$work.check.err"
            continue
        fi
    fi
done

# The streams went past the main menu: into its dialogs and the editor's.
python3 - "$windows" <<'PY' || failed=1
import sys
seen = set(line.strip() for line in open(sys.argv[1]) if line.strip())
print("windows opened: %d different" % len(seen))
print("  " + "; ".join(sorted(seen)))
wanted = {"the main menu's dialogs": lambda w: w in ("Options", "Select Player", "New Player"),
          "the editor's windows": lambda w: w == "Brick Tool Palette",
          "a property window": lambda w: ": C" in w}
missing = [name for name, test in wanted.items() if not any(test(w) for w in seen)]
if missing:
    sys.exit("the random streams never reached %s" % ", ".join(missing))
PY
exit $failed
