#!/usr/bin/env bash
# A battle in the window pauses on its overlay when the window is
# minimised, and is still paused when the window comes back; the recording
# says so (pause, then background) and replays headless to the paused end.
#   xvfb-run window_focus_pause.sh EXE WORK
set -euo pipefail
exe=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)

test_name="window_focus_pause"
source "$here/window_manager.sh"

SDL_AUDIODRIVER=dummy "$exe" --level 1 --seed 5 --data-dir data --record rec.txt --frames 36000 > game.log 2>&1 &
game=$!
find_window
xdotool windowactivate --sync "$window"
# The battle takes input about 3 s after it was opened.
sleep 4
xdotool windowminimize --sync "$window"
sleep 0.5
xdotool windowactivate --sync "$window"
sleep 0.5
kill -TERM "$game"
wait "$game" || fail "the game ended with status $?"
game=
[ ! -s game.log ] || { cat game.log; fail "the window session printed something"; }
grep -A1 '^pause$' rec.txt | grep -q '^background$' || { cat rec.txt; fail "the recording has no pause before the background"; }

{
  cat rec.txt
  echo "expect count:PauseScene == 1"
  echo "expect find:GameScene.running == false"
} > paused.txt
"$exe" --headless --script paused.txt > replay.log 2>&1 || { cat replay.log; fail "the replay did not end paused"; }
echo "window_focus_pause: the minimised battle came back paused, and its recording replays so"
