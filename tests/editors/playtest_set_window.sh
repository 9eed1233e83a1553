#!/bin/bash
# A set's window under the Rounds dialog, in the play driver: the set "Own
# Rounds" of tests/data/editors/own-rounds (rounds "First" and "Second"),
# its window opened through the List Browser, the dialog opened over it from
# the palette's Edit menu. set-window-inserts.txt inserts four rounds there
# and then presses the window's round buttons; set-window-shift.txt inserts
# one round, then one that shifts the rounds in place, and presses Delete on
# the row that shows "Second". Each run ends with status 0 and nothing
# reported (no box, no sanitizer report), back in the main menu, and the
# saved set holds the rounds the designer made, in order: the Delete took
# "Second", the round its row showed.
# Usage: playtest_set_window.sh PLAYTEST SCRIPTS
set -euo pipefail
playtest="$1"
data="$2"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"

# Runs SCRIPT in a folder of its own and checks the run; the saved set's
# round names, one a line, in NAME.rounds.
# Usage: walk NAME SCRIPT UPDATES
walk() {
    local folder="$work/$1" status=0
    mkdir "$folder"
    cp -a "$data/own-rounds/Rounds" "$folder/"
    touch "$folder/Plain Text Roundsets.txt"
    "$playtest" --roundset "./Rounds/Own Rounds" --round 0 --work "$folder" --script "$data/$2" --updates "$3" \
        --json > "$folder.json" 2> "$folder.err" || status=$?
    if [ "$status" != 0 ] || grep -q '|\|Sanitizer\|runtime error' "$folder.err"; then
        echo "$2 ended with status $status:" >&2
        cat "$folder.err" >&2
        exit 1
    fi
    expect_json game_state '"MainMenu"' "$folder.json"
    awk '/^\t\tRound=/{r=1} r && /^\t\t\tDisplay Name=/{sub(/^\t\t\tDisplay Name=/, ""); sub(/\r$/, ""); print; r=0}' \
        "$folder/Rounds/Own Rounds.PellorinUV" > "$folder.rounds"
}

walk inserts set-window-inserts.txt 600
# The set's window, a round's window from each of its three round buttons in
# turn, the set's window again after each Back.
python3 - "$work/inserts.json" <<'PY'
import json, sys
windows = json.load(open(sys.argv[1]))["windows"]
at = windows.index("Rounds")
shown = [w for w in windows[at + 1:] if w.startswith("Own Rounds : ")]
if [w.split(" : ")[1] for w in shown if w.endswith("CBrickLayout")] != ["CBrickLayout"] * 3:
    sys.exit("the round buttons did not open three rounds' windows: %s" % windows)
PY
printf '%s\n' "New Round" "New Round" "New Round" "New Round" "First" "Second" | diff -u - "$work/inserts.rounds"

walk shift set-window-shift.txt 520
printf '%s\n' "New Round" "New Round" "First" "New Round" | diff -u - "$work/shift.rounds"
echo "the set's window follows the Rounds dialog's inserts; its buttons open the rounds they show and Delete takes the round its row shows"
