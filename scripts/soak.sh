#!/usr/bin/env bash
# Soak: plays every island for a length of game time in the sanitised build
# (AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked at exit),
# one fresh data folder per island, and reports each run's frames, kills,
# deaths and peak memory when play began and at the end. Not run by CI.
# Usage: scripts/soak.sh [minutes of game time per island, default 10] [seed, default 1]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
seed="${2:-1}"
case "$minutes" in '' | *[!0-9]*) echo "soak: minutes must be a whole number" >&2; exit 2 ;; esac
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --parallel 6 --target isles
work="$(mktemp -d /tmp/isles-soak-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cat >"$work/soak.play" <<PLAY
# Hunt whatever is in view for the whole length, dying and reviving as it comes.
policy hunt for ${minutes}m
PLAY
# A report member on its own line: "  \"name\": value,"
member() { sed -n "s/^  \"$1\": \(.*\)/\1/p" "$2" | sed 's/,$//'; }
failed=0
printf '%-8s %8s %6s %7s %12s %10s  %s\n' island frames kills deaths start-MB end-MB result
for island in 1 2 3 4 5 6; do
  data="$work/data-$island"
  mkdir -p "$data"
  # Start on the island under test, as a saved game would.
  printf '{"SceneData": {"targetScene": "Island%s", "loadingTime": 5}}\n' "$island" >"$data/SaveFile.json"
  report="$work/report-$island.json"
  result=passed
  if ! ASAN_OPTIONS=detect_leaks=1 build/ci/app/isles --headless --play "$work/soak.play" --report "$report" \
      --seed "$seed" --data-dir "$data" --size 1280x720 >"$work/out-$island.txt" 2>"$work/err-$island.txt"; then
    result=FAILED
    failed=1
  fi
  if grep -q -E "AddressSanitizer|runtime error|LeakSanitizer" "$work/err-$island.txt"; then
    result="FAILED (sanitiser)"
    failed=1
  fi
  if [ -f "$report" ]; then
    printf '%-8s %8s %6s %7s %12s %10s  %s\n' "Island$island" "$(member frames "$report")" \
      "$(member kills "$report")" "$(member deaths "$report")" "$(member peakMemoryStartMB "$report")" \
      "$(member peakMemoryEndMB "$report")" "$result"
  else
    printf '%-8s %s\n' "Island$island" "no report: $result"
  fi
  if [ "$result" != passed ]; then tail -20 "$work/err-$island.txt" >&2; fi
done
exit "$failed"
