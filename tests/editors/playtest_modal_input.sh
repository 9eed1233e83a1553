#!/bin/bash
# The editor's modal dialogs take every press, drag, wheel step and key until
# they close: on the designer's own set "Own Rounds" (tests/data/editors/
# own-rounds), under the "Rounds" dialog ("`") and under "Select/Create Round
# Set" (the palette's File menu), modal-input.txt presses, drags, wheels and
# types beside the dialog; the dialog's close box, then Escape leaves the
# editor. The set on disk equals, byte for byte, the set of a run that only
# opened and closed the dialog, and the run opened no other window (no
# property window, weights panel or box) and no page.
# Usage: playtest_modal_input.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"

# Usage: walk NAME OPENS CLOSES INPUT(0/1)
walk() {
    local folder="$work/$1" status=0
    mkdir "$folder"
    cp -a "$data/own-rounds/Rounds" "$folder/"
    touch "$folder/Plain Text Roundsets.txt"
    { printf '10 key F6\n80 key Return\n%b' "$2"; [ "$4" = 1 ] && grep -v '^#' "$data/modal-input.txt"; printf '%b260 key Escape\n' "$3"; } \
        > "$folder.txt"
    "$playtest" --data "$generated" --roundset "./Rounds/Own Rounds" --round 0 --work "$folder" --script "$folder.txt" \
        --updates 300 --json > "$folder.json" 2> "$folder.err" || status=$?
    if [ "$status" != 0 ] || grep -q 'Sanitizer\|runtime error' "$folder.err"; then
        echo "$1 ended with status $status:" >&2
        cat "$folder.err" >&2
        exit 1
    fi
}

# Usage: check NAME OPENS CLOSES WINDOW
check() {
    walk "$1-quiet" "$2" "$3" 0
    walk "$1-live" "$2" "$3" 1
    cmp "$work/$1-quiet/Rounds/Own Rounds.PellorinUV" "$work/$1-live/Rounds/Own Rounds.PellorinUV" ||
        { echo "$1: what was pressed or typed under the dialog changed the set" >&2; exit 1; }
    python3 - "$work/$1-quiet.json" "$work/$1-live.json" "$4" "$1" <<'PY'
import json, sys
quiet, live = (json.load(open(name)) for name in sys.argv[1:3])
dialog, name = sys.argv[3], sys.argv[4]
problems = []
if dialog not in live["windows"]:
    problems.append("the dialog %r did not open: %s" % (dialog, live["windows"]))
for key in ("windows", "tutorial_pages", "text_boxes"):
    if live[key] != quiet[key]:
        problems.append("%s %s, not %s" % (key, live[key], quiet[key]))
if live["game_state"] != "MainMenu":
    problems.append("Escape did not leave the editor once the dialog closed")
if problems:
    sys.exit("%s: %s" % (name, "; ".join(problems)))
PY
}

check rounds '110 key grave\n' '230 click 708 103\n' "Rounds"
check select-set '100 click 655 34\n110 click 640 53\n' '230 click 646 169\n' "Select Round Set"
echo "under the editor's modal dialogs the playfield takes no press, drag, wheel step or key; the set is as it was"
