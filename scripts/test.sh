#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
# Every run of the program writes its coverage manifest at exit; keep the
# tests' manifests in the build folder, not in the source tree.
export ORVIK_TIER2_MANIFEST="$(cd "$BUILD_DIR" && pwd)/tier2_tests.json"
# The processor vectors and chip tables (../shared/testdata beside the
# checkout unless the build names another folder). Under CI they must be
# there: a missing folder fails the run instead of skipping those suites.
# Elsewhere (a clone on its own) those suites are skipped.
TESTDATA_DIR="$(sed -n 's/^BRELVAR_TESTDATA_DIR:PATH=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || true)"
[ -n "$TESTDATA_DIR" ] || TESTDATA_DIR="$(cd .. && pwd)/shared/testdata"
if [ "${CI:-}" = "true" ]; then
  export BRELVAR_REQUIRE_VECTORS=1
elif [ ! -d "$TESTDATA_DIR" ]; then
  echo "[test] $TESTDATA_DIR not found: the processor-vector and S-DSP table tests are skipped"
fi
# A short run of each fuzz target (AddressSanitizer and UBSan).
bash scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 900
