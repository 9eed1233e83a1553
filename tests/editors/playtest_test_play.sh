#!/bin/bash
# A test play from the level editor ends in the editor on the edited round,
# and nothing else: by the in-game menu's "Abort Game" (twice, the second
# test play as the first; "Suspend Game" is not offered, "Restart Round"
# starts the test play again), by the last ball lost, and by the round's end.
# Leaving the editor then brings the main menu, once.
# Usage: playtest_test_play.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="$3"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"

# Runs the script for the updates; the summary in $work/NAME.json.
# Usage: run NAME SCRIPT UPDATES [OPTION...]
run() {
    local name="$1" script="$2" updates="$3"
    shift 3
    "$playtest" --menu --work "$work/$name" --script "$data/$script" --updates "$updates" --json "$@" \
        2>/dev/null > "$work/$name.json"
}

# In the editor, its round, the game playing: no main menu, no backdrop.
# Usage: expect_in_editor NAME WINDOWS
expect_in_editor() {
    expect_json game_state '"Playing"' "$work/$1.json"
    expect_json front_window '"Editor"' "$work/$1.json"
    expect_json round_index 0 "$work/$1.json"
    expect_json windows "$2" "$work/$1.json"
}

opened='"Editor", "Brick Tool Palette", "CTutorialPageWindow"'
back='"Editor", "Brick Tool Palette"'

run abort test-play-abort.txt 280
expect_in_editor abort "[$opened, \"Pause\", $back]"
# The second test play pauses and aborts as the first; Escape then leaves
# the editor for the main menu alone.
run abort-twice test-play-abort.txt 600
expect_json game_state '"MainMenu"' "$work/abort-twice.json"
expect_json front_window '"Main Menu"' "$work/abort-twice.json"
expect_json windows "[$opened, \"Pause\", $back, \"Pause\", $back, \"Main Menu\"]" "$work/abort-twice.json"

# "Suspend Game" is not offered in a test play: the test play ends by Abort
# Game as before, and the player's statistics keep no suspended game.
run suspend test-play-suspend.txt 350
expect_in_editor suspend "[$opened, \"Pause\", $back]"
expect_json stats_saves 0 "$work/suspend.json"
# "Restart Round" starts the test play again, a test play still: Abort Game
# then ends it in the editor, and the statistics are never saved.
run restart test-play-restart.txt 420
expect_in_editor restart "[$opened, \"Pause\", \"Pause\", $back]"
expect_json stats_saves 0 "$work/restart.json"

run lost-balls test-play-lost-balls.txt 700
expect_in_editor lost-balls "[$opened, $back]"
expect_json game_over false "$work/lost-balls.json"

# A round whose one brick to destroy is the background's "Always".
mkdir -p "$work/overlay/Resources"
cp "$generated/Resources/Template.Pellorin" "$work/overlay/Resources/Standard 01.Pellorin"
run round-end test-play-round-end.txt 300 --overlay "$work/overlay"
expect_in_editor round-end "[$opened, $back]"
expect_json bricks_left 0 "$work/round-end.json"
run round-end-left test-play-round-end.txt 600 --overlay "$work/overlay"
expect_json game_state '"MainMenu"' "$work/round-end-left.json"
expect_json windows "[$opened, $back, \"Main Menu\"]" "$work/round-end-left.json"
echo "a test play ends in the editor on its round, by Abort Game, the last ball lost and the round's end, and is never suspended"
