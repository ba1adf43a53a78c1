#!/usr/bin/env bash
# Sets up, builds and runs every test: engine, game, host, scenarios, the
# generated assets and the JVM entry points.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
