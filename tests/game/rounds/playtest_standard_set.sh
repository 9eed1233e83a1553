#!/bin/bash
# Every round of the standard set can be completed: a new game started at
# the round is played by the autopilot (or, for a round that needs aiming,
# by the round's play-driver script, which hands over to the autopilot) and
# must complete the round within the update limit the table gives for it
# (the summary's round_updates says in how many). Over the rounds played,
# power-ups drop and are caught and rings are collected. A first play of a round writes nothing: each round's thumbnail is in the data set.
# Usage: playtest_standard_set.sh PLAYTEST TABLE FIRST LAST SEED...
#   TABLE: lines "ROUND LIMIT [SCRIPT]" (ROUND from 0; SCRIPT relative to
#   the table's folder), '#' comments.
set -euo pipefail
playtest="$1"
table="$2"
first="$3"
last="$4"
shift 4
seeds=("$@")
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"
folder="$(cd "$(dirname "$table")" && pwd)"

dropped=0
collected=0
rings=0
played=0
while read -r round limit script; do
    case "$round" in ''|'#'*) continue ;; esac
    [ "$round" -ge "$first" ] && [ "$round" -le "$last" ] || continue
    for seed in "${seeds[@]}"; do
        options=(--roundset "Pellorin Umbervaults Standard" --round "$round" --difficulty 1 --seed "$seed"
                 --updates "$limit" --stop-after-rounds 1 --json)
        if [ -n "${script:-}" ]; then
            options+=(--script "$folder/$script")
        else
            options+=(--autopilot)
        fi
        summary="$work/round-$round-seed-$seed.json"
        "$playtest" "${options[@]}" 2>/dev/null > "$summary"
        completed="$(field rounds_completed "$summary")"
        if [ "$completed" -lt 1 ]; then
            echo "round $round, seed $seed: not completed in $limit updates" >&2
            cat "$summary" >&2
            exit 1
        fi
        # The game went on to the next round (the run ends there), or after
        # the last round showed the completed game.
        if [ "$(field round_index "$summary")" -le "$round" ] &&
            [ "$(field completed_game_screen "$summary")" != true ]; then
            echo "round $round, seed $seed: the game did not go on past the round" >&2
            cat "$summary" >&2
            exit 1
        fi
        if [ "$(field updates "$summary")" -ge "$limit" ]; then
            echo "round $round, seed $seed: the run did not end after the round" >&2
            exit 1
        fi
        expect_json saved '[]' "$summary"
        # The round's own entry: the updates from its start to its completion.
        took="$(python3 -c 'import json, sys
print(next((n for r, n in json.load(open(sys.argv[1]))["round_updates"] if r == int(sys.argv[2])), 0))' \
            "$summary" "$round")"
        if [ "$took" -lt 1 ] || [ "$took" -gt "$limit" ]; then
            echo "round $round, seed $seed: round_updates gives $took updates for the round" >&2
            cat "$summary" >&2
            exit 1
        fi
        dropped=$((dropped + $(field powerups_dropped "$summary")))
        collected=$((collected + $(field powerups_collected "$summary")))
        rings=$((rings + $(field rings_banked "$summary")))
        played=$((played + 1))
        echo "round $round, seed $seed: completed in $took of $limit updates (rounds completed: $completed);" \
            "power-ups dropped $(field powerups_dropped "$summary"), caught $(field powerups_collected "$summary");" \
            "special balls $(field special_balls "$summary"); rings $(field rings_banked "$summary")"
    done
done < "$table"

[ "$played" -gt 0 ] || { echo "no round of $first to $last in $table" >&2; exit 1; }
echo "rounds $first to $last, seeds ${seeds[*]}: $played games; power-ups dropped $dropped, caught $collected;" \
    "rings $rings"
if [ "$dropped" -eq 0 ] || [ "$collected" -eq 0 ] || [ "$rings" -eq 0 ]; then
    echo "expected power-ups dropped and caught and rings collected over the rounds played" >&2
    exit 1
fi
