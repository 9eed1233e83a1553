#!/usr/bin/env bash
# Installs what is missing, builds the game alone (the program, its library
# and the data folder "Data" beside it) in the release tree test.sh uses, and
# starts the game on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
source scripts/release-options.sh
bash scripts/build.sh build/release "${RELEASE_OPTIONS[@]}" -- pellorin_host
cd "$root/build/release/host"
exec "$root/build/release/host/pellorin" "$@"
