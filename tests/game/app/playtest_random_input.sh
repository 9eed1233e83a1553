#!/bin/bash
# The whole game played by seeded random input (the play driver's
# --random-input): keys, typed words, clicks, right and double clicks, short
# drags and the wheel over the main menu, its dialogs, play and the level
# editor, from the main menu, from the editor on the standard set and from
# the editor on a set of the run's own, with the demo keys and the Timeout
# control's key among the keys. A run fails on a sanitizer's report,
# a crash, or a hang (each run has a time limit); a failing run prints its
# seed and the command that plays the same stream again. Each run says how
# often the editor's windows on one set were up (the weights panel, a set's
# window, the Rounds dialog) and how often all three at once. After each run the
# game's own data equals the generated data, and the set of the run's own
# still reads: a new game of it starts with no report. A start in each work
# folder afterwards shows no report box.
# Usage: playtest_random_input.sh PLAYTEST GAME_DATA UPDATES SEED:START...
#   (START: menu, editor or own-set; UPDATES: the updates of each run;
#   RANDOM_INPUT_LIMIT: the seconds a run may take, 600 unless given)
set -uo pipefail
playtest="$1"
generated="${2%/}"
updates="$3"
shift 3
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
# A run that neither ends nor crashes in this long is a hang.
limit="${RANDOM_INPUT_LIMIT:-600}"
failed=0
windows="$isolated/windows.txt"
: > "$windows"
# Each run's counts of the editor's windows on one set, a line of JSON.
reaches="$isolated/reaches.txt"
: > "$reaches"

# Fails the test for one run: what went wrong, the replay command and the
# last events and reports.
fail_run() {
    local seed="$1" start="$2" why="$3" log="$4" err="$5"
    failed=1
    echo "FAILED: seed $seed from $start: $why" >&2
    echo "  play it again: $playtest --random-input $seed --start $start --updates $updates --random-log /tmp/events.txt" >&2
    # "#" plays a commercial from wherever the player is.
    echo "  \"#\" typed at updates: $(grep ' type #$' "$log" 2>/dev/null | cut -d' ' -f1 | tr '\n' ' ')" >&2
    echo "  its last events:" >&2
    tail -n 8 "$log" 2>/dev/null | sed 's/^/    /' >&2
    echo "  its reports:" >&2
    # From the first report on, else the end of what it said.
    if grep -qE 'ERROR: |runtime error:' "$err"; then
        grep -v '^$' "$err" | grep -m 1 -A 40 -E 'ERROR: |runtime error:' | sed 's/^/    /' >&2
    else
        grep -v '^$' "$err" | tail -n 40 | sed 's/^/    /' >&2
    fi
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
    elif [ "$status" != 0 ]; then
        fail_run "$seed" "$start" "status $status" "$log" "$err"
    elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err"; then
        fail_run "$seed" "$start" "a sanitizer's report" "$log" "$err"
    else
        echo "seed $seed from $start: $(field random_events "$work.json") events, $(field game_starts "$work.json") game starts;" \
            "$(python3 -c 'import json,sys
reach = json.load(open(sys.argv[1]))["random_reach"]
print(", ".join("%s %d times, %d updates" % (name.replace("_", " "), r["openings"], r["updates"])
                for name, r in reach.items()))' "$work.json")"
        python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["windows"]))' "$work.json" >> "$windows"
        python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["random_reach"]))' "$work.json" \
            >> "$reaches"
    fi
    # Whatever the run met, even a crash, the game's data and the set of the
    # run's own are as they should be.
    changed="$(diff -r -x Cache "$generated" "$work/Data" 2>&1)"
    if [ -n "$changed" ]; then
        fail_run "$seed" "$start" "the game's own data changed: $changed" "$log" "$err"
    fi
    # What the run left in its work folder reads back without a word: a start
    # there shows no report box (a statistics file mended or set aside, a
    # settings file tidied: the game wrote what it then refuses).
    "$playtest" --data "$generated" --work "$work" --menu --updates 30 --answer-boxes --json \
        > "$work.restart.json" 2> "$work.restart.err"
    status=$?
    if [ "$status" != 0 ] || grep -q '|' "$work.restart.err"; then
        fail_run "$seed" "$start" "the restart in its work folder reported (status $status)" "$log" \
            "$work.restart.err"
    fi
    if [ "$start" = own-set ]; then
        # A new game of it starts, and no set is reported damaged.
        "$playtest" --data "$generated" --work "$work" --roundset "./Rounds/Random Input" --round 0 \
            --updates 30 --json > "$work.check.json" 2> "$work.check.err"
        status=$?
        if [ "$status" != 0 ] || grep -q 'Round Set Damaged' "$work.check.err" ||
            ! grep -q '"new_games": \[\[' "$work.check.json"; then
            fail_run "$seed" "$start" "the set of its own no longer reads (status $status)" "$log" "$work.check.err"
        fi
    fi
done

# The streams went past the main menu: into its dialogs and the editor's,
# the pause menu, the controls' bindings and a round set's window (where a
# slot's Delete can take away the round the editor holds), and had the
# weights panel, a set's window and the Rounds dialog up at once; they typed
# the demo keys and the Timeout control's key.
python3 - "$windows" "$reaches" "$isolated"/*.events <<'PY' || failed=1
import json, sys
seen = set(line.strip() for line in open(sys.argv[1]) if line.strip())
together = sum(json.loads(line)["together"]["openings"] for line in open(sys.argv[2]) if line.strip())
print("the weights panel, a set's window and the Rounds dialog up at once: %d times" % together)
events = set()
for log in sys.argv[3:]:
    events.update(line.split(" ", 1)[1].strip() for line in open(log) if " " in line and line[0].isdigit())
print("windows opened: %d different" % len(seen))
print("  " + "; ".join(sorted(seen)))
wanted = {"the main menu's dialogs": lambda w: w in ("Options", "Select Player", "New Player"),
          "the editor's windows": lambda w: w == "Brick Tool Palette",
          "a property window": lambda w: ": C" in w,
          "the pause menu": lambda w: w == "Pause",
          "the controls' bindings": lambda w: w == "Controls Configuration",
          "a round set's window (the list browser's \"Round Sets\", a set, Edit)": lambda w: ": CRoundSet" in w}
missing = [name for name, test in wanted.items() if not any(test(w) for w in seen)]
if together == 0:
    missing.append("the weights panel, a set's window and the Rounds dialog at once")
missing += ["the event \"%s\"" % e for e in ("type !", "type @", "key Pause") if e not in events]
if missing:
    sys.exit("the random streams never reached %s" % ", ".join(missing))
PY
exit $failed
