#!/bin/bash
# A designer's own style sheets over the game's own data (its mark in place):
# the set "Own Sheets" of tests/data/editors/own-sheets in the program's
# folder, own-sheets.txt makes an own copy of "Play/Red" through "p" (for the
# first brick alone), drags a point of its polygon, makes "MyShape" through
# "New" in the third brick's property window, and a copy "All Red" for
# every brick of the set still on "Play/Red". The sheets are files
# of "Rounds/Brick Style Sheets/Play/", the set names them, and the game's
# data stays equal to the generated data. Then the program starts again on
# what the run left and plays the round: its bricks use the own sheets; with
# the copy removed the set is reported damaged, naming the sheet. F9 in a
# game of the standard set (a thumbnail taken now) leaves its round as
# shipped. As root all runs again as the user "nobody", owner of the
# program's folder.
# Usage: playtest_own_sheets.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"
own="Rounds/Brick Style Sheets/Play"

# The walk in the program's folder $1 (made here) on data $2, then the
# command prefix; then the restart in $1-again.
# Usage: walk FOLDER DATA [PREFIX...]
walk() {
    local folder="$1" from="$2"
    shift 2
    "$@" "$playtest" --roundset "./Rounds/Own Sheets" --round 0 --data "$from" --work "$folder" \
        --script "$data/own-sheets.txt" --updates 720 --json 2>/dev/null > "$folder.json"
    expect_json saved '[]' "$folder.json"
    python3 - "$folder.json" <<'PY'
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
for title in ["Copy Style Sheet", "Own Style Sheet for This Brick", "Create new BrickStyleSheet",
              "Own Style Sheet for Every Brick", "Main Menu"]:
    if title not in windows:
        sys.exit("no window \"%s\" opened: %s" % (title, windows))
PY
    for sheet in "Red Copy" MyShape "All Red"; do
        [ -f "$folder/$own/$sheet.BrickStyleSheet" ] || { echo "no own sheet \"$sheet\" in $own" >&2; exit 1; }
    done
    # The copy holds the dragged point; the game's sheet is as shipped.
    grep -q '^	Collision Poly=-19.75, -11, 29.75, -16, 19.75, 11, ' "$folder/$own/Red Copy.BrickStyleSheet" || {
        echo "the own copy does not hold the dragged point:" >&2
        grep Poly "$folder/$own/Red Copy.BrickStyleSheet" >&2
        exit 1
    }
    # "This Brick": the first brick alone takes its copy; "Every Brick": the
    # second and the fourth.
    grep 'Style Sheet=' "$folder/Rounds/Own Sheets.PellorinUV" | tr -d '\t\r' > "$folder.sheets"
    printf '%s\n' "Style Sheet=./$own/Red Copy" "Style Sheet=./$own/All Red" "Style Sheet=./$own/MyShape" \
        "Style Sheet=./$own/All Red" |
        diff -u - "$folder.sheets"
    local changed
    changed="$(diff -r -x Cache "$generated" "$folder/Data" || true)"
    [ -z "$changed" ] || { echo "the game's data changed:" >&2; echo "$changed" >&2; exit 1; }

    # F9 in play on the game's own round: no thumbnail saved into it.
    mkdir "$folder-f9"
    chown --reference="$folder" "$folder-f9"
    "$@" "$playtest" --roundset "Pellorin Umbervaults Standard" --round 0 --data "$from" --work "$folder-f9" \
        --script "$data/f9-thumbnail.txt" --updates 60 --json 2>/dev/null > "$folder-f9.json"
    expect_json saved '[]' "$folder-f9.json"
    changed="$(diff -r -x Cache "$generated" "$folder-f9/Data" || true)"
    [ -z "$changed" ] || { echo "F9 changed the game's data:" >&2; echo "$changed" >&2; exit 1; }

    # The restart: the program's folder as the run left it.
    mkdir "$folder-again"
    find "$folder" -mindepth 1 -maxdepth 1 ! -name Data -exec cp -a {} "$folder-again/" \;
    chown -R --reference="$folder" "$folder-again"
    "$@" "$playtest" --roundset "./Rounds/Own Sheets" --round 0 --data "$folder/Data" --work "$folder-again" \
        --updates 30 --lists 2>/dev/null > "$folder.play"
    for line in "\"Brick#101\" .* sheet ./$own/Red Copy" "\"Brick#102\" .* sheet ./$own/All Red" \
        "\"Brick#103\" .* sheet ./$own/MyShape" "\"Brick#104\" .* sheet ./$own/All Red"; do
        grep -q "$line\$" "$folder.play" || { echo "not in play: $line" >&2; grep Brick "$folder.play" >&2; exit 1; }
    done
}

mkdir "$work/set"
cp -a "$data/own-sheets/Rounds" "$work/set/"
touch "$work/set/Plain Text Roundsets.txt"
cp -a "$work/set" "$work/owner"
walk "$work/owner" "$generated"

# A sheet gone: the set is damaged, and the report names the sheet and the
# round by number and name (the chosen set is read at start-up, before the
# lists its rounds use).
rm "$work/owner-again/$own/Red Copy.BrickStyleSheet"
status=0
"$playtest" --menu --data "$work/owner/Data" --work "$work/owner-again" --updates 30 --json \
    > /dev/null 2> "$work/missing.txt" || status=$?
grep -q "Round Set Damaged|The round set \"./Rounds/Own Sheets.PellorinUV\"" "$work/missing.txt" &&
    grep -q "\"./$own/Red Copy\"" "$work/missing.txt" &&
    grep -q 'Own Sheets.PellorinUV", Round 1 "Own Shapes" (at "Brick 1:Style Sheet")' "$work/missing.txt" || {
    echo "a set whose sheet is missing was not reported naming the sheet (status $status):" >&2
    head -c 2000 "$work/missing.txt" >&2
    exit 1
}

if [ "$(id -u)" = 0 ]; then
    if command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
        nobody="$(id -u nobody)"
        chmod 755 "$isolated" "$(dirname "$work")" "$work"
        mkdir "$work/N"
        cp -a "$generated" "$work/N/data"
        cp -a "$work/set" "$work/N/run"
        (
            user_folders "$work/N/user"
            chown -R "$nobody" "$work/N"
            walk "$work/N/run" "$work/N/data" setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups \
                env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" TMPDIR="$TMPDIR"
        )
    else
        echo "no setpriv or no user \"nobody\": the unprivileged run is left out"
    fi
fi
echo "own sheets made through p and New, edited, kept after a restart and played; the game's data as shipped"
