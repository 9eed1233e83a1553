#!/bin/bash
# A round designer's whole walk through the play driver, on one copy of the
# generated data without the game's mark (a data folder of the designer's own): in the main menu's level editor the first brick of
# "Standard 01" dragged 40 pixels right, the image, list and asset dependency
# browsers opened and closed, a test play ended by "Abort Game", the editor
# left (the round saved) and the program ended; then the program started
# again on what the first run left (its data, settings and statistics), and
# a new player's game started from the menus. That game plays the standard
# set's first round as edited; afterwards every data file is byte-equal to
# the generated one but that round, whose one moved line alone changed.
# Usage: playtest_round_trip.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"
round="Resources/Standard 01.Pellorin"
# A data folder of the designer's own (the game's rounds are never saved):
# the generated data without the game's mark.
designer="$work/designer"
copy_designer_data "$generated" "$designer"

"$playtest" --menu --data "$designer" --work "$work/1" --script "$data/round-trip-edit.txt" --updates 520 --json 2>/dev/null \
    > "$work/edit.json"
# The editor and its palette, the brick's property window, the three
# browsers, the test play's pause menu, the editor again, the main menu.
python3 - "$work/edit.json" <<'PY' || exit 1
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
walk = ["Image Browser", "List Browser", "Asset Dependency Browser", "Pause", "Editor", "Brick Tool Palette",
        "Main Menu"]
if windows[:2] != ["Editor", "Brick Tool Palette"] or windows[-len(walk):] != walk:
    sys.exit("the windows opened were %s" % windows)
PY
expect_json saved "[\"$round\"]" "$work/edit.json"
expect_json game_state '"MainMenu"' "$work/edit.json"

# The restart: the program's folder as the first run left it.
mkdir "$work/2"
find "$work/1" -mindepth 1 -maxdepth 1 ! -name Data -exec cp -a {} "$work/2/" \;
"$playtest" --menu --data "$work/1/Data" --work "$work/2" --script "$data/round-trip-play.txt" --updates 130 \
    --json --lists 2>/dev/null > "$work/play.out"
head -n 1 "$work/play.out" > "$work/play.json"
expect_json windows '["Select Player", "New Player", "Select Player", "New Game Options"]' "$work/play.json"
expect_json new_games '[[1, 0]]' "$work/play.json"
expect_json game_state '"Playing"' "$work/play.json"
expect_json saved '[]' "$work/play.json"
# The edited round on the playfield: its first brick where the drag left it.
grep -q '^  CBrickNormal "Brick#101" 71,87 ' "$work/play.out" || {
    echo "the game did not start on the edited round:" >&2
    grep '"Brick#10[12]"' "$work/play.out" >&2
    exit 1
}

after="$work/2/Data"
status=0
# The built-image cache is no data file.
{ diff -rq --exclude=Cache "$designer" "$after" || true; } | grep -v -F -x \
    "Files $designer/$round and $after/$round differ" > "$work/changed" || true
if [ -s "$work/changed" ]; then
    echo "data files changed beyond the edited round:" >&2
    cat "$work/changed" >&2
    status=1
fi
# The file's lines end in CR LF; so do the lines diff prints from it.
{ diff "$generated/$round" "$after/$round" || true; } | tr -d '\r' > "$work/round.diff"
cat > "$work/expected.diff" <<'DIFF'
29c29
< 			Brick Position=-3.250000,64.000000
---
> 			Brick Position=36.750000,64.000000
DIFF
diff -u "$work/expected.diff" "$work/round.diff" || status=1
[ "$status" -eq 0 ] && echo "edited, browsed, test-played, restarted and played: the edited round alone changed"
exit "$status"
