#!/bin/bash
# The statistics of a player of the old two-round standard set keep loading
# now that the set has thirty rounds: the player is there and current, the
# highest round completed stays 1, and a new game from round 1 (as the old
# set offered) starts and saves the game's statistics without a report.
# Usage: playtest_old_stats.sh PLAYTEST STATS_PROBE OLD_STATS
set -euo pipefail
playtest="$1"
probe="$2"
old="$3"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"

mkdir "$work/w"
cp "$old" "$work/w/Stats.dat"
"$playtest" --roundset "Pellorin Umbervaults Standard" --round 1 --difficulty 1 --seed 1 --autopilot \
    --work "$work/w" --updates 600 --json 2> "$work/errors.txt" > "$work/game.json"
if [ -s "$work/errors.txt" ]; then
    cat "$work/errors.txt" >&2
    exit 1
fi
expect "$work/game.json" current_player='"Old Hand"' round_index=1 game_over=false
expect_json players '["Old Hand"]' "$work/game.json"
"$probe" --dump "$work/w/Stats.dat" > "$work/stats.txt"
grep -q 'Set "Pellorin Umbervaults Standard"' "$work/stats.txt" || { cat "$work/stats.txt" >&2; exit 1; }
grep -q 'highest round completed 1,' "$work/stats.txt" || { cat "$work/stats.txt" >&2; exit 1; }
echo "old statistics load and play on"
