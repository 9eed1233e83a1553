#!/usr/bin/env bash
# Fails when a C or C++ source of the repository is not in .clang-format's
# layout, as clang-format 14 writes it (the version CONTRIBUTING names), and
# lists those files. The fix: clang-format-14 -i <files>.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format is missing (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c'; }
else
  list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f -print0; }
fi
unformatted="$(list | xargs -0 -r -P "$(nproc)" -n 64 "$format" --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$unformatted" ]; then
  echo "check_format: not in .clang-format's layout (fix: $format -i <file>):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "check_format: every C/C++ source is formatted"
