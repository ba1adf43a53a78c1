#!/usr/bin/env bash
# A copy of the game holds the data folder (a long headless run, or a
# window on a virtual display) while a second copy buys an upgrade there:
# the second one says in one line that another copy is running and writes
# nothing, and the first one's closing save (on SIGTERM) is whole.
#   second_copy.sh EXE WORK BUY_SCRIPT [window]
set -euo pipefail
exe=$1 work=$2 buy=$3 mode=${4:-headless}

fail() {
  echo "second_copy: $*" >&2
  [ -z "${first:-}" ] || kill -KILL "$first" 2>/dev/null || true
  exit 1
}

rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
# Job control, so that the first copy gets every signal as a player's would.
set -m

if [ "$mode" = window ]; then
  "$exe" --data-dir data --record first.txt --frames 360000 > first.log 2>&1 &
else
  "$exe" --headless --data-dir data --record first.txt --frames 1000000000 > first.log 2>&1 &
fi
first=$!
# The first copy has launched: it took the folder, then copied the data files.
for _ in $(seq 300); do
  [ -f data/string.xml ] && break
  sleep 0.1
done
[ -f data/string.xml ] || fail "the first copy never launched"
# Every name in the folder (the folder itself too) with its size, its time
# of change and its bytes.
snapshot() {
  find data -printf '%p %s %T@\n' | sort
  md5sum data/*
}
before=$(snapshot)

"$exe" --headless --script "$buy" --data-dir data > second.log 2>&1 || { cat second.log; fail "the second copy failed"; }
cat second.log
grep -q "WARNING host: the data folder data is in use by another copy of the game (process $first); progress will not be saved" second.log ||
  fail "the second copy did not say that another copy is running"
[ "$(grep -c 'progress will not be saved' second.log)" -eq 1 ] || fail "the second copy said it more than once"
after=$(snapshot)
[ "$before" = "$after" ] || fail "the second copy changed the data folder:
$before
---
$after"

kill -TERM "$first"
status=0
wait "$first" || status=$?
cat first.log
first=
[ "$status" -eq 0 ] || fail "the first copy ended with status $status"
grep -q '^background$' first.txt || fail "the first copy's recording has no closing save"
grep -q 'key="current_Gold" type="int" value="0"' data/settings.xml || fail "the first copy's save is not whole"
grep -q 'key="current_levels0" type="int" value="0"' data/settings.xml || fail "the first copy's save is not whole"
left=$(cd data && ls | grep -Ev '^(cloudbreaker\.lock|level\.xml|settings\.xml|settings\.xml\.bak|string\.xml)$' || true)
[ -z "$left" ] || fail "files left in the data folder: $left"
echo "second_copy: the second copy wrote nothing; the first one saved whole"
