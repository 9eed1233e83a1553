#!/bin/bash
# README's editor keys after a click that selects a brick (the brick's
# property window then shows, but the keys stay the editor's until a click
# into it): editor-keys.txt in the set "Own Sheets" of
# tests/data/editors/own-sheets. Delete removes the clicked brick (not its
# plug-in), the arrows nudge the next one, "p" edits its polygon (Escape on
# the "Copy Style Sheet" question is its Cancel: no copy; "t" makes one),
# Return opens its window with the keyboard, where "Moved" becomes its name.
# The set file shows each.
# Usage: playtest_editor_keys.sh PLAYTEST SCRIPTS
set -euo pipefail
playtest="$1"
data="$2"
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
cp -a "$data/own-sheets/Rounds" "$work/"
touch "$work/Plain Text Roundsets.txt"
"$playtest" --roundset "./Rounds/Own Sheets" --round 0 --work "$work" --script "$data/editor-keys.txt" \
    --updates 470 --json 2>/dev/null > "$work.json"
python3 - "$work.json" <<'PY'
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
counts = {title: windows.count(title) for title in
          ["Copy Style Sheet", "Own Style Sheet for This Brick", "Main Menu"]}
if counts != {"Copy Style Sheet": 2, "Own Style Sheet for This Brick": 1, "Main Menu": 1}:
    sys.exit("the questions and dialogs were not as the keys asked: %s" % windows)
PY
# The bricks as the set holds them: the first gone, the second renamed,
# moved and on its own copy, the others as they were.
awk '/Brick=CBrick/{b=1} b && /Name=|Brick Position=|Style Sheet=/{gsub(/[\t\r]/, ""); print}' \
    "$work/Rounds/Own Sheets.PellorinUV" > "$work.bricks"
printf '%s\n' "Name=Moved" "Brick Position=39.250000,66.000000" \
    "Style Sheet=./Rounds/Brick Style Sheets/Play/Red Copy" \
    "Name=Brick#103" "Brick Position=75.750000,64.000000" "Style Sheet=Play/Blue" \
    "Name=Brick#104" "Brick Position=115.250000,64.000000" "Style Sheet=Play/Red" |
    diff -u - "$work.bricks"
[ -f "$work/Rounds/Brick Style Sheets/Play/Red Copy.BrickStyleSheet" ] || { echo "no own copy made by t" >&2; exit 1; }
[ "$(find "$work/Rounds/Brick Style Sheets" -type f | wc -l)" = 1 ] || {
    echo "Escape on the question made a copy:" >&2
    find "$work/Rounds/Brick Style Sheets" -type f >&2
    exit 1
}
echo "Delete, the arrows, p (Escape = Cancel, t), Return and a typed name did what README says"
