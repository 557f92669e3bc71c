#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display exists, else headless.
# Extra arguments go to the game, e.g. scripts/play.sh --headless --frames 600
# or scripts/play.sh --size 2400x1080 for a 20:9 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target isles
# The game is played on a phone held sideways: a landscape window unless a size is given.
size=(--size 1280x720)
for arg in "$@"; do [[ "$arg" == --size ]] && size=(); done
exec build/release/app/isles "${size[@]}" "$@"
