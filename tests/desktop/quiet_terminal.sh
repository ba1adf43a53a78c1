#!/usr/bin/env bash
# Without --verbose a normal session prints nothing: a first start and the
# next, a battle with a bomb and a pause, headless and in a window (on a
# virtual display, where there is one); without a sound device the window
# says so in one line, and the sound library says nothing of its own.
#   quiet_terminal.sh EXE WORK
set -euo pipefail
exe=$1 work=$2

fail() {
  echo "quiet_terminal: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/data"
cd "$work"

quiet() {
  local name=$1 status=0
  shift
  "$@" > "$name.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$name.log"; fail "$name: status $status"; }
  [ ! -s "$name.log" ] || { cat "$name.log"; fail "$name printed something"; }
}

quiet first-start "$exe" --headless --frames 600 --dump-at 600 --dump-to state.json --data-dir data
quiet next-start "$exe" --headless --frames 600 --data-dir data
cat > battle.txt <<'SCRIPT'
level 1
wait 200
key space down
key space up
wait 30
back
wait 30
SCRIPT
quiet battle "$exe" --headless --script battle.txt --data-dir data

command -v xvfb-run > /dev/null || { echo "quiet_terminal: no xvfb-run, the window was not tried"; exit 0; }
# Under the leak checker the display's own libraries report blocks they
# keep for the process; the headless runs above check the game's.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
quiet window xvfb-run -a env SDL_AUDIODRIVER=dummy "$exe" --level 1 --frames 300 --data-dir data
# A sound device that is nowhere: the library's complaints stay in the log.
xvfb-run -a env SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 "$exe" --frames 30 --data-dir data > silent.log 2>&1 ||
  fail "the window without sound ended with status $?"
[ "$(wc -l < silent.log)" -eq 1 ] && grep -q '^WARNING audio: .*; the game stays silent$' silent.log ||
  { cat silent.log; fail "without a sound device the window did not say so in one line"; }
