#!/usr/bin/env bash
# The browser build.
#   scripts/web.sh                  installs what it needs, builds the page into build-web/page
#   scripts/web.sh smoke            runs the smoke page in Debian's headless chromium
#                                   (puppeteer-core from npm, never a browser of its own)
#   scripts/web.sh serve [--lan] [--port N]
#                                   serves build-web/page with Python's http.server on
#                                   127.0.0.1 (--lan: on every address of this machine,
#                                   for a phone on the same network) and prints the address
# The pictures and sounds come from the native asset generator, built and run
# first in build-web/host (with the desktop's compiler and libraries).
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

build() {
  bash scripts/setup.sh
  install_web_packages
  local jobs
  jobs=$(nproc)
  [ "$jobs" -le 8 ] || jobs=8
  echo "web: generating the assets with the native asset generator"
  cmake -S . -B "$build_dir/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build_dir/host" -j"$jobs" --target assets
  echo "web: building with emscripten"
  emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCB_WEB_ASSETS="$PWD/$build_dir/host/assets" >/dev/null
  cmake --build "$build_dir" -j"$jobs"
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

# The smoke page in headless chromium, served on a free port of 127.0.0.1
# for the run only.
smoke() {
  install_web_packages
  if [ ! -f "$page_dir/cloudbreaker_smoke.js" ]; then
    echo "web: no page in $page_dir yet; run scripts/web.sh first" >&2
    exit 1
  fi
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  # In a process group of its own, so that stopping it stops whatever
  # launcher python3 goes through too.
  setsid python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page_dir" >/dev/null 2>&1 &
  server_pid=$!
  trap 'kill -- "-$server_pid" 2>/dev/null' EXIT
  # The server answers once it is listening.
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  # The digest the desktop's portable maths give (tests/engine/portable_math_test.cpp).
  node tests/web/smoke.mjs "http://127.0.0.1:$port/" "$build_dir/smoke.png" 02e95b860784a069
}

case "${1:-build}" in
  build) build ;;
  smoke) smoke ;;
  serve) shift; serve "$@" ;;
  *) echo "usage: scripts/web.sh [smoke | serve [--lan] [--port N]]" >&2; exit 2 ;;
esac
