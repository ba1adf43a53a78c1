#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. It installs only what the
# game needs and builds only the game, its assets and its manual page (for
# the install), quietly: one line, and the build's errors if it fails.
# Without a display it says how to run the game headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh game
build_dir=${BUILD_DIR:-build}
log=$build_dir/play-build.log
mkdir -p "$build_dir"
echo "play: building the game in $build_dir/"
# A build folder of its own leaves out the tests; one that scripts/test.sh
# made keeps them.
configure=()
[ -f "$build_dir/CMakeCache.txt" ] || configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCB_TESTS=OFF)
if ! { cmake -S . -B "$build_dir" "${configure[@]}" &&
       cmake --build "$build_dir" -j"$(nproc)" --target cloudbreaker assets manpage; } > "$log" 2>&1; then
  grep -E -A4 'error|Error' "$log" | head -n 60 || tail -n 40 "$log"
  echo "play: the build failed; all of its output is in $log" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/cloudbreaker" "$@"
fi
cat <<MSG
No display was found, so the window cannot open. The game is built; run it
headless instead, for example:
  $build_dir/cloudbreaker --headless --frames 600 --dump-at 600 --dump-to state.json
  $build_dir/cloudbreaker --headless --script tests/scenarios/screens_menu_buttons.txt
or start a virtual display (Debian's xvfb) and play there:
  xvfb-run -s "-screen 0 480x800x24" $build_dir/cloudbreaker
MSG
