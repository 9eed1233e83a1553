#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the project's data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/data"
exec "$root/build/release/host/pellorin" "$@"
