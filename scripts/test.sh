#!/usr/bin/env bash
# Sets up, builds and runs every test: engine, game, host, scenarios, the
# generated assets and the JVM entry points; then, except in the sanitizer
# build (the page is built apart from it), the game in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
[ "${CB_SANITIZE:-OFF}" = ON ] || bash scripts/test-web.sh
