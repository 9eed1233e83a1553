#!/usr/bin/env bash
# The real program, headless, with "/exit": it runs the whole start-up and
# ends with 0, leaving the module record "Resources/TheGame.modinfo" (whose
# build and version start-up changes in memory only) as it was. A copy of its
# folder whose "Data" lacks a required item ends with 255 and the "Fatal Not
# Found Error" report. A screen size in the settings file that cannot be
# shown starts in the default size with one report, the file keeping its
# other settings; a damaged splash picture, or one larger than the pixel
# limit, is named and the start goes on, the file left as it was; a cache
# save's leftover of a process that is gone is removed; a cache entry that
# does not read is built again from its picture. User folders of its own: a copy of the game
# running beside it does not stop it.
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
settings="$work/whole/Pellorin Umbervaults.CFG"
for size in "99999 -5" "abc 0"; do
  read -r width height <<<"$size"
  printf '[Options]\nScreen Width=%s\nScreen Height=%s\nScreen Brightness=1.25\n' "$width" "$height" >"$settings"
  status="$(run "$work/whole")"
  [ "$status" -eq 0 ] || { echo "FAIL: screen size $size: /exit ended with $status: $(cat "$work/whole/stderr")"; exit 1; }
  [ "$(grep -c "Screen Size Reset|.*Pellorin Umbervaults.CFG" "$work/whole/stderr")" -eq 1 ] ||
    { echo "FAIL: screen size $size: not one report: $(cat "$work/whole/stderr")"; exit 1; }
  grep -qx "Screen Width=800" "$settings" && grep -qx "Screen Height=600" "$settings" &&
    grep -qx "Screen Brightness=1.25" "$settings" || { echo "FAIL: screen size $size: $(cat "$settings")"; exit 1; }
  status="$(run "$work/whole")"
  [ "$status" -eq 0 ] && ! grep -q "Screen Size Reset" "$work/whole/stderr" ||
    { echo "FAIL: screen size $size: the next start: $status $(cat "$work/whole/stderr")"; exit 1; }
  echo "screen size $size: the default size, reported once"
done
rm "$work/whole/Data/Resources"
cp -r "$data/Resources" "$work/whole/Data/Resources"
splash="$work/whole/Data/Resources/Splash.TGA"
head -c 5000 /dev/urandom >"$splash"
damaged="$(sha256sum "$splash" | cut -d' ' -f1)"
status="$(run "$work/whole")"
[ "$status" -eq 0 ] || { echo "FAIL: a damaged Splash.TGA: /exit ended with $status: $(cat "$work/whole/stderr")"; exit 1; }
grep -q "Damaged Picture|.*Splash.TGA" "$work/whole/stderr" ||
  { echo "FAIL: a damaged Splash.TGA is not named: $(cat "$work/whole/stderr")"; exit 1; }
[ "$(sha256sum "$splash" | cut -d' ' -f1)" = "$damaged" ] || { echo "FAIL: the damaged Splash.TGA was rewritten"; exit 1; }
echo "a damaged Splash.TGA: named, and the start goes on"
# Saves killed part way, in every folder the game saves into: the temporary
# file of a process that is gone (no pid reaches 999999999) goes at start, a
# running one's (pid 1) stays.
mkdir -p "$work/whole/Data/Cache/Resources" "$work/whole/Rounds"
gone=("$work/whole/Data/Cache/Resources/Splash.Frame.tmp-999999999-0"
  "$work/whole/Pellorin Umbervaults.CFG.tmp-999999999-1"
  "$work/whole/TestDestinationReadibility.txt.tmp-999999999-0"
  "$work/whole/Rounds/My.PellorinUV.tmp-999999999-2")
running="$work/whole/Data/Cache/Resources/Splash.Frame.tmp-1-0"
for file in "${gone[@]}" "$running"; do echo "half a save" >"$file"; done
status="$(run "$work/whole")"
[ "$status" -eq 0 ] && [ -e "$running" ] ||
  { echo "FAIL: save leftovers: $status, the running process's is gone"; exit 1; }
for file in "${gone[@]}"; do
  [ ! -e "$file" ] || { echo "FAIL: save leftovers: $file stayed"; exit 1; }
done
rm "$running"
echo "the save leftovers of a gone process are removed at start, in every folder the game saves into"
# A whole run-length Splash.TGA declaring 4096 x 4096 pixels (655 KB, each
# packet of 5 bytes standing for 128 pixels) is beyond the pixel limit:
# refused from its header, named with its size, and the start goes on.
cp "$(dirname "$0")/../data/fuzz/tga/bad-rle-beyond-pixel-limit.tga" "$splash"
status="$(run "$work/whole")"
[ "$status" -eq 0 ] && grep -q "Damaged Picture|.*Splash.TGA\" of 4096 x 4096 pixels is larger" "$work/whole/stderr" ||
  { echo "FAIL: a 4096 x 4096 Splash.TGA: $status $(cat "$work/whole/stderr")"; exit 1; }
echo "a 4096 x 4096 run-length Splash.TGA: refused by its size, and the start goes on"
# The splash's cache entries made by a start, each replaced by one that does
# not read (a plane larger than any the game writes): the next start builds
# them again from the picture and goes on, and so does the one after.
cp "$data/Resources/Splash.TGA" "$splash"
status="$(run "$work/whole")"
[ "$status" -eq 0 ] || { echo "FAIL: the start after the splash came back: $status"; exit 1; }
mapfile -t entries < <(find "$work/whole/Data/Cache" -iname 'Splash.*' ! -name '*.tmp-*' -type f)
[ "${#entries[@]}" -ge 1 ] || { echo "FAIL: no cache entry of the splash"; exit 1; }
for entry in "${entries[@]}"; do
  printf '\x35\x20\0\0\0\0\x20\x03\x58\x02\0\0\x02\0\0\0\xff\xff\xff\x7f' >"$entry"
  head -c 300 /dev/zero >>"$entry"
done
bad="$(cat "${entries[@]}" | sha256sum)"
for start in 1 2; do
  status="$(run "$work/whole")"
  [ "$status" -eq 0 ] && ! grep -q "Fatal" "$work/whole/stderr" ||
    { echo "FAIL: start $start after the damaged cache entries: $status $(cat "$work/whole/stderr")"; exit 1; }
done
[ "$(cat "${entries[@]}" 2>/dev/null | sha256sum)" != "$bad" ] || { echo "FAIL: the cache entries were not rebuilt"; exit 1; }
echo "cache entries that do not read: rebuilt from the picture, and every start goes on"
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
# Without its data folder the program says where it looked for it.
rm -rf "$work/lacking"
mkdir "$work/lacking"
cp "$host" "$library" "$work/lacking/"
status="$(run "$work/lacking")"
[ "$status" -eq 255 ] && grep -qF "Data Folder Missing|The game's data folder \"$(cd "$work/lacking" && pwd -P)/Data\" does not exist" "$work/lacking/stderr" ||
  { echo "FAIL: without a data folder: $status $(cat "$work/lacking/stderr")"; exit 1; }
echo "without a data folder: 255 and a report naming the folder"
echo "/exit ends with 0 after the whole start-up and leaves the module record as it was"
