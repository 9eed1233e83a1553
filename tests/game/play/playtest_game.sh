#!/bin/bash
# The playtest tool playing a whole game of the data set's standard set:
# the autopilot plays from the first round on, completing rounds and meeting
# the power-up bricks, the same on every run; from the last round it
# completes the set and sees the completed-game screen; three dropped balls
# end the game once, after which
# nothing more is saved, and the statistics hold the archived game. A run
# writes nothing outside its work folder: not where it was started, not in
# the user's store. Both tools answer --help with their usage and status 0.
# Usage: playtest_game.sh PLAYTEST STATS_PROBE
set -euo pipefail
playtest="$1"
probe="$2"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"
game=(--roundset "Pellorin Umbervaults Standard" --round 0 --difficulty 1 --seed 1 --autopilot --json)

# Both tools print their usage when asked and refuse what they do not know.
for tool in "$playtest" "$probe"; do
    "$tool" --help > "$work/usage.txt"
    grep -q '^usage: ' "$work/usage.txt" || { echo "$tool --help printed no usage" >&2; exit 1; }
    if "$tool" --frobnicate > /dev/null 2>&1; then
        echo "$tool accepted --frobnicate" >&2
        exit 1
    fi
done

mkdir "$work/started" "$work/home"
(cd "$work/started" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$playtest" "${game[@]}" --work "$work/a" --updates 36000 2>/dev/null > "$work/a.json")
outside="$(find "$work/started" "$work/home" -mindepth 1)"
if [ -n "$outside" ]; then
    echo "the run wrote outside its work folder: $outside" >&2
    exit 1
fi
"$playtest" "${game[@]}" --work "$work/b" --updates 36000 2>/dev/null > "$work/b.json"
diff -u "$work/a.json" "$work/b.json"
[ "$(field rounds_completed "$work/a.json")" -ge 2 ] || { echo "fewer than two rounds completed" >&2; cat "$work/a.json" >&2; exit 1; }
[ "$(field powerups_dropped "$work/a.json")" -gt 0 ] || { echo "no power-up dropped" >&2; exit 1; }
"$playtest" --roundset "Pellorin Umbervaults Standard" --round 29 --difficulty 1 --seed 1 --autopilot --json \
    --work "$work/last" --updates 30000 2>/dev/null > "$work/last.json"
expect "$work/last.json" rounds_completed=1 completed_game_screen=true game_over=true

# Dropped after the first brick has gone (near update 1000, once the brick
# layer is done) and before the first round is complete (near update 6000).
printf '1200 drop-ball\n1500 drop-ball\n1800 drop-ball\n' > "$work/drops.txt"
"$playtest" "${game[@]}" --script "$work/drops.txt" --work "$work/c" --updates 2100 2>/dev/null > "$work/c.json"
"$playtest" "${game[@]}" --script "$work/drops.txt" --work "$work/d" --updates 2700 2>/dev/null > "$work/d.json"
expect "$work/d.json" game_over=true balls_lost=2 end_of_game_runs=1
[ "$(field stats_saves "$work/c.json")" = "$(field stats_saves "$work/d.json")" ] || {
    echo "Stats.dat was saved again after the game had ended" >&2
    exit 1
}
"$probe" --dump "$work/d/Stats.dat" > "$work/stats.txt"
grep -q '^      Game 0: points [1-9][0-9]*, rounds 1 to 1, difficulty Normal' "$work/stats.txt" || {
    cat "$work/stats.txt" >&2
    exit 1
}
echo "a whole game plays as pinned"
