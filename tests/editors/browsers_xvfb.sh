#!/usr/bin/env bash
# The level editor's asset browsers tried in a real window on an X server
# of its own, with a copy of the program's folder (its "Pellorin
# Editor.ini" is the copy's):
#  - F6 in the main menu opens the editor; Return once its page "Editor"
#    takes keys;
#  - "b" opens the image browser: a picture after 3 s of loading
#    thumbnails; Escape;
#  - "l" opens the list browser, "a" the asset dependency browser: a
#    picture of each; Escape;
#  - Escape leaves the editor; alt+F4 in the main menu ends the program
#    with status 0.
# Afterwards the settings file holds the three browsers' sections. Each
# step waits for its line of the interface trace; the pictures go to SHOTS
# under names beginning with "browsers-", to look at.
# Usage: browsers_xvfb.sh HOST LIBRARY DATA_FOLDER SHOTS
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  source "$(dirname "$0")/../support/real_window.sh"
  start_inside "$@"

  enter_level_editor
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
  await "State: MainMenu" 2 20 main-menu-again
  key alt+F4
  end_program "alt+F4"
  echo "the three browsers opened and closed in the editor; alt+F4 ended the program"
  exit 0
fi

host="$1"; library="$2"; data="$3"; shots="$4"
source "$(dirname "$0")/../support/real_window.sh"
need_tools xvfb-run xdotool import
source "$(dirname "$0")/../support/isolate.sh"
play_copy_on_own_server "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" "$host" "$library" "$data" "$shots" \
  browsers-

expect_sections "$game/Pellorin Editor.ini" "Image Browser" "List Browser" "Asset Dependency Browser"
echo "the settings hold the three browsers' sections; the pictures are in $shots"
