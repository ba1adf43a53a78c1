#!/usr/bin/env bash
# On a screen of WIDTH x HEIGHT with a window manager, the window opens
# wholly on the screen, title bar and borders included, in the 3:5 shape,
# and the window manager knows its minimum size; closed as a player closes
# it, it ends with status 0 and has printed nothing.
#   xvfb-run -s "-screen 0 WIDTHxHEIGHTx24" window_on_screen.sh EXE WORK WIDTH HEIGHT
set -euo pipefail
exe=$1 work=$2 screen_width=$3 screen_height=$4
here=$(cd "$(dirname "$0")" && pwd)

test_name="window_on_screen ${screen_width}x$screen_height"
source "$here/window_manager.sh"

# A sound device that plays nowhere, so that the terminal has nothing to say.
SDL_AUDIODRIVER=dummy "$exe" --data-dir data --frames 36000 > game.log 2>&1 &
game=$!
find_window
sleep 0.5
read -r x y width height < <(client_geometry)
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$top" -gt 0 ] || fail "the window manager gave the window no title bar"
echo "window at $x,$y, $width x $height; frame $left $right $top $bottom"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || fail "the frame's top left ($((x - left)),$((y - top))) is off the screen"
[ $((x + width + right)) -le "$screen_width" ] && [ $((y + height + bottom)) -le "$screen_height" ] ||
  fail "the frame's bottom right ($((x + width + right)),$((y + height + bottom))) is off the screen"
[ $((width * 5)) -eq $((height * 3)) ] || fail "the window is $width x $height, not 3:5"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 240 by 400' ||
  fail "the window manager does not know the minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"

# Alt+F4: openbox asks the window to close, as a click on its close button does.
xdotool windowactivate --sync "$window" key alt+F4
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "closing the window ended the game with status $status"
[ ! -s game.log ] || { cat game.log; fail "the window session printed something"; }
