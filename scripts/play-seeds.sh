#!/usr/bin/env bash
# Plays one scripted play on each seed of a range, a few side by side, each on
# its own copy of a saved game, and prints each run's result, frames, kills
# and kills by weapon; fails when any run fails or a sanitiser reports. A play
# that holds on one seed only by luck shows here. Not run by CI.
# Usage: scripts/play-seeds.sh [script] [first seed] [last seed] [saved game folder]
#   defaults: tests/play/first-fight.play 1 20 tests/play/two-weapons ("-": a fresh data folder)
# ISLES_PRESET=release plays the optimised build (default: ci, the sanitised one);
# ISLES_JOBS sets how many run at once (default: half the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
script="${1:-tests/play/first-fight.play}"
first="${2:-1}"
last="${3:-20}"
save="${4:-tests/play/two-weapons}"
preset="${ISLES_PRESET:-ci}"
jobs="${ISLES_JOBS:-$(( ($(nproc) + 1) / 2 ))}"
for n in "$first" "$last" "$jobs"; do
  case "$n" in '' | *[!0-9]*) echo "play-seeds: seeds and ISLES_JOBS must be whole numbers" >&2; exit 2 ;; esac
done
[ -f "$script" ] || { echo "play-seeds: no script $script" >&2; exit 2; }
[ "$save" = - ] || [ -d "$save" ] || { echo "play-seeds: no saved game folder $save" >&2; exit 2; }
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel 6 --target isles
work="$(mktemp -d /tmp/isles-seeds-XXXXXX)"
trap 'rm -rf "$work"' EXIT

play() {
  local seed="$1" dir="$work/seed-$1"
  mkdir -p "$dir/data"
  if [ "$save" != - ]; then cp -r "$save/." "$dir/data/"; fi
  ASAN_OPTIONS=detect_leaks=1 "build/$preset/app/isles" --headless --play "$script" --report "$dir/report.json" \
    --seed "$seed" --data-dir "$dir/data" --size 1280x720 >"$dir/out.txt" 2>"$dir/err.txt"
}
export -f play
export work save script preset
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'play {} || true'

# A report member on its own line: "  \"name\": value,"
member() { sed -n "s/^  \"$1\": \(.*\)/\1/p" "$2" | sed 's/,$//'; }
failed=0
printf '%-5s %-8s %8s %6s  %s\n' seed result frames kills "kills by weapon / failure"
for seed in $(seq "$first" "$last"); do
  dir="$work/seed-$seed"
  report="$dir/report.json"
  result=passed
  if [ ! -f "$report" ] || [ "$(member passed "$report")" != true ]; then result=FAILED; fi
  if grep -q -E "AddressSanitizer|runtime error|LeakSanitizer" "$dir/err.txt"; then result=SANITISER; fi
  if [ -f "$report" ]; then
    detail="$(tr -d '\n' <"$report" | sed -n 's/.*"killsByWeapon": \({[^}]*}\).*/\1/p' | tr -s ' ')"
    if [ "$result" != passed ]; then detail="$(member failure "$report")"; fi
    printf '%-5s %-8s %8s %6s  %s\n' "$seed" "$result" "$(member frames "$report")" "$(member kills "$report")" \
      "$detail"
  else
    printf '%-5s %-8s  no report\n' "$seed" "$result"
  fi
  if [ "$result" != passed ]; then
    failed=1
    tail -5 "$dir/err.txt" >&2
  fi
done
exit "$failed"
