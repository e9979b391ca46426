#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build} with every core.
# BUILD_TARGETS names the targets to build (all of them when empty); further
# arguments go to the configure step (-DNAME=VALUE).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# Let ccache reuse objects compiled in another checkout of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# A new build folder uses Ninja (scripts/setup.sh installs it); one made
# earlier keeps the generator it was made with.
generator=()
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
