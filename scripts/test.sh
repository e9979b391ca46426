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
# The processor vectors and chip tables must be there: a missing
# ../shared/testdata fails the run instead of skipping those suites.
export BRELVAR_REQUIRE_VECTORS=1
# A short run of each fuzz target (AddressSanitizer and UBSan).
bash scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 900
