#!/usr/bin/env bash
# A window session driven by xdotool on a virtual display, recorded, then
# replayed headless to the same final state.
#   xvfb-run -a -s "-screen 0 800x1000x24" record_window.sh EXE WORK
set -euo pipefail
exe=$1 work=$2

fail() {
  echo "record_window: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/data"
cd "$work"

# The frame limit only keeps a lost window from running for ever; the
# session ends by a termination signal, which the window takes as its close.
"$exe" --level 1 --seed 5 --data-dir data --record rec.txt --frames 3600 > window.log 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name Cloudbreaker | head -n 1)
[ -n "$window" ] || { kill "$game"; fail "no window came up"; }
xdotool windowfocus --sync "$window"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$size" = 480x800 ] || { kill "$game"; fail "the window is $size, not 480x800"; }
xdotool mousemove --window "$window" 240 500

# The battle takes input about 3 s after it was opened.
sleep 4
xdotool keydown Right
sleep 0.3
xdotool keyup Right
xdotool mousedown 1
xdotool mousemove --window "$window" 200 450
sleep 0.1
xdotool mousemove --window "$window" 160 420
xdotool mouseup 1
xdotool key space
xdotool key Escape
sleep 0.5
kill -TERM "$game"
status=0
wait "$game" || status=$?
cat window.log
[ "$status" -eq 0 ] || fail "the window run ended with status $status"

for line in '^key right down$' '^key right up$' '^down ' '^move ' '^up ' '^key space down$' '^key escape down$' '^background$'; do
  grep -Eq "$line" rec.txt || fail "the recording lacks a line like '$line'"
done

"$exe" --headless --script rec.txt > replay.log 2>&1 || { cat rec.txt replay.log; fail "the replay did not reach the recorded end"; }
