#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display exists, else headless.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target isles
exec build/release/app/isles "$@"
