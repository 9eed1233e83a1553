#!/usr/bin/env bash
# The real program, headless, with "/exit": it runs the whole start-up and
# ends with 0, leaving the module record "Resources/TheGame.modinfo" (whose
# build and version start-up changes in memory only) as it was. A copy of its
# folder whose "Data" lacks a required item ends with 255 and the "Fatal Not
# Found Error" report. User folders of its own: a copy of the game running
# beside it does not stop it.
# Usage: exit_after_startup.sh HOST LIBRARY DATA_FOLDER REQUIRED_ITEM_FILE...
set -euo pipefail
host="$1"; library="$2"; data="$3"; shift 3
source "$(dirname "$0")/../support/isolate.sh"
work="$(mktemp -d)"
export PELLORIN_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() { # folder; prints the status, the reports go to folder/stderr
  local status=0
  (cd "$1" && ./pellorin /exit >/dev/null 2>"$1/stderr") || status=$?
  echo "$status"
}
mkdir "$work/whole"
cp "$host" "$library" "$work/whole/"
link_game_data "$data" "$work/whole/Data"
module="$work/whole/Data/Resources/TheGame.modinfo"
before="$(sha256sum "$module" | cut -d' ' -f1)"
status="$(run "$work/whole")"
[ "$status" -eq 0 ] || { echo "FAIL: /exit ended with $status: $(cat "$work/whole/stderr")"; exit 1; }
[ "$(sha256sum "$module" | cut -d' ' -f1)" = "$before" ] || { echo "FAIL: the run changed TheGame.modinfo"; exit 1; }
for required in "$@"; do
  rm -rf "$work/lacking"
  mkdir "$work/lacking"
  cp "$host" "$library" "$work/lacking/"
  cp -r "$data" "$work/lacking/Data"
  [ -f "$work/lacking/Data/$required" ] || { echo "FAIL: the data has no \"$required\""; exit 1; }
  rm "$work/lacking/Data/$required"
  status="$(run "$work/lacking")"
  [ "$status" -eq 255 ] || { echo "FAIL: without \"$required\" /exit ended with $status"; exit 1; }
  grep -q "Fatal Not Found Error" "$work/lacking/stderr" ||
    { echo "FAIL: no \"Fatal Not Found Error\": $(cat "$work/lacking/stderr")"; exit 1; }
  echo "without \"$required\": 255 and the report"
done
echo "/exit ends with 0 after the whole start-up and leaves the module record as it was"
