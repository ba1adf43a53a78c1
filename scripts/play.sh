#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Without a display it says
# how to run the game headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/cloudbreaker "$@"
fi
cat <<'MSG'
No display was found, so the window cannot open. The game is built; run it
headless instead, for example:
  build/cloudbreaker --headless --frames 600 --dump-at 600 --dump-to state.json
  build/cloudbreaker --headless --script tests/scenarios/screens_menu_buttons.txt
or start a virtual display and play there:
  xvfb-run -s "-screen 0 480x800x24" build/cloudbreaker
MSG
