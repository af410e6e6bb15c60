#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Builds the release preset and measures Norbex, each figure beside its floor:
#  1. norbex_bench (Google Benchmark): start-up, the next-month command, printing
#     and the calendar, medians of interleaved repetitions, and their ratios;
#  2. callgrind: the instructions of one next-month command (at device pixel ratios 1
#     and 2), and of the whole process up to its first frame beside the bare window's;
#  3. /usr/bin/time under xvfb-run: the whole process up to its first frame, wall
#     time and peak memory, beside the bare window program;
#  4. the next-month command of the browser page in headless Chromium beside the
#     desktop's, alternately, each timed inside the program over the same months,
#     and their ratio; then both again with what their next frame does before it
#     paints.
# Nothing here fails on a missed target: it prints the figures and the targets.
#
# --next-month runs part 4 alone. NORBEX_BENCH_RUNS sets the process runs of part 3 (default 41 of each: single runs
# spread by ±25 % on a shared machine, and the median of 15 by ±8 %).
set -euo pipefail
cd "$(dirname "$0")/.."

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Part 3 runs inside one X server: each program in turn, run 0 only warms the caches.
if [ "${1:-}" = --inside-x ]; then
  runs=$2 probe=$3 bare=$4 out=$5
  : >"$out"
  for ((i = 0; i <= runs; i++)); do
    for which in norbex bare; do
      if [ "$which" = norbex ]; then cmd=("$probe" window); else cmd=("$bare"); fi
      start=$(date +%s%N)
      /usr/bin/time -f "%M" -o "$out.rss" "${cmd[@]}" 2>/dev/null
      end=$(date +%s%N)
      [ "$i" -gt 0 ] && echo "$which $(((end - start) / 1000)) $(cat "$out.rss")" >>"$out"
    done
  done
  exit 0
fi

next_month() {
  echo "== 4. the next-month command: the browser page beside the desktop (the fastest of 5 runs each, alternating)"
  bash scripts/web.sh --build-only >/dev/null
  : >"$work/next.txt"
  for ((i = 0; i < 5; i++)); do
    # Both the same way: from January 2020, 40 commands, then the fastest of 15
    # batches of 40, timed inside the program; then each command followed by what
    # its next frame does before it paints (the window: its paint).
    read -r desktop painted < <("$bin/norbex_probe" batches 40 2>/dev/null) || true
    read -r page listed < <(/usr/bin/python3 bench/web_next_month.py 40) || true
    if [ -z "${painted:-}" ] || [ -z "${listed:-}" ]; then
      echo "bench.sh: a next-month run gave no figures" >&2
      exit 1
    fi
    printf 'desktop %s\npainted %s\npage %s\nlisted %s\n' "$desktop" "$painted" "$page" "$listed" >>"$work/next.txt"
  done
  awk '{ if (!($1 in best) || $2 < best[$1]) best[$1] = $2 } END {
    printf "next-month command: page %d us, desktop %d us, ratio %.2f (target <= 1.5)\n",
           best["page"], best["desktop"], best["page"] / best["desktop"]
    printf "with what the next frame does before it paints (the page: the days of its list in and near the window, laid out; the window: its paint): page %d us, desktop %d us, ratio %.2f\n",
           best["listed"], best["painted"], best["listed"] / best["painted"] }' "$work/next.txt"
}

bash scripts/setup.sh
cmake --preset release >/dev/null
bin=build/release/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's register file goes to a scratch directory, not the user's. Without a
# session bus Qt's D-Bus client would fork a helper in every process; point it at none.
export XDG_DATA_HOME="$work/data"
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [ "${1:-}" = --next-month ]; then
  cmake --build --preset release --target norbex_probe
  next_month
  exit 0
fi
cmake --build --preset release --target norbex_bench norbex_probe bare_window
runs=${NORBEX_BENCH_RUNS:-41}

echo "== 1. norbex_bench (medians of 9 interleaved repetitions)"
QT_QPA_PLATFORM=offscreen "$bin/norbex_bench" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

echo
echo "== 2. instructions (valgrind --tool=callgrind)"
commands=200
none=$(QT_QPA_PLATFORM=offscreen instructions "$bin/norbex_probe" next-month 0)
many=$(QT_QPA_PLATFORM=offscreen instructions "$bin/norbex_probe" next-month "$commands")
echo "next-month command: ($many - $none) / $commands = $(((many - none) / commands)) instructions (target <= 3000000)"
none2=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 instructions "$bin/norbex_probe" next-month 0)
many2=$(QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 instructions "$bin/norbex_probe" next-month "$commands")
echo "next-month command at device pixel ratio 2: $(((many2 - none2) / commands)) instructions"
norbex_start=$(xvfb-run -a bash -c "$(declare -f instructions); instructions $bin/norbex_probe window")
bare_start=$(xvfb-run -a bash -c "$(declare -f instructions); instructions $bin/bare_window")
awk -v n="$norbex_start" -v b="$bare_start" 'BEGIN {
  printf "start-up to the first frame: norbex %d, bare window %d instructions, ratio %.3f\n", n, b, n / b }'

echo
echo "== 3. whole process to the first frame under xvfb-run, $runs runs each (medians)"
xvfb-run -a bash scripts/bench.sh --inside-x "$runs" "$bin/norbex_probe" "$bin/bare_window" "$work/runs.txt"
for which in norbex bare; do
  wall=$(awk -v w="$which" '$1 == w { print $2 }' "$work/runs.txt" | median)
  rss=$(awk -v w="$which" '$1 == w { print $3 }' "$work/runs.txt" | median)
  echo "$which $wall $rss"
done >"$work/medians.txt"
awk '{ wall[$1] = $2; rss[$1] = $3 } END {
  printf "norbex: %.1f ms, %d KB peak; bare window: %.1f ms, %d KB peak\n",
         wall["norbex"] / 1000, rss["norbex"], wall["bare"] / 1000, rss["bare"]
  printf "start-up ratio %.3f (target <= 1.15), peak memory ratio %.3f (target <= 1.10)\n",
         wall["norbex"] / wall["bare"], rss["norbex"] / rss["bare"] }' "$work/medians.txt"

echo
next_month
