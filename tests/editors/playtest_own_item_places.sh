#!/bin/bash
# Every place the Save-As dialog takes for a designer's new style sheet is
# one the game reads back: for "p" (an own copy for this brick) and "New"
# (beside a brick's Style Sheet row), and for each location form the
# dialog accepts (the folder offered, the top of the list's folder, new
# nested folders, a link to another folder inside "Rounds"), the play
# driver makes the sheet in the set "Own Sheets" and leaves the editor; the
# game then starts again in the same work folder with the set chosen: no
# damage report, and the brick plays with the new sheet, named as made.
# Usage: playtest_own_item_places.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
own="./Rounds/Brick Style Sheets"

# The script's steps up to the Save-As dialog, as own-sheets.txt takes them.
# "p": the first brick selected, p on its game sheet, t for this brick alone.
# "New": the third brick's property window, its "Debug" tab, "New".
opening() {
    printf '10 key F6\n80 key Return\n'
    case "$1" in
        p) printf '110 click 31 87\n130 key Escape\n140 key p\n170 key t\n' ;;
        New) printf '300 click 110 87\n320 key Return\n340 click 98 69\n360 click 300 124\n' ;;
    esac
}

# The dialog's boxes, where each dialog stands on the 800 x 600 screen:
# the location emptied and typed, the name typed over the offered one,
# Return; then the editor left (the round saved): "p" turns the polygon
# tool off, or Escape closes the property window, and Escape leaves.
naming() {
    local via="$1" at="$2" location="$3" name="$4" y
    case "$via" in
        p) y=(280 308) ;;
        New) y=(268 296) ;;
    esac
    local box=0 text
    for text in "$location" "$name"; do
        printf '%d click 420 %d\n%d key End\n' "$at" "${y[$box]}" "$((at + 2))"
        for ((i = 0; i < 24; ++i)); do printf '%d key BackSpace\n' "$((at + 3 + i))"; done
        # A character an update: one text event keeps only its last few.
        for ((i = 0; i < ${#text}; ++i)); do
            local c="${text:i:1}"
            [ "$c" = " " ] && printf '%d key space\n' "$((at + 30 + i))" || printf '%d type %s\n' "$((at + 30 + i))" "$c"
        done
        at=$((at + 80))
        box=1
    done
    printf '%d key Return\n' "$at"
    [ "$via" = p ] && printf '%d key p\n' "$((at + 40))" || printf '%d key Escape\n' "$((at + 40))"
    printf '%d key Escape\n' "$((at + 70))"
}

rows=0
while IFS='|' read -r via location name made brick; do
    [ -n "$via" ] || continue
    rows=$((rows + 1))
    folder="$work/row$rows"
    mkdir -p "$folder"
    cp -a "$data/own-sheets/Rounds" "$folder/"
    touch "$folder/Plain Text Roundsets.txt"
    # "Shared": a link to another folder inside "Rounds".
    mkdir -p "$folder/Rounds/Shared Sheets" "$folder/Rounds/Brick Style Sheets"
    ln -s "../Shared Sheets" "$folder/Rounds/Brick Style Sheets/Shared"
    at=200
    [ "$via" = New ] && at=390
    { opening "$via"; naming "$via" "$at" "$location" "$name"; } > "$folder.script"
    "$playtest" --roundset "./Rounds/Own Sheets" --round 0 --data "$generated" --work "$folder" \
        --script "$folder.script" --updates "$((at + 280))" --json > "$folder.json" 2> "$folder.err" || {
        echo "row $rows ($via, \"$location\"): the editing run failed:" >&2
        tail -c 2000 "$folder.err" >&2
        exit 1
    }
    [ -f "$folder/Rounds/Brick Style Sheets/$made.BrickStyleSheet" ] || {
        echo "row $rows ($via, \"$location\"): no sheet \"$made\" made:" >&2
        (cd "$folder/Rounds" && find . -type f) >&2
        exit 1
    }
    # The restart in the same folder, the set chosen.
    status=0
    "$playtest" --roundset "./Rounds/Own Sheets" --round 0 --data "$generated" --work "$folder" --updates 30 \
        --lists > "$folder.play" 2> "$folder.again.err" || status=$?
    if [ "$status" -ne 0 ] || grep -q "Round Set Damaged\|Not Found Error\|Own Item Not Read" "$folder.again.err"; then
        echo "row $rows ($via, \"$location\"): the set did not play after the restart (status $status):" >&2
        head -c 3000 "$folder.again.err" >&2
        exit 1
    fi
    grep -q "\"$brick\" .* sheet $own/$made\$" "$folder.play" || {
        echo "row $rows ($via, \"$location\"): \"$brick\" does not play with $own/$made:" >&2
        grep Brick "$folder.play" >&2
        exit 1
    }
done <<'ROWS'
p|Play|Red Copy|Play/Red Copy|Brick#101
p||Top Red|Top Red|Brick#101
p|Made/Deeper|Nested Red|Made/Deeper/Nested Red|Brick#101
p|Shared|Linked Red|Shared/Linked Red|Brick#101
New|Play|MyShape|Play/MyShape|Brick#103
New||Top Shape|Top Shape|Brick#103
New|Made/Deeper|Nested Shape|Made/Deeper/Nested Shape|Brick#103
New|Shared|Linked Shape|Shared/Linked Shape|Brick#103
ROWS
echo "$rows own sheets made through p and New at every accepted place, each played after a restart"
