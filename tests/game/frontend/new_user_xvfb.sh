#!/usr/bin/env bash
# A new user's first game, in a real window on an 800 x 600 X server of its
# own (the picture is not scaled there, so window and game coordinates
# agree): a copy of the program's folder, with no "Stats.dat" and user
# folders of the run's own, played with the pointer and the keyboard:
#  - Play Game in the main menu; in Select Player, New Player; the name
#    "Ada"; Ada chosen; New Game Options started;
#  - in play a ball put on the ship and held just above it, following it
#    (its pixels above the ship where the ship is), the pointer moved, a
#    click that serves it;
#    Escape for Pause,
#    Suspend, its confirmation, the "Game Suspended" box closed;
#  - Exit (alt+x) in the main menu ends the program with status 0, and its
#    "Stats.dat" lists Ada before the guest, with a game suspended in the
#    standard set.
# Each step waits for its line of the interface trace, never for a picture;
# a picture of the screen per step goes to SHOTS, to look at.
# Usage: new_user_xvfb.sh HOST LIBRARY DATA_FOLDER STATS_PROBE SHOTS
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../../support/real_window.sh"
  need_tools convert compare
  start_inside "$@"

  # Start-up loads the whole data set; beside other tests on a loaded
  # machine, a sanitizer build has taken more than a minute.
  await "State: MainMenu" 1 150 main-menu
  focus_game_window
  # Just below the top of the first button, Play Game.
  position="$(sed -n 's/^[[:space:]]*First Button Position=\([0-9]*\),\([0-9]*\).*/\1 \2/p' \
    "Data/Resources/Main Menu Options.Object.txt")"
  [ -n "$position" ] || fail "no First Button Position in the copy's Main Menu Options"
  read -r x y <<<"$position"
  point "$x" $((y + 6))
  xdotool click 1

  await "Window: Select Player" 1 10 select-player
  key Down Return
  await "Window: New Player" 1 10 new-player
  xdotool type --delay 30 "Ada"
  key Return
  await "Window: Select Player" 2 10 select-player-ada
  key Return
  await "Window: New Game Options" 1 10 new-game-options
  key Return

  await "State: Playing" 1 10 playing
  # The served ball waits just above the ship, 20 pixels right of its
  # centre and 23 or more above it (the ship at y 560), and follows it: with
  # the pointer over the middle the ship's centre is at x 319, with the
  # pointer at x 150 at 141. The part of the screen just above the ship
  # changes where the ship (and so the ball) comes and where it leaves,
  # whenever the pictures are taken.
  point 400 300
  await "Play: Ball On Ship" 1 60 ball-served-middle
  point 150 300
  sleep 1 # the shield's lag settles
  shot ball-served-left
  boxes="$(mktemp -d)"
  ball_changes() {
    local box="$1"
    convert "$shots/$(printf %02d $((step - 1)))-ball-served-middle.png" -crop "$box" +repage "$boxes/middle.png"
    convert "$shots/$(printf %02d "$step")-ball-served-left.png" -crop "$box" +repage "$boxes/left.png"
    compare -metric AE "$boxes/middle.png" "$boxes/left.png" null: 2>&1 | awk '{print $1}' || true
  }
  for box in 20x20+329+520 20x20+151+520; do
    changed="$(ball_changes "$box")"
    [[ "$changed" =~ ^[0-9]+$ ]] || fail "compare gave no count: $changed"
    [ "$changed" -ge 80 ] || fail "no ball above the ship at $box ($changed pixels changed there)"
  done
  key space
  point 300 500
  point 500 500
  xdotool click 1
  # The trace names the serve as the ball leaves the ship, not before.
  await "Play: Ball Served" 1 10 ball-left-ship
  key Escape
  await "Window: Pause" 1 10 pause
  key alt+s
  await "Window: Suspend Game Confirmation" 1 10 suspend-confirmation
  key alt+s
  await "Window: Game Suspended" 1 10 game-suspended
  key Return
  await "Closed: Game Suspended" 1 10 main-menu-again
  key alt+x
  end_program "Exit"
  echo "a new user played, suspended the game and left with Exit"
  exit 0
fi

host="$1"; library="$2"; data="$3"; probe="$4"; shots="$5"
source "$(dirname "$0")/../../support/real_window.sh"
play_self_on_own_server "$host" "$library" "$data" "$shots"

# shellcheck disable=SC2154 # game and isolated: set by the run above
"$probe" --data "$game/Data" --dump "$game/Stats.dat" >"$isolated/stats.txt" ||
  { echo "FAIL: the statistics do not read"; exit 1; }
# Ada, then the guest; Ada's record of the standard set holds a suspended game.
awk '
  /^  Player [0-9]+ "/ { match($0, /"[^"]*"/); player = substr($0, RSTART + 1, RLENGTH - 2); names = names player "|" }
  /^    Set "/ { set = $0 }
  /^      Suspended:/ && player == "Ada" && set ~ /^    Set "Pellorin Umbervaults Standard":/ { suspended = 1 }
  END { exit !(names == "Ada|Anonymous Guest|" && suspended) }
' "$isolated/stats.txt" || { echo "FAIL: the statistics hold:"; cat "$isolated/stats.txt"; exit 1; }
echo "the statistics list Ada before the guest, with her game suspended; the pictures are in $shots"
