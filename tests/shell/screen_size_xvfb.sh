#!/usr/bin/env bash
# A screen size other than the game's own 800 x 600 in the settings file
# (640 x 480, 1024 x 768), as a player with a screen of that size starts the
# game (full screen, on an X server of that size): the window covers the
# screen and shows the whole picture scaled into it; a
# round is played (the ball served, then launched) and the program is still
# there; the settings file keeps the size. The pictures show the round in
# the window: its right and bottom edges hold the play screen (the score
# board, the play area's frame), not black bands. A picture per step goes to
# SHOTS, under the size's name.
# Usage: screen_size_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  need_tools convert
  width="$5"; height="$6"
  shot_prefix="${width}x${height}-"
  fail_label="${width} x ${height}"
  start_inside "$@"
  await "State: MainMenu" 1 150 main-menu
  wait_for_window 10
  read -r _ _ shown_width shown_height <<<"$window_geometry"
  [ "$shown_width" -eq "$width" ] && [ "$shown_height" -eq "$height" ] ||
    fail "the window is $shown_width x $shown_height"
  focus_game_window
  # Play Game, its place in the game's 800 x 600 scaled to the window.
  position="$(sed -n 's/^[[:space:]]*First Button Position=\([0-9]*\),\([0-9]*\).*/\1 \2/p' \
    "Data/Resources/Main Menu Options.Object.txt")"
  [ -n "$position" ] || fail "no First Button Position in the copy's Main Menu Options"
  read -r x y <<<"$position"
  point $((x * width / 800)) $(((y + 6) * height / 600))
  xdotool click 1
  await "Window: Select Player" 1 10 select-player
  key Return
  await "Window: New Game Options" 1 10 new-game-options
  key Return
  await "State: Playing" 1 10 playing
  point $((width / 2)) $((height / 2))
  await "Play: Ball On Ship" 1 60 ball-served
  key space
  sleep 3
  program_alive
  shot playing
  # The picture fills the window: the score board's panel reaches the
  # window's right edge and its bottom right corner (the last 16th of the
  # columns, and of the rows under the last fifth of the columns) with at
  # least half the pixels not black; the play area itself may be black.
  picture="$shots/$(printf '%s%02d' "$shot_prefix" "$step")-playing.png"
  read -r wx wy _ _ <<<"$window_geometry"
  for part in "$((width / 16))x${height}+$((wx + width - width / 16))+${wy}" \
    "$((width / 5))x$((height / 16))+$((wx + width - width / 5))+$((wy + height - height / 16))"; do
    lit="$(convert "$picture" -crop "$part" +repage -colorspace Gray -threshold 3% -format '%[fx:mean]' info:)"
    awk -v lit="$lit" 'BEGIN { exit !(lit >= 0.5) }' || fail "the window's edge $part is black ($lit lit)"
  done
  grep -qx "Screen Width=$width" Pellorin\ Umbervaults.CFG || fail "the settings file lost the size"
  echo "$width x $height: a round played, the whole picture in the window"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots_root="$4"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run xdotool import
source "$(dirname "$0")/../support/isolate.sh"
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
for size in 640x480 1024x768; do
  width="${size%x*}"; height="${size#*x}"
  game="$isolated/game-$size"
  program_folder "$game" "$host" "$library" "$data"
  printf '[Options]\nScreen Width=%s\nScreen Height=%s\n' "$width" "$height" >"$game/Pellorin Umbervaults.CFG"
  shot_prefix="$size-"
  shots="$(shots_folder "$shots_root")"
  (
    real_window_environment
    export PELLORIN_UI_TRACE="$isolated/trace-$size.txt"
    rm -f "$PELLORIN_UI_TRACE"
    xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args "$size")" \
      bash "$script" --inside "$game" "$PELLORIN_UI_TRACE" "$shots" "$width" "$height"
  )
done
echo "the pictures are in $shots_root"
