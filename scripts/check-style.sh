#!/usr/bin/env bash
# The house style, as CI checks it: every C++ file as clang-format writes it
# (.clang-format), and no clang-tidy finding (.clang-tidy) in any file the
# native build compiles. BUILD_DIR names the build whose compile commands
# clang-tidy reads (default build-style, configured here; CI names the
# build its tests ran in).
#   scripts/check-style.sh          check both
#   scripts/check-style.sh format   rewrite the files as clang-format writes them
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' '*.h')

if [ "${1:-}" = format ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi

status=0
if ! clang-format --dry-run -Werror "${sources[@]}" 2>/tmp/cb-format.$$; then
  echo "style: these files differ from clang-format's output (scripts/check-style.sh format rewrites them):"
  grep -oE '^[^ :]+:[0-9]+:[0-9]+: error' /tmp/cb-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  /'
  status=1
fi
rm -f /tmp/cb-format.$$

build_dir=${BUILD_DIR:-build-style}
# Only the compile commands are asked for, so that an existing build keeps
# its settings and is not rebuilt.
cmake -S . -B "$build_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The generated assets and headers some sources include come first.
cmake --build "$build_dir" -j"$(nproc)" --target assets >/dev/null
mapfile -t compiled < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$build_dir/compile_commands.json" | grep -v "/$build_dir/" | sort -u)
# The compile commands are GCC's; clang-tidy's compiler does not know every
# one of its warning options.
if ! printf '%s\n' "${compiled[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build_dir" --quiet \
    --extra-arg=-Wno-unknown-warning-option \
    >"$build_dir/tidy.log" 2>/dev/null; then
  echo "style: clang-tidy findings:"
  grep -E '(error|warning):' "$build_dir/tidy.log" | sort -u | sed 's/^/  /'
  status=1
fi
[ "$status" -eq 0 ] && echo "style: clang-format and clang-tidy find nothing in ${#sources[@]} files"
exit "$status"
