#!/usr/bin/env bash
# The level editor tried as a designer would, in a real window on an X
# server of its own: a copy of the program's folder with a copied "Data"
# (the editor writes into it) and user folders of the run's own, driven with
# the pointer and the keyboard:
#  - F6 in the main menu opens the editor on "Standard 01"; Return once its
#    page "Editor" takes keys;
#  - the palette's blue brick chosen, a right click away from every brick
#    makes one (its property window opens), Escape closes that window; the
#    new brick dragged 60 px right;
#    Escape leaves the editor, saving the round;
#  - F6 again shows the moved brick; Escape; alt+F4 ends the program with
#    status 0.
# Afterwards the copy's "Pellorin Editor.ini" holds the palette's place, and
# the saved round starts with the generated bricks unchanged and the new
# one where it was dropped.
# Each step waits for its line of the interface trace, never for a picture;
# a picture of the screen per step goes to SHOTS, to look at.
# Usage: edit_round_xvfb.sh HOST LIBRARY DATA_FOLDER PLAYTEST SHOTS
set -euo pipefail
# Its pictures' folder is shared with the editor tools' check.
# shellcheck disable=SC2034 # read by real_window.sh
shot_prefix=edit-round-
# The editor changes the round and sheet of a data folder of the designer's
# own: the copy leaves the game's mark out.
# shellcheck disable=SC2034 # read by real_window.sh
designer_copy=1

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  start_inside "$@"
  open_level_editor
  # The palette's blue brick: its first style, the safety bumper, is nearly
  # as wide as the playfield and would not lie wholly on it at 560.
  point 700 392
  xdotool click 1
  # 30 px or more from every brick of the round: a new one centred there.
  point 500 420
  xdotool click 3
  # Its property window, titled by the round's file.
  await_prefix "Window: Standard 01" 1 10 new-brick
  key Escape
  shot property-window-closed
  point 500 420
  xdotool mousedown 1
  point 560 420
  xdotool mouseup 1
  shot brick-moved
  key Escape
  await "State: MainMenu" 2 20 main-menu-again
  key F6
  await "Window: Brick Tool Palette" 2 20 editor-again
  key Escape
  alt_f4_in_main_menu 3
  echo "a brick made, moved and saved in the editor; alt+F4 ended the program"
  exit 0
fi

host="$1"; library="$2"; data="$3"; playtest="$4"; shots="$5"
source "$(dirname "$0")/../support/real_window.sh"
play_self_on_own_server "$host" "$library" "$data" "$shots"

expect_sections "$game/Pellorin Editor.ini" "Brick Tool Palette"

# The sprites of the round as started, generated and edited: the generated
# ones unchanged, one more at 560,420 ("Brick Position" (526, 397) plus the
# sprite's offset).
lists() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PELLORIN_HEADLESS=1 \
    "$playtest" --data "$1" --round-name "Standard 01" --updates 1 --lists 2>/dev/null
}
lists "$data" >"$isolated/generated.txt" || { echo "FAIL: the generated round does not start"; exit 1; }
lists "$game/Data" >"$isolated/edited.txt" || { echo "FAIL: the edited round does not start"; exit 1; }
changes="$(diff "$isolated/generated.txt" "$isolated/edited.txt" | grep '^[<>]' | grep -v '^[<>] list ' || true)"
if ! grep -q '^> .* 560,420 ' <<<"$changes" || [ "$(wc -l <<<"$changes")" -ne 1 ] ||
   ! grep -qxF "list 5: $(($(sed -n 's/^list 5: //p' "$isolated/generated.txt") + 1))" "$isolated/edited.txt"; then
  echo "FAIL: the edited round's sprites differ from the generated ones by more than one brick at 560,420:"
  diff "$isolated/generated.txt" "$isolated/edited.txt" || true
  exit 1
fi
echo "the saved round holds the generated bricks and the new one at 560,420; the pictures are in $shots"
