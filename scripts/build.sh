#!/usr/bin/env bash
# Sets up the machine and builds the game, its assets and its tests.
# BUILD_DIR picks the build folder (default: build); CB_SANITIZE=ON builds
# with AddressSanitizer and UndefinedBehaviorSanitizer; CB_WERROR=ON makes
# every compiler warning an error (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCB_SANITIZE="${CB_SANITIZE:-OFF}" -DCB_WERROR="${CB_WERROR:-OFF}" -DCB_TESTS=ON
cmake --build "$build_dir" -j"$(nproc)"
