#!/usr/bin/env bash
# The share of one core the game takes in its window while the pilot flies
# a level, as a player's system monitor would show it: the program is
# pinned to one core (with its renderer's threads) on a virtual display,
# and its user and system time over a stretch of the run is divided by the
# stretch's wall time. With the same seed every run flies the same frames,
# so runs with other renderers measure the same stretch.
#
#   bench/window_share.sh [-c CORE] [-f FROM] [-t TO] PROGRAM [OPTION...]
#
# CORE defaults to 2; FROM and TO are seconds after the start (10 and 130:
# level 6's frames 600 to 7,800, its busiest stretch among them). The
# options go to the program after --level 6 --autoplay --seed 1 and a data
# folder of the run's own, e.g. --renderer software.
set -euo pipefail

core=2 from=10 to=130
while getopts "c:f:t:" option; do
  case $option in
    c) core=$OPTARG ;;
    f) from=$OPTARG ;;
    t) to=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-c CORE] [-f FROM] [-t TO] PROGRAM [OPTION...]" >&2; exit 2; }

if [ -z "${CB_WINDOW_SHARE_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env CB_WINDOW_SHARE_DISPLAY=1 \
    bash "$0" -c "$core" -f "$from" -t "$to" "$@"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
program=$1
shift
taskset -c "$core" "$program" --level 6 --autoplay --seed 1 --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
# utime and stime, the 14th and 15th fields (the name in the 2nd has no blanks).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep "$from"
before=$(ticks) started=$(date +%s.%N)
sleep $((to - from))
after=$(ticks) ended=$(date +%s.%N)
kill "$pid"
wait "$pid" || true
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v a="$started" -v b="$ended" \
  'BEGIN { printf "%.1f %% of a core over %.0f s\n", 100 * t / hz / (b - a), b - a }'
