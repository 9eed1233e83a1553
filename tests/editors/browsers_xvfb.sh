#!/usr/bin/env bash
# The level editor's asset browsers tried in a real window on an X server
# of its own, with a copy of the program's folder (its "Pellorin
# Editor.ini" is the copy's) and user folders of the run's own:
#  - F6 in the main menu opens the editor; Return once its page "Editor"
#    takes keys;
#  - "b" opens the image browser: a picture after 3 s of loading
#    thumbnails; Escape;
#  - "l" opens the list browser, "a" the asset dependency browser: a
#    picture of each; Escape;
#  - Escape leaves the editor; alt+F4 in the main menu ends the program
#    with status 0.
# Afterwards the settings file holds the three browsers' sections. Each
# step waits for its line of the interface trace; the pictures go to SHOTS,
# to look at.
# Usage: browsers_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail
# Its pictures' folder is shared with the level editor's other checks.
# shellcheck disable=SC2034 # read by real_window.sh
shot_prefix=browsers-

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  start_inside "$@"
  open_level_editor
  key b
  await "Window: Image Browser" 1 20 image-browser-opened
  sleep 3
  shot image-browser-loaded
  key Escape
  key l
  await "Window: List Browser" 1 20 list-browser
  key Escape
  key a
  await "Window: Asset Dependency Browser" 1 20 dependency-browser
  key Escape
  shot browsers-closed
  key Escape
  alt_f4_in_main_menu 2
  echo "the three browsers opened and closed in the editor; alt+F4 ended the program"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"
source "$(dirname "$0")/../support/real_window.sh"
play_self_on_own_server "$host" "$library" "$data" "$shots"

expect_sections "$game/Pellorin Editor.ini" "Image Browser" "List Browser" "Asset Dependency Browser"
echo "the settings hold the three browsers' sections; the pictures are in $shots"
