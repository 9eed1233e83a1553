#!/usr/bin/env bash
# The program looks for its library in its own folder alone ($ORIGIN): a
# program folder copied elsewhere loads the copy beside it, and one without
# the library does not start on the build tree's.
# Usage: run_path.sh PROGRAM ENGINE_LIBRARY
set -euo pipefail
program="$1"; library="$2"

runpath="$(readelf -d "$program" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')"
if [ "$runpath" != '$ORIGIN' ]; then
  echo "$program: run path is '$runpath', not \$ORIGIN alone" >&2
  exit 1
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/pellorin"
cp "$library" "$folder/libpellorin.so"
found="$(ldd "$folder/pellorin" | awk '$1 == "libpellorin.so" { print $3 }')"
if [ "$found" != "$folder/libpellorin.so" ]; then
  echo "the copied program loads '$found', not the library beside it" >&2
  exit 1
fi
rm "$folder/libpellorin.so"
if ldd "$folder/pellorin" | grep -q 'libpellorin.so => /'; then
  echo "the copied program without its library still finds one: $(ldd "$folder/pellorin" | grep libpellorin)" >&2
  exit 1
fi
