#!/usr/bin/env bash
# Builds the project and runs every test. Usage: scripts/test.sh [preset] (default: ci)
# The ci preset also runs every fuzz target a few seconds (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
if [ "$preset" = ci ]; then
  ISLES_FUZZ_SECONDS=5 scripts/fuzz.sh
fi
ctest --preset "$preset" --parallel "$(nproc)" --output-on-failure
