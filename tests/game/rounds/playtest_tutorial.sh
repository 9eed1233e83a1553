#!/bin/bash
# The tutorial through the playtest tool: the editor's page asked for by
# name opens once, a second request shows nothing (the guest has seen it),
# a forced one opens it again; each waits for a key. The guest's history in
# the saved statistics names the page once.
# Usage: playtest_tutorial.sh PLAYTEST STATS_PROBE SCRIPT
set -euo pipefail
playtest="$1"
probe="$2"
script="$3"
source "$(dirname "$0")/../../support/isolate.sh"
work="$(mktemp -d)"

"$playtest" --work "$work" --menu --script "$script" --updates 500 --json 2>/dev/null > "$work/run.json"
if ! grep -q '"tutorial_pages": \["Editor", "Editor"\]' "$work/run.json"; then
    echo "expected the editor's page twice:" >&2
    cat "$work/run.json" >&2
    exit 1
fi
"$probe" --data "$work/Data" --dump "$work/Stats.dat" > "$work/stats.txt"
history="$(awk '/^  Player [0-9]+ "Anonymous Guest"/ { on = 1; next } /^  Player / { on = 0 } on && /Tutorial History:/' "$work/stats.txt")"
if [ "$history" != "    Tutorial History: Editor" ]; then
    echo "expected the guest's history to name the editor's page once:" >&2
    cat "$work/stats.txt" >&2
    exit 1
fi
echo "the editor's page opened twice and is stored once"
