#!/usr/bin/env bash
# The signals that ask a run to stop end it as closing the window does:
# status 0, the closing save made, the recording written; and the
# temporary data folder of a script that sets up saved values is removed,
# at once on those signals, or at the next start when the run was killed
# or aborted.
#   stop_signals.sh EXE WORK LONG_SCRIPT [window]
set -euo pipefail
exe=$1 work=$2 long=$3 mode=${4:-headless}

fail() {
  echo "stop_signals: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cd "$work"
# Job control, so that a run gets SIGINT and SIGQUIT as from a terminal.
set -m

# Waits until a run has launched with its data folder under $1: the
# launch copies the data files there.
launched() {
  for _ in $(seq 300); do
    [ -n "$(find "$1" -name string.xml 2>/dev/null)" ] && return
    sleep 0.1
  done
  fail "the run in $1 never launched"
}

# Starts a long run in the background whose data folder is $1; $run is
# its process. The line that says why a run stopped is an info line, shown
# with --verbose.
start() {
  local data=$1
  shift
  mkdir -p "$data"
  if [ "$mode" = window ]; then
    "$exe" --verbose --data-dir "$data" --frames 360000 "$@" > "$data.log" 2>&1 &
  else
    "$exe" --headless --verbose --data-dir "$data" --frames 1000000000 "$@" > "$data.log" 2>&1 &
  fi
  run=$!
  launched "$data"
}

signals=(TERM HUP INT QUIT)
[ "$mode" = window ] && signals=(HUP TERM)
for signal in "${signals[@]}"; do
  start "$signal" --record "$signal.txt"
  kill -"$signal" "$run"
  status=0
  wait "$run" || status=$?
  [ "$status" -eq 0 ] || { cat "$signal.log"; fail "SIG$signal: status $status"; }
  grep -q "stopped by SIG$signal" "$signal.log" || fail "SIG$signal: no line says why the run stopped"
  grep -q '^background$' "$signal.txt" || fail "SIG$signal: the recording has no closing save"
  grep -q '^expect frame == ' "$signal.txt" || fail "SIG$signal: the recording has no end"
  [ -f "$signal/settings.xml" ] || fail "SIG$signal: the game did not save"
done
# The recording of a stopped run replays to the same end.
"$exe" --headless --script TERM.txt > replay-TERM.log 2>&1 ||
  { cat replay-TERM.log; fail "the recording of a run stopped by SIGTERM does not replay"; }

# A hang-up that was ignored when the game started (nohup) stays ignored.
mkdir -p nohup
(trap '' HUP && exec "$exe" --headless --data-dir nohup --frames 1000000000 > nohup.log 2>&1) &
run=$!
launched nohup
kill -HUP "$run"
sleep 0.5
kill -0 "$run" 2>/dev/null || fail "an ignored SIGHUP stopped the run"
kill -TERM "$run"
wait "$run" || fail "SIGTERM after an ignored SIGHUP: status $?"

[ "$mode" = window ] && { echo "stop_signals: every signal ended the window as its close does"; exit 0; }

# A script that sets up saved values runs in a temporary folder of its own.
mkdir -p tmp
export TMPDIR=$PWD/tmp
replay() {
  "$exe" --headless --script "$long" > "replay-$1.log" 2>&1 &
  run=$!
  launched tmp
}
replay TERM
kill -TERM "$run"
wait "$run" || fail "the replay ended with status $? on SIGTERM"
[ -z "$(ls tmp)" ] || fail "SIGTERM left the temporary folder $(ls tmp)"
for signal in KILL ABRT; do
  replay "$signal"
  kill -"$signal" "$run"
  wait "$run" || true
  left=$(ls tmp)
  [ -n "$left" ] || fail "SIG$signal: no temporary folder to clean up (the test needs one)"
  # A folder is taken for abandoned only once it has rested a minute.
  touch -d '2 minutes ago' "tmp/$left"
  "$exe" --headless --verbose --frames 1 --data-dir next > "next-$signal.log" 2>&1 || fail "the next start failed"
  [ -z "$(ls tmp)" ] || fail "the start after SIG$signal left $(ls tmp)"
  grep -q 'removed 1 temporary data folder left by runs that were killed' "next-$signal.log" ||
    fail "the start after SIG$signal did not say what it removed"
done
echo "stop_signals: every signal ended the run as closing the window does; no temporary folder stayed"
