#!/bin/bash
# The level editor played through the play driver, on a data folder of the
# designer's own (the generated data without the game's mark): F6 in the
# main menu, the first brick of "Standard 01" dragged 40 pixels right with
# snap off, the editor left with Escape. The round is saved with that one
# line changed; from a data folder whose round file is read-only nothing is
# written and the editor says so, naming the file. The editor's screen after the move is pinned at 16 and 32
# bits; the ship under it stands still, lightning and all. The polygon tool turns the first brick's sheet a third of a turn:
# the sheet alone is saved, with its two polygons changed. The round list
# opens over the editor and moves it to another round; then "w" opens the
# power-up weights; the dialog and the panel are pinned too. The image
# browser on the sequences list's root after "Load Now" is pinned as well.
# The three asset browsers open and close in turn and keep their settings;
# the dependency browser on the sheet "Coin" is pinned. Escape in the round
# list closes it alone; a round the player has not reached is refused with a
# message; the wheel over the image browser changes no brick under it.
# Usage: playtest_editor.sh PLAYTEST SCRIPTS_AND_PINS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="$3"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"
round="Resources/Standard 01.Pellorin"
designer="$work/designer"
copy_designer_data "$generated" "$designer"

"$playtest" --menu --data "$designer" --work "$work/W" --script "$data/move-brick.txt" --updates 200 --json 2>/dev/null \
    > "$work/move.json"
json_field windows "$work/move.json" | grep -q '"Brick Tool Palette"' || {
    echo "no \"Brick Tool Palette\" among the windows" >&2
    cat "$work/move.json" >&2
    exit 1
}
expect_json saved "[\"$round\"]" "$work/move.json"
expect_json game_state '"MainMenu"' "$work/move.json"
# The file's lines end in CR LF; so do the lines diff prints from it.
{ diff "$generated/$round" "$work/W/Data/$round" || true; } | tr -d '\r' > "$work/round.diff"
cat > "$work/expected.diff" <<'DIFF'
29c29
< 			Brick Position=-3.250000,64.000000
---
> 			Brick Position=36.750000,64.000000
DIFF
diff -u "$work/expected.diff" "$work/round.diff"

# A round of the designer's own that the user may not write: the editor
# still opens, changes nothing on disk and says that the round's file can
# not be written (not that the round is the game's).
copy_designer_data "$generated" "$work/D"
chmod a-w "$work/D/$round"
"$playtest" --menu --data "$work/D" --work "$work/R" --script "$data/move-brick.txt" --updates 200 --json \
    2>/dev/null > "$work/read-only.json"
cmp "$generated/$round" "$work/D/$round"
cmp "$generated/$round" "$work/R/Data/$round"
expect_json saved '[]' "$work/read-only.json"
json_field windows "$work/read-only.json" | grep -q '"Round Not Changed"' || {
    echo "no \"Round Not Changed\" box for the read-only round" >&2
    cat "$work/read-only.json" >&2
    exit 1
}
json_field tutorial_pages "$work/read-only.json" | grep -q '"Editor Cannot Modify"' && {
    echo "a round of the designer's own was said to be the game's" >&2
    cat "$work/read-only.json" >&2
    exit 1
}

# The frame the script's run draws at update UPDATE, at 16 and 32 bits,
# against the pins NAME-depth16.sha256 and NAME-depth32.sha256.
# Usage: expect_pinned_frames SCRIPT UPDATE NAME WHAT
expect_pinned_frames() {
    local depth actual expected
    for depth in 16 32; do
        rm -rf "$work/F"
        "$playtest" --menu --data "$designer" --work "$work/F" --depth "$depth" --script "$data/$1" --updates "$2" \
            --dump-frame "$2" "$work/frame.tga" 2>/dev/null > /dev/null
        actual="$(sha256sum "$work/frame.tga" | cut -d' ' -f1)"
        expected="$(cat "$data/$3-depth$depth.sha256")"
        if [ "$actual" != "$expected" ]; then
            echo "$4 at $depth bits: sha256 $actual, pinned $expected" >&2
            exit 1
        fi
    done
}

# After the move, the property window closed: the moved brick, the palette.
expect_pinned_frames move-brick.txt 150 move-brick "the editor after the move"
# Beside the pin, what a designer sees: the "Play" background's every-level
# brick ("Always", yellow, centred near 307,285) shows over the round, as play
# lays it.
pixel="$(convert "$work/frame.tga" -auto-orient -crop 1x1+307+285 -depth 8 txt:- | tail -1)"
python3 - "$pixel" <<'PY' || { echo "the background's every-level brick is not shown in the editor: $pixel" >&2; exit 1; }
import re, sys
red, green, blue = map(int, re.search(r"\((\d+),(\d+),(\d+)", sys.argv[1]).groups())
sys.exit(0 if red > 180 and green > 150 and blue < 90 else 1)
PY
# The background's flock flies on with every update of the editor, drawn or
# not: one update earlier its creatures were elsewhere in the play area (a
# few hundred pixels there differ), while the palette beside it stands.
rm -rf "$work/F"
"$playtest" --menu --data "$designer" --work "$work/F" --depth 32 --script "$data/move-brick.txt" --updates 149 \
    --dump-frame 149 "$work/earlier.tga" 2>/dev/null > /dev/null
# Usage: differing_pixels GEOMETRY: how many pixels of that part of the two frames differ.
differing_pixels() {
    convert "$work/frame.tga" -auto-orient -crop "$1" +repage "$work/now.png"
    convert "$work/earlier.tga" -auto-orient -crop "$1" +repage "$work/then.png"
    compare -metric AE "$work/now.png" "$work/then.png" null: 2>&1 || true
}
flock="$(differing_pixels 620x600+0+0)"
palette="$(differing_pixels 160x600+640+0)"
if [ "$flock" -lt 50 ] || [ "$flock" -gt 3000 ] || [ "$palette" -ne 0 ]; then
    echo "the flock does not fly on by one step an update: $flock pixels of the play area differ, $palette of the palette" >&2
    exit 1
fi
# The ship stands still under the editor, its lightning too: one update
# earlier its place was the same.
ship="$(differing_pixels 70x32+290+536)"
if [ "$ship" -ne 0 ]; then
    echo "the ship's place changed between two frames of the standing editor: $ship pixels" >&2
    exit 1
fi

# The polygon tool: p, 3, and leaving the editor saves the turned sheet.
sheet="Resources/Brick Style Sheets/Play/Red.BrickStyleSheet"
"$playtest" --menu --data "$designer" --work "$work/P" --script "$data/polygon.txt" --updates 200 --json 2>/dev/null \
    > "$work/polygon.json"
expect_json saved "[\"$sheet\"]" "$work/polygon.json"
{ diff "$generated/$sheet" "$work/P/Data/$sheet" || true; } | tr -d '\r' | grep '^[<>]' | cut -c3- \
    | sed 's/=.*//' | sort -u > "$work/sheet-lines"
printf '\tCollision Poly\n\tGrid Polygon\n' | diff -u - "$work/sheet-lines"
grep 'Collision Poly' "$work/P/Data/$sheet" | tr -d '\r\t' | diff -u "$data/sheet-third-turn.txt" -

# The round list: "`" opens "Rounds" over the editor, Return on its second row
# opens a new editor on round 2; then "w" opens the weights panel.
"$playtest" --menu --data "$designer" --work "$work/L" --script "$data/round-list.txt" --updates 200 --json 2>/dev/null \
    > "$work/list.json"
expect_json round_index 1 "$work/list.json"
# The run's windows hold the NAMEs in this order, others between them.
# Usage: expect_windows_in_order JSON NAME...
expect_windows_in_order() {
    python3 - "$@" <<'PY'
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
at = 0
for wanted in sys.argv[2:]:
    while at < len(windows) and windows[at] != wanted:
        at += 1
    if at == len(windows):
        sys.exit("windows %s do not hold %s in order" % (windows, sys.argv[2:]))
    at += 1
PY
}
expect_windows_in_order "$work/list.json" "Brick Tool Palette" "Rounds" "Brick Tool Palette" "Power Up Weights"
# The "Rounds" dialog just opened, its first row selected, the lines saying
# what its "*" means under its buttons.
expect_pinned_frames round-list.txt 125 round-list 'the "Rounds" dialog'
# The weights panel over the editor on round 2 ("!None", never drawn, reads 0
# beside its 0 %: PowerUpWeightsTest asserts it).
expect_pinned_frames round-list.txt 195 power-up-weights 'the "Power Up Weights" panel'
# "b" opens the image browser; "Load Now" loads the root's thumbnails.
expect_pinned_frames image-browser.txt 150 image-browser 'the image browser after "Load Now"'

# Escape in the "Rounds" dialog closes it alone: the editor stays on its
# round, and only the next Escape leaves for the main menu.
for updates in 170 260; do
    "$playtest" --menu --data "$designer" --work "$work/E$updates" --script "$data/round-list-escape.txt" \
        --updates "$updates" \
        --json 2>/dev/null > "$work/escape-$updates.json"
done
expect_json front_window '"Editor"' "$work/escape-170.json"
expect_json round_index 0 "$work/escape-170.json"
expect_json windows '["Editor", "Brick Tool Palette", "CTutorialPageWindow", "Rounds"]' "$work/escape-170.json"
expect_json game_state '"MainMenu"' "$work/escape-260.json"
expect_windows_in_order "$work/escape-260.json" "Rounds" "Main Menu"

# A round the player has not reached: the panel's next-round button and the
# "Rounds" dialog's Edit both refuse it and say why; the editor stays on the
# second round, the last one reached.
# Run from a folder of its own: a run that ends with the editor open writes
# nothing outside its work folder (its statistics included).
mkdir "$work/cwd"
(cd "$work/cwd" && "$playtest" --menu --data "$designer" --work "$work/N" --script "$data/round-not-reached.txt" \
    --updates 280 --json 2>/dev/null) > "$work/not-reached.json"
if [ -n "$(ls -A "$work/cwd")" ]; then
    echo "the run left files in the folder it was started from: $(ls -A "$work/cwd")" >&2
    exit 1
fi
expect_json round_index 1 "$work/not-reached.json"
expect_json front_window '"Editor"' "$work/not-reached.json"
expect_windows_in_order "$work/not-reached.json" "Brick Tool Palette" "Brick Tool Palette" \
    "Round not enabled yet" "Rounds" "Round not enabled yet"

# The wheel over the image browser scrolls its thumbnails: the selected brick
# hidden under the browser keeps its style, and leaving saves nothing.
"$playtest" --menu --work "$work/H" --script "$data/image-browser-wheel.txt" --updates 300 --json 2>/dev/null \
    > "$work/wheel.json"
expect_windows_in_order "$work/wheel.json" "Image Browser" "Main Menu"
expect_json saved '[]' "$work/wheel.json"
cmp "$generated/$round" "$work/H/Data/$round"

# The asset browsers: "b", "l" and "a" open the image, list and dependency
# browsers in turn; each writes its settings into the work folder's
# "Pellorin Editor.ini".
"$playtest" --menu --work "$work/B" --script "$data/browsers.txt" --updates 420 --json 2>/dev/null \
    > "$work/browsers.json"
expect_windows_in_order "$work/browsers.json" "Image Browser" "List Browser" "Asset Dependency Browser"
# Browsing reads the data set and writes nothing into it.
expect_json saved '[]' "$work/browsers.json"
for key in "Split Bar Pos" "Popup Tree" "Auto Load" "Selected List" "Path Column Width"; do
    grep -q "^$key=" "$work/B/Pellorin Editor.ini" || {
        echo "\"$key\" is not in the browsers' settings:" >&2
        cat "$work/B/Pellorin Editor.ini" >&2
        exit 1
    }
done
# The dependency browser on the sheet "Coin": what the sheet uses.
expect_pinned_frames dependency-browser.txt 170 dependency-browser 'the dependency browser on the sheet "Coin"'
echo "the editor moves and saves as pinned; the polygon tool saves the turned sheet; the round list edits the chosen round, closes alone on Escape and refuses a round not reached; the image browser draws as pinned and keeps the wheel; the browsers open and keep their settings"
