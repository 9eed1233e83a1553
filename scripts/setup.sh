#!/usr/bin/env bash
# Installs every Debian package the project needs that is not there yet.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build clang clang-format-14 clang-tidy-14 pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg62-turbo-dev libfreetype-dev
  libvorbis-dev libogg-dev libagg-dev libsdl2-dev libx11-dev libpixman-1-dev
  libclang-rt-14-dev
  xvfb xauth x11-utils xdotool xclip imagemagick openbox zip unzip python3
  fonts-dejavu-core sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
