#!/usr/bin/env bash
# Several copies of the game started at once on a fresh data folder, each
# flying one level with the pilot, round after round. No copy may hang or
# fail, no file may be torn, set aside or left half made, the data files'
# copies must be the shipped ones, and the saved gold and best scores must
# be those of the copies that saved, as if they had played one after
# another; a copy that does not save says so. Prints the figures of all
# rounds, so that it also measures a build that fails them.
# A copy that has not ended after TIMEOUT seconds counts as hung.
#   copies_at_once.sh EXE WORK [ROUNDS] [COPIES] [TIMEOUT]
set -euo pipefail
exe=$1 work=$2 rounds=${3:-5} copies=${4:-6} limit=${5:-120}
assets=$(cd "$(dirname "$exe")" && pwd)/assets

rm -rf "$work"
mkdir -p "$work"
cd "$work"

starts=0 hung=0 failed=0 unsaved=0 gold_all=0 gold_expected=0 gold_found=0
scores_lost=0 torn=0 broken=0 bad_copies=0 leftovers=0 save_failures=0

# The integer value of a key in a settings file, empty when it is not there.
value() {
  sed -n "s/.*key=\"$2\" type=\"int\" value=\"\(-\{0,1\}[0-9]*\)\".*/\1/p" "$1" | head -n 1
}
# A file the store wrote ends with its one closing tag.
whole() {
  [ "$(grep -c '</settings>' "$1")" -eq 1 ] && [ "$(tail -n 1 "$1")" = "</settings>" ]
}

for round in $(seq "$rounds"); do
  dir=round$round
  mkdir -p "$dir/data"
  pids=()
  for copy in $(seq "$copies"); do
    level=$(((copy - 1) % 6 + 1))
    timeout "$limit" "$exe" --headless --autoplay --level "$level" --data-dir "$dir/data" > "$dir/copy$copy.log" 2>&1 &
    pids+=($!)
  done
  declare -A best=()
  for copy in $(seq "$copies"); do
    status=0
    wait "${pids[copy - 1]}" || status=$?
    starts=$((starts + 1))
    log=$dir/copy$copy.log
    level=$(((copy - 1) % 6 + 1))
    if [ "$status" -eq 124 ]; then
      hung=$((hung + 1))
      continue
    elif [ "$status" -ne 0 ]; then
      failed=$((failed + 1))
      continue
    fi
    summary=$(grep '^autoplay level=' "$log" || true)
    gained=$(sed -n 's/.* gold_gained=\([0-9]*\).*/\1/p' <<< "$summary")
    score=$(sed -n 's/.* score=\([0-9]*\).*/\1/p' <<< "$summary")
    gold_all=$((gold_all + ${gained:-0}))
    if grep -q 'progress will not be saved' "$log"; then
      unsaved=$((unsaved + 1))
      continue
    fi
    gold_expected=$((gold_expected + ${gained:-0}))
    [ "${score:-0}" -gt "${best[$level]:-0}" ] && best[$level]=$score
  done
  save_failures=$((save_failures + $(cat "$dir"/copy*.log | grep -cE 'could not save|cannot write' || true)))
  settings=$dir/data/settings.xml
  for file in "$settings" "$settings.bak"; do
    [ ! -e "$file" ] || whole "$file" || torn=$((torn + 1))
  done
  found=0
  [ ! -e "$settings" ] || found=$(value "$settings" current_Gold)
  gold_found=$((gold_found + ${found:-0}))
  for level in "${!best[@]}"; do
    [ -e "$settings" ] && [ "$(value "$settings" "maxScores$((level - 1))")" = "${best[$level]}" ] ||
      scores_lost=$((scores_lost + 1))
  done
  unset best
  broken=$((broken + $(find "$dir/data" -name '*.broken-*' | wc -l)))
  leftovers=$((leftovers + $(find "$dir/data" -name '*.tmp*' | wc -l)))
  for file in level.xml string.xml; do
    cmp -s "$dir/data/$file" "$assets/$file" || bad_copies=$((bad_copies + 1))
  done
done

echo "copies_at_once: $rounds rounds of $copies copies at once ($starts starts)"
echo "  hung: $hung, failed: $failed, said they would not save: $unsaved"
echo "  gold of all copies: $gold_all; of the copies that saved: $gold_expected; in the files: $gold_found"
echo "  best scores lost: $scores_lost; settings files torn: $torn; set aside (broken-N): $broken"
echo "  unfinished saves left: $leftovers; data copies not the shipped file: $bad_copies"
echo "  \"could not save\" or \"cannot write\" lines: $save_failures"
[ "$hung" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$gold_found" -eq "$gold_expected" ] && [ "$scores_lost" -eq 0 ] &&
  [ "$torn" -eq 0 ] && [ "$broken" -eq 0 ] && [ "$leftovers" -eq 0 ] && [ "$bad_copies" -eq 0 ] &&
  [ "$save_failures" -eq 0 ] || { echo "copies_at_once: FAULTS FOUND" >&2; exit 1; }
