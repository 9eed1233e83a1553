#!/bin/bash
# A save that fails after the writability checks passed (the play driver's
# --fail-save): the first brick of "Standard 01" is selected by a band and
# moved; closing its property window fails to save the round, and the report
# is the front window, the game still playing the editor; Return answers it
# and the editor is in front again, the edit kept; each Escape then asks
# whether to leave without the edits: "Stay" keeps the editor, "Leave Without
# Saving" goes to the main menu. The round's file is never written.
# Usage: playtest_failed_save.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="$3"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"
round="Resources/Standard 01.Pellorin"
# A data folder of the designer's own: the game's rounds are never saved.
designer="$work/designer"
copy_designer_data "$generated" "$designer"

# Runs failed-save.txt for the updates; the summary in $work/UPDATES.json.
run() {
    rm -rf "$work/W"
    "$playtest" --menu --data "$designer" --work "$work/W" --fail-save "Standard 01.Pellorin" --script "$data/failed-save.txt" \
        --updates "$1" --json 2>/dev/null > "$work/$1.json"
    cmp "$generated/$round" "$work/W/Data/$round"
    expect_json saved '[]' "$work/$1.json"
}
# The band selects several bricks at once: no property window opens.
opened='"Editor", "Brick Tool Palette", "CTutorialPageWindow"'

run 170
expect_json front_window '"Error"' "$work/170.json"
expect_json game_state '"Playing"' "$work/170.json"
expect_json windows "[$opened, \"Error\"]" "$work/170.json"
run 200
expect_json front_window '"Editor"' "$work/200.json"
expect_json game_state '"Playing"' "$work/200.json"
# Every later try to leave asks; "Stay" keeps the editor.
run 230
expect_json front_window '"Error"' "$work/230.json"
expect_json windows "[$opened, \"Error\", \"Error\"]" "$work/230.json"
run 260
expect_json front_window '"Editor"' "$work/260.json"
expect_json game_state '"Playing"' "$work/260.json"
run 290
expect_json front_window '"Error"' "$work/290.json"
run 330
expect_json front_window '"Main Menu"' "$work/330.json"
expect_json windows "[$opened, \"Error\", \"Error\", \"Error\", \"Main Menu\"]" "$work/330.json"
echo "every failed save is reported in front of the editor, which stays until the designer leaves without the edits"
