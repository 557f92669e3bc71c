#!/usr/bin/env bash
# Builds the project and runs every test. Usage: scripts/test.sh [preset] (default: ci)
# The ci preset also runs every fuzz target a few seconds (scripts/fuzz.sh),
# and the tests that start threads once more under ThreadSanitizer: the tsan
# preset builds only their program, threaded_tests, and runs its tests (ctest
# label "threads"). A new threaded test joins them by adding its file, and
# the engine modules and game sources it needs, to the lists in
# tests/CMakeLists.txt (ISLES_THREADED_TESTS and beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
# Each step says how long it took, so a slow run shows where its time went.
mark=$SECONDS
took() { echo "test.sh: $1 took $((SECONDS - mark)) s"; mark=$SECONDS; }
scripts/setup.sh
took setup
# ISLES_UNITY=ON compiles in batches: a third of the cost of a cold build (CI's).
cmake --preset "$preset" -DISLES_UNITY="${ISLES_UNITY:-OFF}" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
took "the $preset build"
if [ "$preset" = ci ]; then
  ISLES_FUZZ_SECONDS=5 scripts/fuzz.sh
  took "the fuzz build and runs"
fi
ctest --preset "$preset" --parallel "$(nproc)" --output-on-failure
took "the tests"
if [ "$preset" = ci ]; then
  # File by file: the threaded program is small, and its files were never
  # batched together.
  cmake --preset tsan -DISLES_UNITY=OFF >/dev/null
  cmake --build --preset tsan --parallel "$(nproc)" --target threaded_tests
  ctest --preset tsan --parallel "$(nproc)"
  took "the threaded tests under ThreadSanitizer"
fi
