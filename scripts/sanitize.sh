#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UBSan into its own folder
# (${SANITIZE_BUILD_DIR:-build-sanitize}) and runs the whole test suite there.
# Any sanitizer report fails the test that caused it.
#
# Usage: scripts/sanitize.sh [ctest arguments...]   (e.g. -R Netplay)
#   JOBS            compile and test jobs (default: the cores this process may use)
#   BRELVAR_WERROR  1: a compiler warning fails the build, as in scripts/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${SANITIZE_BUILD_DIR:-build-sanitize}"
JOBS="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Without optimisation: instrumented, the large test tables take minutes a
# file to optimise, and unoptimised code hides no fault from the sanitizers.
# Line tables are enough for their stack traces.
FLAGS="-O0 -g1 -DNDEBUG"
generator=()
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
# ON or OFF from BRELVAR_WERROR, read where every build script reads it.
. scripts/werror.sh
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$FLAGS" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$FLAGS" -DBRELVAR_SANITIZE=ON -DBRELVAR_BUILD_BENCH=OFF \
  -DBRELVAR_WARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
export ORVIK_TIER2_MANIFEST="$(cd "$BUILD_DIR" && pwd)/tier2_tests.json"
# A report stops the program (UBSan would otherwise print and go on), so the
# test fails instead of passing with a warning in its log.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1}"
# A suppressed leak is not reported, and neither is the table of the
# suppressions used: tests that compare a run's standard error whole would
# otherwise meet it after the run's last line.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# The window tests draw without OpenGL here. Mesa's software GL driver
# (swrast_dri.so), which SDL loads under Xvfb, keeps two blocks that only its
# own data points at, and it is unloaded before the leak check: the check then
# reports them with the address of a module that is gone (named as a
# sanitizer runtime), so no suppression can name it. SDL's software renderer,
# with no GL upload of the window surface, loads no driver at all.
export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-0}"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 1800 "$@"
