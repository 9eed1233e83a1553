#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh DIR [cmake options...] [-- targets...]
# (without targets, every target).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
targets=()
if [ $# -gt 0 ]; then shift; targets=(--target "$@"); fi
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
