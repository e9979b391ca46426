#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build} with every core.
# BUILD_TARGETS names the targets to build (all of them when empty);
# BRELVAR_WERROR=1 makes every compiler warning fail the build (.ci/run sets
# it), any other value leaves warnings as warnings; further arguments go to
# the configure step (-DNAME=VALUE) and win over both.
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
# ON or OFF from BRELVAR_WERROR, read where every build script reads it.
. scripts/werror.sh
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DBRELVAR_WARNINGS_AS_ERRORS="$werror" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
