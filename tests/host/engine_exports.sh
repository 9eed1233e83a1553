#!/usr/bin/env bash
# The engine library the host loads exports its entry point, StartGame, and
# nothing else: every other name (the engine's, the standard library's
# templates, the archives linked in) stays inside it, and the play driver is
# the playtest tool's own library. Nor does it hold, even hidden, any of the
# functions the seam headers (<folder>/TestSeams.h) declare for tests, tools
# and benchmarks: its link drops what no product path calls.
# Usage: engine_exports.sh NM ENGINE_LIBRARY SOURCE_ROOT
set -euo pipefail
nm="$1"; library="$2"; root="$3"

exports="$("$nm" -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort -u)"
if [ "$exports" != "StartGame" ]; then
  echo "$library must export StartGame alone; it exports:" >&2
  if [ -n "$exports" ]; then
    echo "$exports" | head -n 40 | c++filt >&2
    echo "($(echo "$exports" | wc -l) names)" >&2
  fi
  exit 1
fi

python3 "$(dirname "$0")/seam_names.py" --self-test >/dev/null
python3 "$(dirname "$0")/seam_names.py" --listed "$root"
# A call the compiler inlined leaves no name behind: layers.IncludeOrder
# (scripts/check_layers.py) reads the engine's sources as compiled for one.
seams="$(python3 "$(dirname "$0")/seam_names.py" "$root")"
# Every defined name, demangled, without its address and kind.
defined="$("$nm" -C --defined-only "$library" | sed -E 's/^[0-9a-fA-F]* *[A-Za-z] //')"
# One pass over the library's names for all seams; then which seams matched.
alternatives="$(paste -sd'|' <<<"$seams")"
found="$(grep -oE "^(.*[ :])?(${alternatives})\(" <<<"$defined" || true)"
shipped=""
while read -r name; do
  if grep -qE "(^|[ :])${name}\(\$" <<<"$found"; then
    shipped+="$name"$'\n'
  fi
done <<<"$seams"
if [ -n "$shipped" ]; then
  echo "$library holds seam functions (for tests, tools and benchmarks only):" >&2
  printf '%s' "$shipped" >&2
  exit 1
fi
echo "StartGame alone exported; none of the $(wc -l <<<"$seams") seam functions shipped"
