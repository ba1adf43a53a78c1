#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run any number of
# times: apt-get skips what is already there, and nothing is said then.
#   scripts/setup.sh game   what building and playing the game needs
#   scripts/setup.sh        that, and what the tests, the fuzzers and the
#                           benchmarks need
set -euo pipefail

# Building the game and its assets, and playing it in a window. The asset
# generator draws its texts in DejaVu Sans. The game's texts ask for a
# Chinese face by its Chinese name, which no Linux desktop has, so every
# text the game draws comes out in fontconfig's Chinese sans: the Noto CJK
# font, the face the screens were laid out and checked with (without it
# they fall back to a Latin face of other widths, and a Chinese text in a
# level designer's string.xml to empty boxes). The GLES 2 library lets the
# window draw its sprites in batches where the machine gives a GL context.
game_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev
  libcairo2-dev libvorbis-dev libogg-dev libjpeg-dev zlib1g-dev
  fonts-dejavu-core fonts-noto-cjk
  libgles-dev
)
# The tests (GoogleTest, the PNG reader of the asset checks, the JDK for
# the phone's entry points, a virtual display with a window manager and the
# X tools that drive and measure the window, the install's checkers, the
# browser backend's libraries), the fuzzers (clang), the benchmarks and the
# style checks (clang-format, clang-tidy).
test_packages=(
  git clang libclang-rt-14-dev clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  openjdk-17-jdk-headless
  xvfb xauth xdotool openbox x11-utils
  desktop-file-utils groff-base libxml2-utils
  libstb-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)

case "${1:-all}" in
  game) packages=("${game_packages[@]}") ;;
  all) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  *) echo "setup: say 'game', or nothing for everything" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
