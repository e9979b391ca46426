#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
# The processor vectors and chip tables must be there: a missing
# ../shared/testdata fails the run instead of skipping those suites.
export BRELVAR_REQUIRE_VECTORS=1
# A short run of every fuzz target under tests/fuzz (AddressSanitizer).
bash scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 900
