#!/usr/bin/env bash
# A designer's own style sheet made and edited in a real window on an X
# server of its own, over a copy of the game's own data (its mark kept):
# the program's folder holds the set "Own Sheets" (tests/data/editors/
# own-sheets) and the statistics of a play-driver run that chose it. F6 in
# the main menu opens the editor on its first round; a click on the first
# brick (sheet "Play/Red") shows its property window, which leaves the
# editor's keys to the editor: Right nudges the brick, Escape closes the
# window (it hides the polygon), p: the question "Copy Style Sheet" shows; t (this brick), Return in the Save-As dialog
# ("Play" / "Red Copy"); the polygon tool opens on the copy, a drag moves
# its top right point, p ends it; Escape leaves the editor, alt+F4 ends the
# program. Afterwards the copy in "Rounds/Brick Style Sheets/Play" holds
# the moved point, the set names it and holds the nudged brick, and the
# game's data equals the generated data. A picture per step goes to SHOTS.
# Usage: own_sheets_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS PLAYTEST SCRIPTS
set -euo pipefail
shot_prefix=own-sheets-

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  cp -a "$OWN_SHEETS_FOLDER/." "$2/"
  start_inside "$@"
  open_level_editor

  point 31 87
  xdotool click 1
  await "Window: Own Sheets : CBrickNormal" 1 10 brick-selected
  key Right
  key Escape
  key p
  await "Window: Copy Style Sheet" 1 10 copy-question
  key t
  await "Window: Own Style Sheet for This Brick" 1 10 copy-name
  key Return
  sleep 0.7
  point 51 76
  xdotool mousedown 1
  point 56 72
  point 60 70
  xdotool mouseup 1
  shot point-dragged
  key p
  key Escape
  alt_f4_in_main_menu 2
  echo "an own copy of \"Play/Red\" made through p and its point dragged; alt+F4 ended the program"
  exit 0
fi

host="$1"; library="$2"; data="${3%/}"; shots="$4"; playtest="$5"; scripts="$6"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run xdotool import
# The set, and statistics that choose it (a play-driver game of it).
export OWN_SHEETS_FOLDER="$isolated/own"
mkdir -p "$OWN_SHEETS_FOLDER"
cp -a "$scripts/own-sheets/Rounds" "$OWN_SHEETS_FOLDER/"
touch "$OWN_SHEETS_FOLDER/Plain Text Roundsets.txt"
cp -a "$OWN_SHEETS_FOLDER" "$isolated/chosen"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PELLORIN_HEADLESS=1 "$playtest" --roundset "./Rounds/Own Sheets" \
  --round 0 --data "$data" --work "$isolated/chosen" --updates 2 > /dev/null 2>&1
cp "$isolated/chosen/Stats.dat" "$OWN_SHEETS_FOLDER/"
play_copy_on_own_server "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" "$host" "$library" "$data" "$shots"

own="$game/Rounds/Brick Style Sheets/Play/Red Copy.BrickStyleSheet"
[ -f "$own" ] || { echo "FAIL: no own copy $own"; exit 1; }
poly="$(grep 'Collision Poly' "$own" | tr -d '\r\t')"
[ "$poly" != "Collision Poly=-19.75, -11, 19.75, -11, 19.75, 11, -19.75, 11, -19.75, -11" ] ||
  { echo "FAIL: the copy's polygon is the game's: no point moved"; exit 1; }
grep -q 'Style Sheet=./Rounds/Brick Style Sheets/Play/Red Copy' "$game/Rounds/Own Sheets.PellorinUV" ||
  { echo "FAIL: the set does not name the copy"; exit 1; }
grep -q 'Brick Position=-2.250000,64.000000' "$game/Rounds/Own Sheets.PellorinUV" ||
  { echo "FAIL: Right after the click did not nudge the brick"; exit 1; }
changed="$(diff -r -x Cache "$data" "$game/Data" || true)"
[ -z "$changed" ] || { echo "FAIL: the game's data changed:"; echo "$changed"; exit 1; }
echo "the copy holds the moved point ($poly); the game's data as shipped; the pictures are in $shots (${shot_prefix}*.png)"
