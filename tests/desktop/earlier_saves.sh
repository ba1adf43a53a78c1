#!/usr/bin/env bash
# The saves of an earlier version, in ~/.local/share/cloudbreaker/
# cloudbreaker/, with real processes: while a copy runs there, a start
# plays them without saving and moves nothing; once it has ended, a start
# moves them up into ~/.local/share/cloudbreaker/, quietly, and plays them.
#   earlier_saves.sh EXE WORK
set -euo pipefail
exe=$1 work=$2

fail() {
  echo "earlier_saves: $*" >&2
  [ -z "${first:-}" ] || kill -KILL "$first" 2>/dev/null || true
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cd "$work"
export HOME=$work/home
unset XDG_DATA_HOME
saves=$HOME/.local/share/cloudbreaker
earlier=$saves/cloudbreaker

gold() {
  grep -q '"current_Gold": 500' "$1" || fail "$1 does not hold the 500 gold of the earlier saves"
}

# Saves as a run leaves them: 500 gold and the copies of the data files.
printf 'setting current_Gold 500\nwait 1\n' > gold.txt
"$exe" --headless --script gold.txt --data-dir made > made.log 2>&1 || { cat made.log; fail "cannot make the saves"; }
mkdir -p "$saves"
cp -r made "$earlier"

# A copy that saves in the earlier folder, as an earlier version would.
"$exe" --headless --data-dir "$earlier" --frames 1000000000 > first.log 2>&1 &
first=$!
for _ in $(seq 300); do
  [ "$(cat "$earlier/cloudbreaker.lock" 2>/dev/null)" = "$first" ] && break
  sleep 0.1
done
"$exe" --headless --frames 1 --dump-at 1 --dump-to in-use.json > in-use.log 2>&1 || { cat in-use.log; fail "the start beside a running copy failed"; }
grep -q "^WARNING host: the data folder $earlier/ is in use by another copy of the game (process $first); progress will not be saved$" in-use.log ||
  { cat in-use.log; fail "the start beside a running copy did not say it plays without saving"; }
gold in-use.json
[ -f "$earlier/settings.xml" ] && [ ! -e "$saves/settings.xml" ] || fail "saves moved while a copy held them"
kill -TERM "$first"
wait "$first" || fail "the copy in the earlier folder ended with status $?"
first=
cp -r "$earlier" before

"$exe" --headless --frames 1 --dump-at 1 --dump-to moved.json > moved.log 2>&1 || { cat moved.log; fail "the start that moves the saves failed"; }
[ ! -s moved.log ] || { cat moved.log; fail "the start that moves the saves printed something"; }
[ ! -e "$earlier" ] || fail "the earlier folder is still there: $(ls -A "$earlier")"
for file in before/*; do
  name=${file#before/}
  [ "$name" = cloudbreaker.lock ] && continue
  cmp -s "$file" "$saves/$name" || fail "$name did not move whole"
done
gold moved.json

# Saves of its own in the new folder: an earlier folder made again is left alone.
cp -r before "$earlier"
"$exe" --headless --frames 1 > kept.log 2>&1 || fail "the start with both folders failed"
[ -f "$earlier/settings.xml" ] || fail "saves moved over the new folder's own"
echo "earlier_saves: the earlier saves moved up once, never while a copy held them"
