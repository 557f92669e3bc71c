#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, clang's libFuzzer) and runs them.
#   scripts/fuzz.sh                 every target ISLES_FUZZ_SECONDS seconds (default 5), as CI does
#   scripts/fuzz.sh SECONDS         every target that many seconds
#   scripts/fuzz.sh runs N [NAME]   every target (or NAME) for N executions, one process each,
#                                   with the final statistics in build/fuzz/logs/NAME.log
# A crash leaves its input as build/fuzz/crash-*; run the target on that file to see it again.
# ISLES_FUZZ_LOG=1 shows the engine's log as a target runs. The template, definition and
# language pack targets load the real assets once per process and share them between inputs;
# ISLES_FUZZ_CHECK_SHARED=1 checks after every input that it left them as they were loaded
# (slow: for checking a corpus, not for long runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/fuzz
seconds="${ISLES_FUZZ_SECONDS:-5}"
mode=time
if [ "${1:-}" = runs ]; then
  mode=runs
  runs="${2:?the number of executions}"
  only="${3:-}"
elif [ -n "${1:-}" ]; then
  seconds="$1"
fi
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DISLES_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ "$mode" = time ]; then
  # One process per target; a few at once keep the whole run short.
  ctest --test-dir "$build" -L fuzz --parallel 4 --output-on-failure
  exit
fi
mkdir -p "$build/logs"
status=0
while read -r name args; do
  if [ -n "$only" ] && [ "$name" != "$only" ]; then continue; fi
  echo "fuzz: $name, $runs executions"
  # shellcheck disable=SC2086
  if ! (cd "$build" && "./$name" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 $args) \
      >"$build/logs/$name.log" 2>&1; then
    echo "fuzz: $name failed; see $build/logs/$name.log" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$build/logs/$name.log" || true
done <"$build/fuzz-targets.txt"
exit $status
