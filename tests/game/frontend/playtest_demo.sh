#!/bin/bash
# The demo keys through the play driver: a game recorded with "!" and played
# back with "@" gives the picture the live game gave, inside the play area;
# the recording's end returns to the main menu, and so does a click, which
# clicks nothing else; a clip naming a handler this
# program lacks, or cut in half, ends its playback with at most one report
# and the game goes on; "#" typed in the main menu plays the data set's
# commercial to its end with both of its lines.
# Usage: playtest_demo.sh PLAYTEST
set -euo pipefail
playtest="$1"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"

# Detail 1: the background's creatures are never recorded, so they would
# show live in the replay. Frame 420 shows no text box in the live run.
frame=420
"$playtest" --roundset "Pellorin Umbervaults Standard" --round 0 --difficulty 1 --detail 1 --autopilot --seed 1 \
    --updates 600 --record "$work/d.Demo" --dump-frame "$frame" "$work/live.tga" 2>/dev/null > /dev/null
"$playtest" --menu --detail 1 --play-demo "$work/d.Demo" --updates 700 --dump-frame "$frame" "$work/replay.tga" \
    --json 2>/dev/null > "$work/replay.json"
expect "$work/replay.json" demo_frames=600 demo_listener_calls=1 game_state='"MainMenu"'
for picture in live replay; do
    convert "$work/$picture.tga" -auto-orient -crop 615x590+11+10 +repage "$work/$picture.png"
done
differing="$(compare -metric AE "$work/live.png" "$work/replay.png" /dev/null 2>&1 || true)"
if [ "$differing" != 0 ]; then
    echo "the replay's frame $frame differs from the live game's in $differing pixels of the play area" >&2
    exit 1
fi

# A click (press and release within one update, over the main menu's Level
# Editor button) ends the playback at once: back in the main menu, with
# nothing opened by the same click.
printf '200 click 400 300\n' > "$work/click.txt"
"$playtest" --menu --detail 1 --play-demo "$work/d.Demo" --updates 400 --script "$work/click.txt" --json \
    2>/dev/null > "$work/clicked.json"
expect "$work/clicked.json" demo_frames=199 demo_listener_calls=1 game_state='"MainMenu"' front_window='"Main Menu"'
if [ "$(json_field windows "$work/clicked.json")" != '["Main Menu"]' ]; then
    echo "the click that ended the playback also opened: $(json_field windows "$work/clicked.json")" >&2
    exit 1
fi

# A damaged clip: the first handler's name altered (one report), then the
# clip cut in half (at most one report); each replay ends in the main menu.
python3 - "$work/d.Demo" "$work/renamed.Demo" "$work/half.Demo" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
name = b"!CDemoRecorder::ReInitFromStream"
at = data.find(name)
assert at >= 0, "no handler name in the recording"
open(sys.argv[2], "wb").write(data[:at] + b"?" + data[at + 1:])
open(sys.argv[3], "wb").write(data[:len(data) // 2])
PY
for clip in renamed half; do
    status=0
    "$playtest" --menu --detail 1 --play-demo "$work/$clip.Demo" --updates 700 --json \
        2> "$work/$clip.err" > "$work/$clip.json" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "the $clip clip's replay ended with status $status: $(cat "$work/$clip.err")" >&2
        exit 1
    fi
    expect "$work/$clip.json" game_state='"MainMenu"' demo_listener_calls=1
    reports="$(grep -c . "$work/$clip.err" || true)"
    if [ "$reports" -gt 1 ] || { [ "$clip" = renamed ] && [ "$reports" -ne 1 ]; }; then
        echo "the $clip clip's replay reported $reports lines: $(cat "$work/$clip.err")" >&2
        exit 1
    fi
done

# The commercial, typed in the main menu: the data set's clip shows play (a
# ball's bounce, a brick's break and a caught power-up's sound).
printf '5 type #\n' > "$work/commercial.txt"
"$playtest" --menu --updates 1300 --script "$work/commercial.txt" --json 2>/dev/null > "$work/commercial.json"
expect "$work/commercial.json" demo_frames=1200 demo_listener_calls=1 game_state='"MainMenu"'
sounds="$(json_field demo_sounds "$work/commercial.json")"
for sound in '"Bounce.wav"' '"Pop Brick.wav"' '"Power Ups/'; do
    if [[ "$sounds" != *"$sound"* ]]; then
        echo "the commercial's clip played no $sound sound: $sounds" >&2
        exit 1
    fi
done
if ! grep -q '"text_boxes": \["Pellorin Umbervaults", "Clear every brick to win the round"\]' "$work/commercial.json"; then
    echo "the commercial did not show both of its lines:" >&2
    cat "$work/commercial.json" >&2
    exit 1
fi
echo "the demo replays as recorded, a click ends it, damaged clips end quietly, the commercial plays to its end"
