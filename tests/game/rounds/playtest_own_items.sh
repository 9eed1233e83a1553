#!/bin/bash
# The designer's own items that do not read, through the play driver over
# the game's data: a plain-text tutorial, a style sheet holding another
# class and a power-up of an unknown kind. With --load-every-item the run
# ends with status 0, each file named in a report and none of them fatal;
# the designer's set chosen (its rounds read every power-up for their
# pool) plays, never reported damaged for a power-up it does not name.
# Usage: playtest_own_items.sh PLAYTEST EDITOR_DATA GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"

# The program's folder $1: the set "Own Sheets" and the three own items.
lay_out() {
    mkdir -p "$1/Rounds/Brick Style Sheets" "$1/Rounds/Power Ups"
    cp -a "$data/own-sheets/Rounds/Own Sheets.PellorinUV" "$1/Rounds/"
    printf 'Page text Page text Page text\r\nmore page text\r\n' > "$1/Rounds/Big.Tutorial.txt"
    cp "$generated/Resources/!None.Tutorial.txt" "$1/Rounds/Brick Style Sheets/Wrong.BrickStyleSheet"
    printf 'CNoSuchPowerUp\r\n{\r\n}\r\n' > "$1/Rounds/Power Ups/Broken.PowerUp"
}

# Each own item named once in a box of its own, and nothing fatal.
expect_named() {
    local err="$1"
    for file in "./Rounds/Big.Tutorial.txt" "./Rounds/Brick Style Sheets/Wrong.BrickStyleSheet" \
        "./Rounds/Power Ups/Broken.PowerUp"; do
        grep -qF "Own Item Not Read|\"$file\" could not be read" "$err" || {
            echo "\"$file\" was not named:" >&2
            head -c 3000 "$err" >&2
            exit 1
        }
    done
    if grep -q "FATAL ERROR!\|Invalid class type" "$err"; then
        echo "a fatal report:" >&2
        head -c 3000 "$err" >&2
        exit 1
    fi
}

lay_out "$work/menu"
status=0
"$playtest" --menu --load-every-item --data "$generated" --work "$work/menu" --updates 30 \
    > /dev/null 2> "$work/menu.err" || status=$?
[ "$status" -eq 0 ] || { echo "--load-every-item ended with status $status:" >&2; tail -c 3000 "$work/menu.err" >&2; exit 1; }
expect_named "$work/menu.err"

lay_out "$work/set"
status=0
"$playtest" --roundset "./Rounds/Own Sheets" --round 0 --load-every-item --data "$generated" --work "$work/set" \
    --updates 30 > /dev/null 2> "$work/set.err" || status=$?
[ "$status" -eq 0 ] || { echo "the own set ended with status $status:" >&2; tail -c 3000 "$work/set.err" >&2; exit 1; }
if grep -q "Round Set Damaged" "$work/set.err"; then
    echo "the own set was reported damaged:" >&2
    head -c 3000 "$work/set.err" >&2
    exit 1
fi
expect_named "$work/set.err"
echo "own items that do not read are named, and the game and the designer's set go on"
