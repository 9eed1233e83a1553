#!/bin/bash
# Looking saves nothing: the game started, the level editor's three asset
# browsers opened in turn and the dependency browser on a sheet, then a round
# of the standard set played, all on one copy of the generated data. Every
# data file stays byte-equal but the played round's file, which gains its
# thumbnail on its first play (those lines alone change); the built-image
# cache ("Cache/") is the only folder the runs add.
# Usage: playtest_saves_only_thumbnails.sh PLAYTEST EDITOR_SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
scripts="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
round="Resources/Standard 01.Pellorin"

"$playtest" --menu --work "$work/1" --script "$scripts/browsers.txt" --updates 420 > /dev/null 2>&1
"$playtest" --menu --data "$work/1/Data" --work "$work/2" --script "$scripts/dependency-browser.txt" \
    --updates 200 > /dev/null 2>&1
"$playtest" --roundset "Pellorin Umbervaults Standard" --round 0 --autopilot --seed 1 --data "$work/2/Data" \
    --work "$work/3" --updates 1800 > /dev/null 2>&1
after="$work/3/Data"

status=0
while IFS= read -r -d '' file; do
    relative="${file#"$generated"/}"
    # The built-image cache is no data file: other runs on the same data
    # folder may fill or empty it while this one runs.
    [ "${relative%%/*}" != "Cache" ] || continue
    if [ ! -f "$after/$relative" ]; then
        echo "gone: $relative" >&2
        status=1
    elif ! cmp -s "$file" "$after/$relative" && [ "$relative" != "$round" ]; then
        echo "rewritten: $relative" >&2
        { diff "$file" "$after/$relative" || true; } | head -20 >&2
        status=1
    fi
done < <(find "$generated" -type f -print0)
while IFS= read -r -d '' file; do
    relative="${file#"$after"/}"
    if [ ! -e "$generated/$relative" ] && [ "${relative%%/*}" != "Cache" ]; then
        echo "added: $relative" >&2
        status=1
    fi
done < <(find "$after" -type f -print0)
# The played round: its thumbnail and the layout's check sum, nothing else.
# The thumbnail's bytes follow its line in a block of their own.
{ diff -a "$generated/$round" "$after/$round" || true; } | grep -a '^[<>]' | tr -d '\r' \
    | grep -a -v -e $'^> \t\t' -e $'^> \t[{}]$' \
        -e $'^[<>] \t\\(Compressed Thumbnail\\|CRCOfLayoutAtTimeOfLastCatupre\\)=' \
    > "$work/round-lines" || true
if [ -s "$work/round-lines" ]; then
    echo "the played round changed beyond its thumbnail:" >&2
    cat "$work/round-lines" >&2
    status=1
fi
grep -q $'^\tCompressed Thumbnail=[1-9]' "$after/$round" || {
    echo "the played round has no thumbnail" >&2
    status=1
}
[ "$status" -eq 0 ] && echo "browsing and a round played change no data file but the round's thumbnail"
exit "$status"
