#!/usr/bin/env bash
# Headless frames per second of the whole program on the demo cartridge with
# every native game routine off (all interpreted): boot, vertical blank,
# frame render and sound, as the program runs them. Prints one line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only the program and the demo cartridge it runs.
BUILD_TARGETS="brelvar demo_cart" bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
BUILD_ABS="$(cd "$BUILD_DIR" && pwd)"
ROM="$BUILD_ABS/demo/demo.sfc"
FRAMES="${FRAMES:-6000}"
WORK="$BUILD_ABS/bench-run"
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK"

# Seconds for a headless run of n frames (start-up and shutdown included).
run_seconds() {
  local start end
  start=$(date +%s%N)
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORVIK_LLE_BOUNCE=0 ORVIK_TIER2_MANIFEST="$WORK/tier2_bench.json" \
    "$BUILD_ABS/brelvar" --headless "$1" --rom "$ROM" --config "$WORK/zolt_native.cfg" \
    --save-dir "$WORK/saves" > "$WORK/run.log" 2>&1
  end=$(date +%s%N)
  echo $((end - start))
}

# Start-up and shutdown cost the same in both runs; the difference is the
# time of FRAMES - 1 frames.
base=$(run_seconds 1)
full=$(run_seconds "$FRAMES")
awk -v n="$FRAMES" -v a="$base" -v b="$full" 'BEGIN {
  d = (b - a) / 1e9
  if (d <= 0) d = 1e-9
  printf "[bench] demo cartridge, headless, interpreted: %.0f frames/s (%d frames in %.3f s)\n", (n - 1) / d, n, d
}'
