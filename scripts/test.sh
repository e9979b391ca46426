#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
# A short run of the save-state loader's fuzz target (AddressSanitizer).
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 900
