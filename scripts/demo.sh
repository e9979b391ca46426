#!/usr/bin/env bash
# Sets up the machine, builds the program and runs it headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
"$BUILD_DIR/brelvar" --self-check
