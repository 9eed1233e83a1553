#!/usr/bin/env bash
# Installs what is missing, builds (which makes the data folder "Data" beside
# the program), and starts the game on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build/release/host"
exec "$root/build/release/host/pellorin" "$@"
