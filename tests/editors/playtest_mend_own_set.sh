#!/bin/bash
# A set of the designer's whose own style sheet is gone, opened through the
# play driver over the game's data: in the editor (F6), the list browser
# ("l"), the list "Round Sets", the set "Mend Me", "Edit". The boxes name
# the set and the missing sheet ("Damaged Set Opened"), the editor opens
# again on the set; a brick moved and the editor left, the set is saved
# still naming the missing sheet. The run ends with status 0.
# Usage: playtest_mend_own_set.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
set_file="$work/run/Rounds/Mend Me.PellorinUV"
missing="./Rounds/Brick Style Sheets/Play/Gone"

mkdir -p "$work/run/Rounds"
touch "$work/run/Plain Text Roundsets.txt"
# "Own Sheets" with its first brick naming a sheet that is not there.
sed "0,/Style Sheet=Play\/Red/s||Style Sheet=$missing|" "$data/own-sheets/Rounds/Own Sheets.PellorinUV" > "$set_file"
grep -qF "Style Sheet=$missing" "$set_file"

# The list browser's chooser, "Round Sets", the set's row, "Edit"; Return
# answers the boxes. The second brick selected (its property window closed)
# and moved with an arrow key; the editor is left, the set saved.
printf '%s\n' '10 key F6' '80 key Return' '100 key l' '130 click 519 177' '150 click 310 455' '170 click 335 232' \
    '190 click 288 445' '220 key Return' '240 key Return' '260 key Return' '280 click 70 87' '290 key Escape' \
    '300 key Down' '320 key Escape' > "$work/mend.txt"
cp "$set_file" "$work/before.txt"
status=0
"$playtest" --roundset "Pellorin Umbervaults Standard" --round 0 --data "$generated" --work "$work/run" \
    --script "$work/mend.txt" --updates 330 --json > "$work/mend.json" 2> "$work/mend.err" || status=$?
[ "$status" -eq 0 ] || { echo "the run ended with status $status:" >&2; tail -c 3000 "$work/mend.err" >&2; exit 1; }
grep -qF "Damaged Set Opened|\"./Rounds/Mend Me.PellorinUV\" could not be read whole: it opens in the editor" \
    "$work/mend.err" && grep -qF "names \"$missing\", which does not exist" "$work/mend.err" || {
    echo "the set and its missing sheet were not named:" >&2
    head -c 3000 "$work/mend.err" >&2
    exit 1
}
if grep -q "FATAL ERROR!" "$work/mend.err"; then
    echo "a fatal report:" >&2
    head -c 3000 "$work/mend.err" >&2
    exit 1
fi
# The editor opened again after the box, and the game's menu after it.
python3 - "$work/mend.json" <<'PY'
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
box = windows.index("Damaged Set Opened") if "Damaged Set Opened" in windows else sys.exit("no box: %s" % windows)
if windows.count("Editor") < 2 or "Main Menu" not in windows:
    sys.exit("the editor did not open again on the set, then leave: %s" % windows)
PY
cmp -s "$work/before.txt" "$set_file" && { echo "the moved brick was not saved" >&2; exit 1; }
grep -qF "Style Sheet=$missing" "$set_file" || {
    echo "the set no longer names the missing sheet:" >&2
    grep "Style Sheet" "$set_file" >&2
    exit 1
}
echo "a damaged own set opened in the editor through the list browser, the missing sheet named and kept"
