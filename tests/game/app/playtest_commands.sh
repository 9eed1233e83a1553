#!/bin/bash
# The game's commands know the level editor: the Timeout control (Pause)
# opens no pause menu over it, so its "Restart Round" and "Suspend Game" never
# free the editor's round, whether the editor came from the main menu or
# from "End Game Confirmation" over a game with points; the run ends cleanly
# with the editor in front. "!" records and "@" plays "Demo.Demo" in the
# player's folder, never in the game's data, and neither acts in the editor.
# A recording holds play: "!" in the main menu only says that the next game
# is recorded, and "@" there plays a recorded game whole.
# Usage: playtest_commands.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"

# Runs the script for the updates (more options after); its summary is
# $work/NAME.json, and the game's own data is unchanged.
run() {
    local name="$1" script="$2" updates="$3"
    shift 3
    "$playtest" --work "$work/$name" --script "$data/$script" --updates "$updates" --json "$@" \
        2> "$work/$name.err" > "$work/$name.json" || {
        echo "FAIL: $script ended with status $?: $(tail -n 20 "$work/$name.err")" >&2
        exit 1
    }
    local changed
    changed="$(diff -r -x Cache "$generated" "$work/$name/Data" 2>&1)" || true
    if [ -n "$changed" ]; then
        echo "FAIL: $script changed the game's own data: $changed" >&2
        exit 1
    fi
}

editor='"Editor", "Brick Tool Palette", "CTutorialPageWindow"'
# "!" in play records the game and "!" again saves it, in the player's folder.
recorded=100
run record-game record-game.txt "$recorded" --roundset "Pellorin Umbervaults Standard" --round 0 --autopilot --seed 1 \
    --record "$work/game.Demo"
if [ ! -s "$work/record-game/Demo.Demo" ] || ! cmp -s "$work/record-game/Demo.Demo" "$work/game.Demo"; then
    echo "FAIL: \"!\" saved no \"Demo.Demo\" in the player's folder" >&2
    exit 1
fi
run menu-editor-keys menu-editor-keys.txt 560 --menu --play-demo "$work/game.Demo"
expect_json front_window '"Editor"' "$work/menu-editor-keys.json"
expect_json game_state '"Playing"' "$work/menu-editor-keys.json"
expect_json windows "[\"Main Menu\", $editor]" "$work/menu-editor-keys.json"
# The recorded game played whole from the main menu: a frame per update drawn
# while it was recorded.
expect_json demo_frames "$recorded" "$work/menu-editor-keys.json"
expect_json demo_listener_calls 1 "$work/menu-editor-keys.json"
if ! json_field text_boxes "$work/menu-editor-keys.json" | grep -qF '"Recording Demo"'; then
    echo "FAIL: \"!\" in the main menu showed no \"Recording Demo\"" >&2
    exit 1
fi

run edit-over-game edit-over-game.txt 1200 --roundset "Pellorin Umbervaults Standard" --round 0 --autopilot --seed 1
expect_json front_window '"Editor"' "$work/edit-over-game.json"
expect_json windows "[\"End Game Confirmation\", $editor]" "$work/edit-over-game.json"
echo "no pause menu opens over the editor, and the demo keys keep to the player's folder"
