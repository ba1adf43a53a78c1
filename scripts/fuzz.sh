#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# (default 30), at most JOBS at a time (default 2). A finding stops with the
# crashing input saved in build-fuzz/findings/<target>/; put it in
# tests/fuzz/regressions/<target>/ once it is fixed. New inputs that reach
# new code are kept in build-fuzz/corpus/<target>/, beside the seeds of
# tests/fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
jobs=${FUZZ_JOBS:-2}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
all_targets=(xml_loader level_file string_file settings_file frame_list script picture_header record_replay launch)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

bash scripts/setup.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCB_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local target=$1
  local work="$build_dir/corpus/$target" findings="$build_dir/findings/$target"
  mkdir -p "$work" "$findings" "$build_dir/logs"
  # The game's own log lines would drown the fuzzer's (stderr is closed for
  # the target; sanitizer reports still come through).
  if "$build_dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=3 -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" "tests/fuzz/corpus/$target" >"$build_dir/logs/$target.log" 2>&1; then
    local runs rate
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build_dir/logs/$target.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build_dir/logs/$target.log")
    echo "fuzz $target: no finding in ${seconds} s, $runs runs, $rate runs/s"
  else
    echo "fuzz $target: FINDING (see $build_dir/logs/$target.log, input in $findings/)"
    tail -n 40 "$build_dir/logs/$target.log"
    # Once more with stderr open, for the target's own word on what broke.
    local input
    for input in "$findings"/*; do
      [ -f "$input" ] && "$build_dir/tests/fuzz/fuzz_$target" "$input" 2>&1 | tail -n 20
    done
    return 1
  fi
}

passed=0
failed=0
finish() {
  if wait "$1"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
pids=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    finish "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  finish "$pid"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
