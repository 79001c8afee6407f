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

# A skipped test is a failure unless scripts/expected-skips.txt lists it with
# its reason. CTest lists them after "The following tests did not run:".
skipped=$(sed -n '/The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$ctest_log")
unexpected=0
while read -r test; do
  [ -n "$test" ] || continue
  if ! grep -v '^#' scripts/expected-skips.txt | awk -v t="$test" '$1 == t && NF >= 2 { found = 1 } END { exit !found }'; then
    echo "skipped, and not listed with a reason in scripts/expected-skips.txt: $test"
    unexpected=$((unexpected + 1))
  fi
done <<< "$skipped"
if [ "$unexpected" -gt 0 ]; then
  echo "tests: $unexpected skipped without a listed reason"
  exit 1
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOMRA_FUZZ=ON
cmake --build build/fuzz -j "$jobs"
if [ ! -s build/fuzz/fuzzers.list ]; then
  echo "no fuzz targets: build/fuzz/fuzzers.list is missing or empty"
  exit 1
fi
fuzz_failed=0
mkdir -p build/fuzz/artifacts
while read -r name corpus; do
  [ -n "$name" ] || continue
  echo "== fuzzing $name for ${fuzz_seconds}s"
  if [ ! -x build/fuzz/fuzzers/"$name" ] || [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
    echo "fuzz target $name: no program or no seed corpus at $corpus"
    fuzz_failed=$((fuzz_failed + 1))
    continue
  fi
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  # One allocation over 256 MB, driven by a count in the input, is a finding.
  if ! build/fuzz/fuzzers/"$name" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -artifact_prefix="build/fuzz/artifacts/$name-" \
      -timeout=10 -print_final_stats=1 "$work" > build/fuzz/"$name".log 2>&1; then
    echo "fuzz target $name failed:"
    fuzz_failed=$((fuzz_failed + 1))
  fi
  tail -n 40 build/fuzz/"$name".log
  fuzz_runs=$((fuzz_runs + 1))
  rm -rf "$work"
done < build/fuzz/fuzzers.list
echo "fuzz targets run: $fuzz_runs, failed: $fuzz_failed"
if [ "$fuzz_runs" -eq 0 ] || [ "$fuzz_failed" -gt 0 ]; then
  exit 1
fi
# The closing line: CTest's own counts.
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$ctest_log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$ctest_log" | tail -n 1)
skips=$(grep -c . <<< "$skipped" || true)
echo "tests: $(( ${total:-0} - ${failed:-0} - ${skips:-0} )) passed, ${failed:-0} failed, ${skips:-0} skipped (listed)"
