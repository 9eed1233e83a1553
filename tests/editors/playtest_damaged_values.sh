#!/bin/bash
# A round of the designer's data folder whose brick position does not read
# whole ("1x184", "12abc", "1,", empty, "--3") or lies far beyond any place
# (a 32-digit X): each is reported once as a "Damaged Value" naming the
# file, the brick and the property, and the file
# stays byte for byte as it was after the editor opened it, switched rounds,
# played it (F7) and left.
# Usage: playtest_damaged_values.sh PLAYTEST SCRIPTS GAME_DATA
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
good="$(grep -m1 -o 'Brick Position=[^\r]*' "$generated/$round")"

for value in '1x184.000000,144.000000' '12abc,144' '1,' '' '--3,144' '99999999999999999999999999999999,144'; do
    sed "0,/$good/s//Brick Position=$value/" "$generated/$round" > "$designer/$round"
    cp "$designer/$round" "$work/before"
    rm -rf "$work/W"
    "$playtest" --menu --data "$designer" --work "$work/W" --script "$data/damaged-value.txt" --updates 400 --json \
        2> "$work/err" > "$work/json"
    cmp "$work/before" "$work/W/Data/$round" || {
        echo "\"$value\": the round was written over" >&2
        exit 1
    }
    expect_json saved '[]' "$work/json"
    expect_json front_window '"Main Menu"' "$work/json"
    reports="$(grep -c '^Damaged Value|' "$work/err" || true)"
    [ "$reports" = 1 ] || {
        echo "\"$value\": $reports damaged-value reports, expected one" >&2
        cat "$work/err" >&2
        exit 1
    }
    grep -qF "Standard 01.Pellorin\" (at \"Brick 1\") has a value that can not be read at line 29: property \"Brick Position\", value \"$value\"" "$work/err" || {
        echo "\"$value\": the report lacks the file, brick, line or property" >&2
        cat "$work/err" >&2
        exit 1
    }
done
echo "every damaged value is reported with its file, brick and property, and the round is never written over"
