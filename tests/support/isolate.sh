# shellcheck shell=bash
# Sourced by the test scripts that start the program or the play driver:
# HOME, the XDG folders the platform layer reads and TMPDIR point into a
# folder of the script's own, removed when the script ends. The run then
# leaves the user's files alone and neither meets nor disturbs a copy of
# the game running beside it, whose single-instance lock and user's store
# live in those folders.
#   source "$(dirname "$0")/../support/isolate.sh"
# Afterwards "$isolated" is that folder and mktemp makes its folders inside
# it; isolate_at_exit COMMAND adds a step to the clean-up, run before the
# folder goes.

# Makes a set of user folders under ROOT and points this shell at them.
user_folders() {
  local root="$1"
  mkdir -p "$root"/home "$root"/config "$root"/machine "$root"/data "$root"/cache "$root"/state \
    "$root"/runtime "$root"/tmp
  # Programs refuse a runtime folder that others may read.
  chmod 700 "$root/runtime"
  export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CONFIG_DIRS="$root/machine" \
    XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" XDG_STATE_HOME="$root/state" \
    XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
}

# Makes DEST the program's "Data" folder: a folder of its own holding links
# to each entry of DATA, so the game reads the built data while what it
# writes there (its picture cache) stays in DEST and out of the build.
link_game_data() {
  local data dest="$2" entry
  data="$(cd "$1" && pwd)"
  mkdir -p "$dest"
  for entry in "$data"/* "$data"/.[!.]*; do
    # The data's own picture cache (a game run there made it) is left out.
    [ -e "$entry" ] && [ "$(basename "$entry")" != "Cache" ] && ln -s "$entry" "$dest/"
  done
  return 0
}

# Makes DEST a copy of DATA without the data tools' mark ("Game Data.txt"):
# a data folder of a designer's own, whose rounds and sheets the level
# editor changes, as it never changes the game's.
copy_designer_data() {
  cp -a "$1" "$2"
  rm -f "$2/Game Data.txt"
}

isolate_exit_steps=()
isolate_at_exit() {
  isolate_exit_steps+=("$1")
}
isolate_end() {
  local step
  for step in "${isolate_exit_steps[@]}"; do
    eval "$step" || true
  done
  rm -rf "$isolated"
}

isolated="$(mktemp -d -t pellorin-script.XXXXXX)"
trap isolate_end EXIT
# A signal ends the script through its exit, so the clean-up runs then too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
user_folders "$isolated"
