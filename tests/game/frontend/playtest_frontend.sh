#!/bin/bash
# The front end played through the play driver as a new user would: the
# main menu's Play Game, a new player "Ada", New Game Options and a game;
# then, in the same work folder, Ada's game suspended from the pause menu,
# and resumed from Play Game. The statistics kept in the work folder carry
# the player and her suspended game from run to run. The same suspended game
# changed in Stats.dat to what play could not have made (a hand edit,
# damage) is reported naming Ada and Stats.dat (as the statistics load, with
# the value and the copy of the file kept beside it, where the file alone
# shows it), New Game Options opens
# instead of Resume Game, and Stats.dat afterwards holds her statistics as
# before without it. The main menu, Select Player and New Game Options are
# drawn as pinned at 16 and 32 bits.
# Usage: playtest_frontend.sh PLAYTEST STATS_PROBE SCRIPTS_AND_PINS
set -euo pipefail
playtest="$1"
probe="$2"
data="$3"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"
run() {
    "$playtest" --menu --seed 1 --work "$work/W" --script "$data/$1.txt" --updates 200 --json 2>/dev/null \
        > "$work/$1.json"
}

run new-user
expect_json windows '["Select Player", "New Player", "Select Player", "New Game Options"]' "$work/new-user.json"
expect_json new_games '[[1, 0]]' "$work/new-user.json"
expect_json game_state '"Playing"' "$work/new-user.json"
expect_json players '["Ada", "Anonymous Guest"]' "$work/new-user.json"
expect_json current_player '"Ada"' "$work/new-user.json"

run suspend
expect_json game_state '"MainMenu"' "$work/suspend.json"
expect_json front_window '"Main Menu"' "$work/suspend.json"
"$probe" --dump "$work/W/Stats.dat" > "$work/stats.txt"
awk '/^  Player 0 "Ada"/ { ada = 1 } /^  Player 1 / { ada = 0 } ada' "$work/stats.txt" |
    grep -A2 '^    Set "Pellorin Umbervaults Standard"' | grep -q '^      Suspended: ' || {
    cat "$work/stats.txt" >&2
    echo "Ada's suspended game is not in the statistics" >&2
    exit 1
}

# The statistics without what a run changes anyway (the current game, the
# launch count) and without the suspended game.
kept() {
    "$probe" --dump "$1" | grep -v -e '^      Suspended: ' -e '^        balls left ' -e 'Current game: ' \
        -e '^Program launches'
}
kept "$work/W/Stats.dat" >"$work/before.txt"
for change in "Ending Round Number=30" "Ending Round Number=4000000000" "Balls Left=-99" "Level Of Difficulty=7" \
    "Starting Round Number=5" "Seconds Played=-3"; do
    rm -rf "$work/D"
    cp -r "$work/W" "$work/D"
    python3 "$(dirname "$0")/edit_suspended_game.py" "$work/D/Stats.dat" "$change"
    cp "$work/D/Stats.dat" "$work/as-read.dat"
    "$playtest" --menu --seed 1 --work "$work/D" --script "$data/resume.txt" --updates 80 --json \
        >"$work/damaged.json" 2>"$work/stderr"
    [ "$(grep -c '^Suspended Game Damaged|.*"Ada".*"Stats.dat"' "$work/stderr")" -eq 1 ] ||
        { echo "\"$change\": not one report: $(cat "$work/stderr")" >&2; exit 1; }
    # A value that does not read, or that no game can make, is found as the
    # statistics load, before the game's windows are up (the system's box,
    # naming the value and the copy of the file kept beside it); a round past
    # the set's last needs the set, and is found at the resume, in the game's
    # own box over New Game Options.
    if [ "$change" = "Ending Round Number=30" ]; then
        grep -q '^Suspended Game Damaged|.*past the last round' "$work/stderr" ||
            { echo "\"$change\": not reported as a round past the set's last" >&2; exit 1; }
        expect_json windows '["Select Player", "New Game Options", "Suspended Game Damaged"]' "$work/damaged.json"
    else
        grep -q '^Suspended Game Damaged|.*\(does not read\|"'"${change%%=*}"'" was\).*kept as "Stats.dat.damaged"' \
            "$work/stderr" || { echo "\"$change\": the report names neither the value nor the kept copy" >&2; exit 1; }
        cmp -s "$work/as-read.dat" "$work/D/Stats.dat.damaged" ||
            { echo "\"$change\": the kept copy is not the file as read" >&2; exit 1; }
        expect_json windows '["Select Player", "New Game Options"]' "$work/damaged.json"
    fi
    expect_json continued_games 0 "$work/damaged.json"
    "$probe" --dump "$work/D/Stats.dat" >"$work/after.txt"
    ! grep -q -e '^      Suspended: ' -e '4000000000' -e '4294967' "$work/after.txt" ||
        { echo "\"$change\": Stats.dat still holds it:" >&2; cat "$work/after.txt" >&2; exit 1; }
    kept "$work/D/Stats.dat" | diff "$work/before.txt" - >&2 || { echo "\"$change\": statistics changed" >&2; exit 1; }
done

run resume
expect_json windows '["Select Player", "Resume Game"]' "$work/resume.json"
expect_json continued_games 1 "$work/resume.json"
expect_json game_state '"Playing"' "$work/resume.json"

# Each screen at an update where it shows, in a fresh work folder: the main
# menu before the click, Select Player after it, New Game Options after the
# new player is chosen.
for depth in 16 32; do
    for screen in main-menu:5 select-player:25 new-game-options:100; do
        name="${screen%%:*}"
        update="${screen#*:}"
        rm -rf "$work/F"
        "$playtest" --menu --seed 1 --work "$work/F" --depth "$depth" --script "$data/new-user.txt" \
            --updates "$update" --dump-frame "$update" "$work/$name.tga" 2>/dev/null > /dev/null
        if [ "$name" = select-player ]; then
            # The rule beside the pin: the one player's button, which Return
            # presses, is lit; New Player is not.
            python3 - "$work/$name.tga" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
kind = data[2]
width, height, bits, descriptor = struct.unpack_from("<HHBB", data, 12)
step = bits // 8
at, pixels = 18 + data[0], bytearray()
if kind == 10:  # run-length packets
    while len(pixels) < width * height * step:
        head = data[at]
        at += 1
        count = (head & 0x7F) + 1
        if head & 0x80:
            pixels += data[at:at + step] * count
            at += step
        else:
            pixels += data[at:at + step * count]
            at += step * count
else:
    pixels = data[at:at + width * height * step]
def grey(left, top, w, h):
    total = 0
    for y in range(top, top + h):
        row = y if descriptor & 0x20 else height - 1 - y
        for x in range(left, left + w):
            i = (row * width + x) * step
            total += pixels[i] + pixels[i + 1] + pixels[i + 2]
    return total / (3 * w * h)
guest, new_player = grey(300, 289, 20, 10), grey(359, 323, 2, 10)
if guest < new_player + 10:
    sys.exit("FAIL: Select Player lights no button: the guest's %.0f, New Player's %.0f" % (guest, new_player))
PY
        fi
        actual="$(sha256sum "$work/$name.tga" | cut -d' ' -f1)"
        expected="$(cat "$data/$name-depth$depth.sha256")"
        if [ "$actual" != "$expected" ]; then
            echo "$name at $depth bits: sha256 $actual, pinned $expected" >&2
            exit 1
        fi
    done
done
echo "the front end plays as pinned"
