#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Safe to run any number of times: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev
  libcairo2-dev libvorbis-dev libogg-dev libjpeg-dev libpng-dev
  fonts-dejavu-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth xdotool
  desktop-file-utils groff-base
  libxml2-utils
  libstb-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is already installed"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
