#!/usr/bin/env bash
# Sets up the machine, builds the program and the demo cartridge, then runs
# the program headless on the cartridge for 600 frames with every native
# game routine off (all interpreted). Leaves a screenshot and the sound as a
# WAV file in ${BUILD_DIR:-build}/demo-run and says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only the program and the demo cartridge: the tests are scripts/test.sh's.
BUILD_TARGETS="brelvar demo_cart" bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
BUILD_ABS="$(cd "$BUILD_DIR" && pwd)"
ROM="$BUILD_ABS/demo/demo.sfc"
OUT="$BUILD_ABS/demo-run"
FRAMES="${FRAMES:-600}"

if [ ! -f "$ROM" ]; then
  echo "[demo] The demo cartridge was not built ($ROM missing): is cc65 installed?" >&2
  exit 1
fi

# A fresh folder per run: the program writes its settings, save folder and
# periodic headless snapshots (test_step_*.bmp) into its working folder.
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$OUT"

# Headless runs open no window and no sound device; the dummy drivers keep
# SDL from looking for hardware that a server may not have.
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
ORVIK_LLE_BOUNCE=0 ORVIK_DSPOUT="$OUT/demo.raw" ORVIK_TIER2_MANIFEST="$OUT/tier2_demo.json" \
  "$BUILD_ABS/brelvar" --headless "$FRAMES" --rom "$ROM" --config "$OUT/zolt_native.cfg" \
  --save-dir "$OUT/saves" --screenshot "$OUT/demo.bmp" > "$OUT/brelvar.log" 2>&1 || {
  echo "[demo] brelvar failed; the last lines of $OUT/brelvar.log:" >&2
  tail -n 20 "$OUT/brelvar.log" >&2
  exit 1
}
grep -E '^\[(Init|Screenshot|Done|Shutdown)\]' "$OUT/brelvar.log" || true

# The sound dump is raw 16-bit little-endian stereo at 32,040 Hz.
sox -t raw -r 32040 -e signed-integer -b 16 -L -c 2 "$OUT/demo.raw" "$OUT/demo.wav"

echo "[demo] Screenshot: $OUT/demo.bmp"
echo "[demo] Sound:      $OUT/demo.wav"
echo "[demo] Log:        $OUT/brelvar.log"
