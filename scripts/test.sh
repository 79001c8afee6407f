#!/usr/bin/env bash
# Sets up and runs every test: installs packages, builds with sanitizers, runs
# CTest (under a virtual display for the GUI tests), then runs each fuzz target
# for a short, bounded time on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_seconds=${NOMRA_FUZZ_SECONDS:-20}
fuzz_runs=0

bash scripts/install-deps.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNOMRA_SANITIZE=ON
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest_log=build/test/ctest-summary.log
(cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" \
   ctest --output-on-failure -j "$jobs" --timeout 600) 2>&1 | tee "$ctest_log"

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOMRA_FUZZ=ON
cmake --build build/fuzz -j "$jobs"
if [ -f build/fuzz/fuzzers.list ]; then
  while read -r name corpus; do
    [ -n "$name" ] || continue
    echo "== fuzzing $name for ${fuzz_seconds}s"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    mkdir -p build/fuzz/artifacts
    build/fuzz/fuzzers/"$name" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/artifacts/$name-" \
      -timeout=10 -print_final_stats=1 "$work" 2>&1 | tail -n 40
    fuzz_runs=$((fuzz_runs + 1))
    rm -rf "$work"
  done < build/fuzz/fuzzers.list
fi
echo "fuzz targets run: $fuzz_runs"
# The closing line: CTest's own counts.
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$ctest_log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$ctest_log" | tail -n 1)
echo "tests: $(( ${total:-0} - ${failed:-0} )) passed, ${failed:-0} failed"
