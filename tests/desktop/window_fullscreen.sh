#!/usr/bin/env bash
# F11 and Alt+Enter take the window to fullscreen and back to the window
# it was; the choice is remembered beside the saves (never among the
# game's saved keys), so the next start opens as it was left; --fullscreen
# starts in it.
#   xvfb-run -s "-screen 0 1366x768x24" window_fullscreen.sh EXE WORK
set -euo pipefail
exe=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
screen_width=1366 screen_height=768

test_name="window_fullscreen"
source "$here/window_manager.sh"

start() {
  SDL_AUDIODRIVER=dummy "$exe" --frames 36000 "$@" > game.log 2>&1 &
  game=$!
  find_window
  xdotool windowactivate --sync "$window"
}

stop() {
  kill -TERM "$game"
  wait "$game" || fail "the game ended with status $?"
  game=
  [ ! -s game.log ] || { cat game.log; fail "the window session printed something"; }
}

# The window can reach its new size a moment before the game has written
# the choice down.
remembered() {
  for _ in $(seq 50); do
    grep -q "fullscreen.*$1" data/desktop.xml 2>/dev/null && break
    sleep 0.1
  done
  grep -q "fullscreen.*$1" data/desktop.xml || fail "desktop.xml does not remember fullscreen $1: $(cat data/desktop.xml)"
  ! grep -q fullscreen data/settings.xml 2>/dev/null || fail "the choice went among the game's saved keys"
}

start --data-dir data
sleep 0.5
read -r _ _ width height < <(client_geometry)
xdotool key F11
wait_for_size "$screen_width" "$screen_height" || fail "F11 did not go fullscreen: $(client_geometry)"
remembered true
xdotool key alt+Return
wait_for_size "$width" "$height" || fail "Alt+Enter did not give the $width x $height window back: $(client_geometry)"
remembered false
xdotool key F11
wait_for_size "$screen_width" "$screen_height" || fail "F11 did not go fullscreen again"
stop

start --data-dir data
wait_for_size "$screen_width" "$screen_height" || fail "the next start did not open fullscreen: $(client_geometry)"
stop

mkdir fresh
start --data-dir fresh --fullscreen
wait_for_size "$screen_width" "$screen_height" || fail "--fullscreen did not start fullscreen: $(client_geometry)"
stop
echo "window_fullscreen: F11 and Alt+Enter toggled, the choice was remembered, --fullscreen started in it"
