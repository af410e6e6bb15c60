#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Builds Norbex and runs every test: the debug build of the program, its benchmarks
# and its installation, checked as installed; the browser page in headless Chromium;
# each fuzz target for a bounded time under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the whole suite under the same sanitizers. The
# suite runs once, there: a sanitized run is the plain one with every access checked.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
run_suite() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1"
}

# The program as installed, from a build without the sanitizers; the benchmarks only
# build here, to run with scripts/bench.sh.
cmake --preset dev >/dev/null
cmake --build --preset dev --target norbex norbex_icons norbex_docs install_tests norbex_bench norbex_probe bare_window
ctest --preset dev -R '^install_tests$'

# The page, built by Emscripten: its own tests, with the core's pixels built in.
bash scripts/web.sh --build-only
ctest --test-dir build/web-build --output-on-failure -j2

# Each fuzz target starts from the seeds in fuzz/corpus/<name> and keeps what it
# learns in build/fuzz/corpus/<name>; an input that crashes it or breaks one of
# its checks is left in build/fuzz/artifacts and fails the run.
fuzz_seconds=${NORBEX_FUZZ_SECONDS:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts
# Both at once, one on each core.
fuzz() {
  local name=$1
  mkdir -p "build/fuzz/corpus/$name"
  ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name-" \
    "build/fuzz/corpus/$name" "fuzz/corpus/$name" >"build/fuzz/fuzz_$name.log" 2>&1
}
echo "fuzz_fields, fuzz_register: ${fuzz_seconds} s"
fuzz fields & fields=$!
fuzz register & register=$!
failed=0
for name in fields register; do
  if ! wait "${!name}"; then
    tail -n 60 "build/fuzz/fuzz_$name.log"
    echo "fuzz_$name failed; the input is in build/fuzz/artifacts, the log in build/fuzz/fuzz_$name.log" >&2
    failed=1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "build/fuzz/fuzz_$name.log" || true
done
[ "$failed" = 0 ] || exit 1

# Last, so that the run closes on the full suite's own summary.
run_suite asan
