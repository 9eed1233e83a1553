#!/bin/bash
# Whether the game's data files are in the engine's own saved form: the play
# driver starts the game on a copy of the generated data folder and reads
# every item of every list (a list saves an item back when the engine would
# write its text otherwise); every file must come out byte-equal.
# With --write SOURCE, the copied files that changed are written back into
# SOURCE (the repository's data/), in the form the engine saved them: the way
# to bring a new or hand-edited data file into saved form. A file the
# manifest makes is reported instead: its maker must write the saved form.
# Usage: data_saved_form.sh PLAYTEST GAME_DATA [--write SOURCE]
#   bash scripts/data_saved_form.sh build/plain/tools/playtest build/plain/host/Data --write data
set -euo pipefail
playtest="$1"
generated="${2%/}"
source_folder=""
if [ "${3:-}" = "--write" ]; then
    source_folder="${4:?--write needs the source folder}"
fi
source "$(dirname "$0")/../tests/support/isolate.sh"
work="$(mktemp -d)"

if ! "$playtest" --menu --data "$generated" --work "$work/W" --load-every-item --updates 1 \
    > /dev/null 2> "$work/errors"; then
    echo "the play driver did not read every item:" >&2
    cat "$work/errors" >&2
    exit 1
fi

changed=()
while IFS= read -r -d '' file; do
    relative="${file#"$generated"/}"
    cmp -s "$file" "$work/W/Data/$relative" || changed+=("$relative")
done < <(find "$generated" -type f -print0 | sort -z)

if [ "${#changed[@]}" -eq 0 ]; then
    echo "every data file is in the engine's saved form"
    exit 0
fi
status=1
if [ -n "$source_folder" ]; then
    status=0
    for relative in "${changed[@]}"; do
        if [ -f "$source_folder/$relative" ]; then
            cp "$work/W/Data/$relative" "$source_folder/$relative"
            echo "written in saved form: $relative"
        else
            echo "made by the manifest, not in saved form: $relative" >&2
            status=1
        fi
    done
else
    echo "not in the engine's saved form (a load and save changes them):" >&2
    for relative in "${changed[@]}"; do
        echo "  $relative" >&2
        { diff "$generated/$relative" "$work/W/Data/$relative" || true; } | head -20 >&2
    done
    echo "bring them into it: bash scripts/data_saved_form.sh PLAYTEST GAME_DATA --write data" >&2
fi
exit "$status"
