#!/usr/bin/env bash
# The browser build.
#   scripts/web.sh                  installs what it needs, builds the page into build-web/page
#   scripts/web.sh serve [--lan] [--port N]
#                                   serves build-web/page with Python's http.server on
#                                   127.0.0.1 (--lan: on every address of this machine,
#                                   for a phone on the same network) and prints the address
#   scripts/web.sh bench            the page's download, level 6's busiest frame in headless
#                                   chromium beside the desktop's window, the time to the title;
#                                   and both on a phone's screen with the CPU slowed four times,
#                                   the title on a first visit and from the service worker's cache
#   scripts/web.sh test-setup       the page, the desktop program and the npm modules that
#                                   scripts/test-web.sh needs
# The pictures and sounds come from the native asset generator, built and run
# first in build-web/native (with the desktop's compiler and libraries), where
# the browser tests and the benchmark also build the desktop programs they
# compare the page with. scripts/test-web.sh runs the browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-web
page_dir=$build_dir/page
# Debian installs node's modules here; emcc finds acorn only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

install_web_packages() {
  local packages=(emscripten node-acorn libstb-dev fonts-dejavu-core python3 chromium fonts-liberation)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# As many as the cores, at most 8: other builds share the machine.
jobs() {
  local cores
  cores=$(nproc)
  echo $((cores <= 8 ? cores : 8))
}

build() {
  bash scripts/setup.sh
  install_web_packages
  echo "web: generating the assets with the native asset generator"
  cmake -S . -B "$build_dir/native" -DCMAKE_BUILD_TYPE=Release -DCB_WERROR="${CB_WERROR:-OFF}" >/dev/null
  cmake --build "$build_dir/native" -j"$(jobs)" --target assets
  echo "web: building with emscripten"
  emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCB_WERROR="${CB_WERROR:-OFF}" -DCB_WEB_ASSETS="$PWD/$build_dir/native/assets" >/dev/null
  cmake --build "$build_dir" -j"$(jobs)"
  echo "web: the page is in $page_dir; scripts/web.sh serve shows it"
}

serve() {
  local bind=127.0.0.1 port=8480
  while [ $# -gt 0 ]; do
    case "$1" in
      --lan) bind=0.0.0.0 ;;
      --port) port=$2; shift ;;
      *) echo "web: unknown option $1 (serve takes --lan and --port N)" >&2; exit 2 ;;
    esac
    shift
  done
  if [ ! -f "$page_dir/index.html" ]; then
    echo "web: no page in $page_dir yet; run scripts/web.sh first" >&2
    exit 1
  fi
  if [ "$bind" = 0.0.0.0 ]; then
    local address
    for address in $(hostname -I 2>/dev/null); do
      echo "web: serving on http://$address:$port/ (open it on a phone on the same network)"
    done
  fi
  echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$bind" --directory "$page_dir"
}

# What the browser tests and the benchmark need beside the page: the desktop
# program they compare it with, and their modules from npm as the lock file
# has them (puppeteer-core drives the system's chromium; it never downloads
# a browser).
test_setup() {
  build
  cmake --build "$build_dir/native" -j"$(jobs)" --target cloudbreaker
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
}

# The desktop's frame_costs finds level 6's busiest frame and times its
# window there (under a virtual display, without waiting for the display's
# refresh, as the page's frames are timed); the page is then timed at the
# same frames.
bench() {
  test_setup
  cmake --build "$build_dir/native" -j"$(jobs)" --target frame_costs
  local costs
  costs=$(SDL_RENDER_VSYNC=0 xvfb-run -a "$build_dir/native/bench/frame_costs" 6)
  echo "desktop (build-web/native/bench/frame_costs 6):"
  echo "$costs" | grep -E '^(peak|drawing|window)' | sed 's/^/  /'
  local peak
  peak=$(echo "$costs" | sed -n 's/^peak: frame \([0-9]*\).*/\1/p')
  node tests/web/bench.mjs "$page_dir" "$peak"
}

case "${1:-build}" in
  build) build ;;
  serve) shift; serve "$@" ;;
  bench) bench ;;
  test-setup) test_setup ;;
  *) echo "usage: scripts/web.sh [serve [--lan] [--port N] | bench | test-setup]" >&2; exit 2 ;;
esac
