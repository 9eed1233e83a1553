#!/usr/bin/env bash
# The level editor's tools tried in a real window on an X server of their
# own, on a copy of the program's folder with a copied "Data" (the tool
# writes a sheet into it) and user folders of the run's own:
#  - F6 in the main menu, Return once the page "Editor" takes keys; a click
#    on the first brick of "Standard 01" (sheet "Play/Red"), Escape for its
#    property window; p (the polygon tool), 3 (a third of a turn), p;
#  - "`" opens the "Rounds" dialog, a click on its second row and Return
#    edit round 2 in a new editor; w shows the power-up weights;
#  - Escape (the panel), Escape (the editor), alt+F4 in the main menu ends
#    the program with status 0.
# Afterwards the copy's "Play/Red" sheet holds the turned collision
# polygon. Each step waits for its line of the interface trace; a picture
# per step goes to SHOTS, to look at.
# Usage: editor_tools_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS TURNED_POLYGON
set -euo pipefail
# Its pictures' folder is shared with the level editor's check.
shot_prefix=editor-tools-
# The editor changes the round and sheet of a data folder of the designer's
# own: the copy leaves the game's mark out.
# shellcheck disable=SC2034 # read by real_window.sh
designer_copy=1

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  start_inside "$@"
  open_level_editor

  # The centre of the first brick; its property window is titled by the round's file.
  point 31 87
  xdotool click 1
  await_prefix "Window: Standard 01" 1 10 brick-selected
  key Escape
  key p
  key 3
  shot polygon-turned
  key p
  key grave
  await "Window: Rounds" 1 20 rounds
  point 200 164
  xdotool click 1
  key Return
  await "Window: Brick Tool Palette" 2 20 round-2
  key w
  await "Window: Power Up Weights" 1 20 power-up-weights
  key Escape
  key Escape
  alt_f4_in_main_menu 2
  echo "the polygon tool, the round list and the weights panel used; alt+F4 ended the program"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"; turned="$5"
source "$(dirname "$0")/../support/real_window.sh"
play_self_on_own_server "$host" "$library" "$data" "$shots"

sheet="$game/Data/Resources/Brick Style Sheets/Play/Red.BrickStyleSheet"
grep 'Collision Poly' "$sheet" | tr -d '\r\t' | diff -u "$turned" - ||
  { echo "FAIL: the sheet's \"Collision Poly\" is not the one turned a third of a turn"; exit 1; }
echo "the sheet holds the turned polygon; the pictures are in $shots (${shot_prefix}*.png)"
