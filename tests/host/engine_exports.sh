#!/usr/bin/env bash
# The engine library the host loads exports its entry point, StartGame, and
# nothing else: every other name (the engine's, the standard library's
# templates, the archives linked in) stays inside it, and the play driver is
# the playtest tool's own library.
# Usage: engine_exports.sh NM ENGINE_LIBRARY
set -euo pipefail
nm="$1"; library="$2"

exports="$("$nm" -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort -u)"
if [ "$exports" != "StartGame" ]; then
  echo "$library must export StartGame alone; it exports:" >&2
  if [ -n "$exports" ]; then
    echo "$exports" | head -n 40 | c++filt >&2
    echo "($(echo "$exports" | wc -l) names)" >&2
  fi
  exit 1
fi
