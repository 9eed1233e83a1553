#!/bin/bash
# A suspended game in Stats.dat that play could not have made (a hand edit,
# damage), chosen through the real menus by the play driver: the player is
# told, naming the player and Stats.dat, New Game Options opens instead of
# Resume Game, nothing is resumed, and Stats.dat afterwards holds the
# player's statistics as before without that suspended game.
# Usage: playtest_damaged_suspended.sh PLAYTEST STATS_PROBE SCRIPTS_FOLDER
set -euo pipefail
playtest="$1"
probe="$2"
data="$3"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
edit="$(dirname "$0")/edit_suspended_game.py"
work="$(mktemp -d)"
for script in new-user suspend; do
    "$playtest" --menu --seed 1 --work "$work/W" --script "$data/$script.txt" --updates 200 >/dev/null 2>&1
done
# The statistics without what a run changes anyway (the current game, the
# launch count) and without the suspended game.
kept() {
    "$probe" --dump "$1" | grep -v -e '^      Suspended: ' -e '^        balls left ' -e 'Current game: ' \
        -e '^Program launches'
}
kept "$work/W/Stats.dat" >"$work/before.txt"
grep -q "Set \"Pellorin Umbervaults Standard\"" "$work/before.txt"
"$probe" --dump "$work/W/Stats.dat" | grep -q '^      Suspended: ' || { echo "FAIL: no suspended game to damage"; exit 1; }

for change in "Ending Round Number=30" "Ending Round Number=4000000000" "Balls Left=-99" "Level Of Difficulty=7" \
    "Starting Round Number=5" "Seconds Played=-3"; do
    rm -rf "$work/D"
    cp -r "$work/W" "$work/D"
    python3 "$edit" "$work/D/Stats.dat" "$change"
    "$playtest" --menu --seed 1 --work "$work/D" --script "$data/resume.txt" --updates 80 --json \
        >"$work/resume.json" 2>"$work/stderr"
    [ "$(grep -c '^Suspended Game Damaged|.*"Ada".*"Stats.dat"' "$work/stderr")" -eq 1 ] ||
        { echo "FAIL: $change: not one report: $(cat "$work/stderr")"; exit 1; }
    expect_json windows '["Select Player", "New Game Options"]' "$work/resume.json"
    expect_json continued_games 0 "$work/resume.json"
    "$probe" --dump "$work/D/Stats.dat" >"$work/after.txt"
    ! grep -q -e '^      Suspended: ' -e '4000000000' -e '4294967' "$work/after.txt" ||
        { echo "FAIL: $change: Stats.dat still holds it:"; cat "$work/after.txt"; exit 1; }
    kept "$work/D/Stats.dat" | diff "$work/before.txt" - || { echo "FAIL: $change: the statistics changed"; exit 1; }
    echo "\"$change\": reported, a new game instead, Stats.dat without it"
done
echo "damaged suspended games are refused"
