#!/usr/bin/env bash
# The engine library the host loads exports nothing of the play driver: the
# driver is the playtest tool's own library, linked by the tools, tests and
# benchmarks that run play. No exported name may carry a driver name, nor be
# one that the driver's archive defines.
# Usage: engine_exports.sh NM ENGINE_LIBRARY DRIVER_ARCHIVE
set -euo pipefail
nm="$1"; library="$2"; archive="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$nm" -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort -u > "$work/engine"
# The archive's own definitions: code and data it alone holds (weak and
# vague-linkage copies of inline engine code are not the driver's).
"$nm" -g --defined-only "$archive" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u > "$work/driver"
if [ ! -s "$work/engine" ] || [ ! -s "$work/driver" ]; then
  echo "no symbols read from $library or $archive" >&2
  exit 1
fi

status=0
shared="$(comm -12 "$work/engine" "$work/driver")"
if [ -n "$shared" ]; then
  echo "the engine library defines the play driver's symbols:" >&2
  echo "$shared" | c++filt >&2
  status=1
fi
named="$(c++filt < "$work/engine" | grep -E 'PlayDriver|PlayTestState|Playtest::' || true)"
if [ -n "$named" ]; then
  echo "the engine library exports names of the play driver:" >&2
  echo "$named" >&2
  status=1
fi
exit "$status"
