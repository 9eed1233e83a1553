#!/usr/bin/env bash
# The standard set through the real menus, in a real window on an 800 x 600
# X server of its own: a player who has completed the whole set picks a
# round of it the way a player does (Play Game, the player, New Game Options
# with a picture per group, the group's starting-round pictures) and plays
# it with the pointer for a few seconds. Four rounds of different kinds and
# backgrounds, one program run each, after a picture of the main menu over
# its titled backdrop. Each step waits for its line of the interface trace;
# the pictures go to SHOTS (round-<n>-*.png), to look at.
# Usage: standard_set_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS [ROUND...]
#   ROUND: rounds to start, counted from 0 (the set's round 30 is 29), by
#   default 2, 13, 21 and 26. A round the set does not have is refused: its
#   group's button does not exist, and the steps would go on on the wrong
#   screens.
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../../support/real_window.sh"
  cp "$ROUND_STATS" "$2/Stats.dat"
  start_inside "$@"
  await "State: MainMenu" 1 150 main-menu
  focus_game_window
  position="$(sed -n 's/^[[:space:]]*First Button Position=\([0-9]*\),\([0-9]*\).*/\1 \2/p' \
    "Data/Resources/Main Menu Options.Object.txt")"
  read -r x y <<<"$position"
  point "$x" $((y + 6))
  xdotool click 1
  await "Window: Select Player" 1 10 select-player
  key Return
  await "Window: New Game Options" 1 10 new-game-options
  # The group last chosen is the default button; the player has completed
  # it, so its rounds' pictures follow.
  key Return
  await "Window: New Game Options" 2 10 starting-round
  # The round's picture: five to a row, from (170, 255), 115 by 90 apart.
  place=$((ROUND_NUMBER % 10))
  point $((170 + 115 * (place % 5))) $((255 + 90 * (place / 5)))
  xdotool click 1
  await "State: Playing" 1 90 playing
  sleep 3
  key space
  for x in 200 320 440 320; do
    point "$x" 500
    sleep 1
  done
  shot in-play
  sleep 4
  shot later
  key alt+F4
  end_program "Alt+F4"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots_out="$4"
shift 4
rounds=("$@")
[ "${#rounds[@]}" -gt 0 ] || rounds=(2 13 21 26)
set_file="$data/Resources/Pellorin Umbervaults Standard.PellorinUV"
count="$(tr -d '\r' <"$set_file" | grep -c '^[[:space:]]*Round=')" || { echo "no round set in $set_file"; exit 1; }
for round in "${rounds[@]}"; do
  [[ "$round" =~ ^[0-9]+$ ]] && [ "$round" -lt "$count" ] ||
    { echo "round $round: the set has rounds 0 to $((count - 1)) (counted from 0)"; exit 1; }
done
source "$(dirname "$0")/../../support/real_window.sh"
need_tools xvfb-run xdotool import
source "$(dirname "$0")/../../support/isolate.sh"
mkdir -p "$shots_out"
for round in "${rounds[@]}"; do rm -f "$shots_out"/round-"$round"-*.png; done
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

# ROUND: the round (from 0) to start, in its group of ten.
for round in "${rounds[@]}"; do
  group=$((round / 10))
  stats="$isolated/stats-$round.txt"
  printf 'CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=1\r\n\t\tArray Item=CPlayerStats\r\n\t\t{\r\n' > "$stats"
  printf '\t\t\tName=Tester\r\n\t\t\tShip Art=Default Player Ship\r\n\t\t\tLast Selected Difficulty=1\r\n' >> "$stats"
  printf '\t\t\tStats For Round Sets=Array\r\n\t\t\t{\r\n\t\t\t\tArray Count=1\r\n' >> "$stats"
  printf '\t\t\t\tArray Item=CPlayerStatsForRoundSet\r\n\t\t\t\t{\r\n' >> "$stats"
  printf '\t\t\t\t\tRound Set Name=Pellorin Umbervaults Standard\r\n' >> "$stats"
  printf '\t\t\t\t\tLast Selected Check Point=%d\r\n\t\t\t\t\tLast Selected Starting Round=%d\r\n' "$group" "$round" >> "$stats"
  printf '\t\t\t\t\tHighest Round Completed=29\r\n\t\t\t\t}\r\n\t\t\t}\r\n\t\t}\r\n\t}\r\n\tCurrent Player=0\r\n}\r\n' >> "$stats"
  rm -rf "$isolated/game"
  export ROUND_STATS="$stats" ROUND_NUMBER="$round"
  shot_prefix="round-$round-" play_copy_on_own_server "$script" "$host" "$library" "$data" "$shots_out"
  echo "round $round: pictures in $shots_out"
done
