#!/usr/bin/env bash
# Records a scenario, replays the recording with no other option, then
# replays it with one input moved a frame later, which must fail an expect
# line of the recording's end.
#   record_replay.sh EXE SCRIPT WORK MOVE FAILURE
#   MOVE     an extended regular expression: the last input line of the
#            recording it matches is the one moved
#   FAILURE  an extended regular expression the moved replay must print
set -euo pipefail
exe=$1 script=$2 work=$3 move=$4 failure=$5

fail() {
  echo "record_replay: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/data" "$work/home" "$work/tmp"
cd "$work"

# A designer's edit of the level file in the data folder: the recording must
# carry it, byte for byte.
cp "$(dirname "$exe")/assets/level.xml" data/level.xml
echo "<!-- edited in the data folder -->" >> data/level.xml

"$exe" --headless --script "$script" --data-dir data --record rec.txt > record.log 2>&1 ||
  { cat record.log; fail "the recorded run failed"; }
grep -q '^expect frame == ' rec.txt || fail "the recording has no expect lines"

# With no other option: it must start from the recording's own saved state,
# in a folder of its own that is gone afterwards, and leave the player's
# data folder alone.
XDG_DATA_HOME="$work/home" TMPDIR="$work/tmp" "$exe" --headless --script rec.txt > replay.log 2>&1 ||
  { cat replay.log; fail "the replay did not reach the recorded end"; }
left=$(find home tmp -mindepth 1)
[ -z "$left" ] || fail "the replay left files behind: $left"

# One input moved a frame later: the wait before it grows by one, the wait
# after it (if any) shrinks by one.
awk -v pattern="$move" '
  { line[NR] = $0 }
  /^# What came in/ { inputs = NR }
  inputs && NR > inputs && $0 ~ pattern { target = NR }
  END {
    if (!target) { print "no line matches " pattern > "/dev/stderr"; exit 1 }
    shrunk = 0
    for (i = 1; i <= NR; ++i) {
      if (i == target) print "wait 1"
      if (i > target && !shrunk && line[i] ~ /^wait [0-9]+$/) {
        shrunk = 1
        n = substr(line[i], 6) - 1
        if (n > 0) print "wait " n
        continue
      }
      print line[i]
    }
  }' rec.txt > moved.txt
status=0
"$exe" --headless --script moved.txt --data-dir moved-data > moved.log 2>&1 || status=$?
cat moved.log
[ "$status" -eq 1 ] || fail "the moved replay ended with status $status, not 1"
grep -Eq "$failure" moved.log || fail "the moved replay did not say: $failure"
cmp data/level.xml moved-data/level.xml || fail "the replay's level.xml is not the recorded one"
