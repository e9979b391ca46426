#!/usr/bin/env bash
# Builds every libFuzzer target (libFuzzer + AddressSanitizer + UBSan) and
# runs each for a short time.
#
# A target is tests/fuzz/<name>_fuzz.cpp with tests/fuzz/<name>_fuzz.sources
# beside it: one glob a line (project-relative), the sources it links. Lines
# starting with '#' are comments; tests/fuzz/<name>_fuzz.flags, when present,
# holds extra libFuzzer flags (one line) and <name>_fuzz.libs extra link flags.
# A target that runs a few thousand inputs a second or fewer takes
# -len_control=0 there: libFuzzer then mutates up to -max_len from the start
# instead of raising its length limit step by step, which at that speed
# stays on short inputs for the whole run.
#
# Everything a run writes stays in the build folder (the programs, corpora,
# logs and the input of a finding, <build>/fuzz/<name>_crash-...) or in
# TMPDIR (the targets' scratch files).
#
# Usage: scripts/fuzz.sh [seconds] [target name] [extra libFuzzer flags...]
#   seconds      run time of each target (default 20; FUZZ_SECONDS in test.sh)
#   target name  run only this target (e.g. "savestate"); "all" or empty runs all
# A unit that runs longer than 10 s fails the target (libFuzzer's own default
# of 20 minutes would let one hung unit hold a run past its time); a later
# -timeout=N among the extra flags replaces it. Leaks are detected: memory
# an input leaves allocated and unreachable fails the target, but for the
# third-party libraries' own that scripts/lsan.supp names. Every target runs
# with libFuzzer's value profile (-use_value_profile=1): an input that brings
# a compared value nearer to the constant it is compared with counts as new,
# which steers the inputs towards the bytes and numbers the code's checks
# look for.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-20}"
shift || true
ONLY="${1:-all}"
shift || true
OUT="${BUILD_DIR:-build}/fuzz"
mkdir -p "$OUT/obj"
# Targets that run a cartridge take the demo cartridge the CMake build makes.
export BRELVAR_DEMO_ROM="${BRELVAR_DEMO_ROM:-$(pwd)/${BUILD_DIR:-build}/demo/demo.sfc}"
FLAGS="-std=c++20 -O2 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
# The ICE transport's sources need libnice's and GLib's headers (a target that
# links them names the libraries in its .libs file).
FLAGS="$FLAGS $(pkg-config --cflags nice 2>/dev/null || true)"
# Sources built without optimisation: the interpreter floor inlines the
# whole instruction core into one function, which clang takes many minutes
# to optimise under UBSan (half a minute at -O0).
O0_SOURCES="runtime/host/floor.cpp"
export FLAGS OUT O0_SOURCES

targets=()
for src in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  if [ "$ONLY" != "all" ] && [ "$ONLY" != "$name" ]; then continue; fi
  targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "[fuzz] no fuzz target named '$ONLY'"
  exit 1
fi

# The union of every target's sources, compiled once in parallel; a source is
# rebuilt when it or any header is newer than its object.
declare -A target_sources
all_sources=()
for name in "${targets[@]}"; do
  list="tests/fuzz/${name}_fuzz.sources"
  srcs="tests/fuzz/${name}_fuzz.cpp"
  if [ -f "$list" ]; then
    while IFS= read -r line; do
      case "$line" in ''|'#'*) continue ;; esac
      for f in $line; do [ -f "$f" ] && srcs="$srcs $f"; done
    done < "$list"
  fi
  target_sources[$name]=$(printf '%s\n' $srcs | awk '!seen[$0]++' | tr '\n' ' ')
  all_sources+=($srcs)
done
header_dirs=()
for d in runtime platform port net recomp app tests/support; do [ -d "$d" ] && header_dirs+=("$d"); done
newest_header=$(find "${header_dirs[@]}" -name '*.h' -printf '%T@\n' | sort -n | tail -1)
printf '%s\n' "${all_sources[@]}" | sort -u | xargs -P "$(nproc)" -I{} bash -c '
  src="{}"; obj="$OUT/obj/$(echo "$src" | tr / _).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ "$(stat -c %Y "$obj")" -lt "${0%.*}" ]; then
    flags="$FLAGS"
    case " $O0_SOURCES " in *" $src "*) flags="${FLAGS/-O2/-O0}" ;; esac
    clang++ $flags -c "$src" -o "$obj"
  fi' "$newest_header"

# Each target links, then runs for its time; as many run at once as there
# are cores (each on its own corpus), and their reports are printed in order.
run_target() {
  local name="$1" objs="" libs="" extra="" seeds="" rc=0
  shift
  for src in ${target_sources[$name]}; do objs="$objs $OUT/obj/$(echo "$src" | tr / _).o"; done
  [ -f "tests/fuzz/${name}_fuzz.libs" ] && libs=$(cat "tests/fuzz/${name}_fuzz.libs")
  clang++ -fsanitize=fuzzer,address,undefined $objs -lz -lpthread $libs -o "$OUT/${name}_fuzz" \
    > "$OUT/${name}_link.log" 2>&1 || { echo 1 > "$OUT/${name}.rc"; return; }
  [ -f "tests/fuzz/${name}_fuzz.flags" ] && extra=$(cat "tests/fuzz/${name}_fuzz.flags")
  mkdir -p "$OUT/corpus_$name"
  [ -d "tests/fuzz/seeds_$name" ] && seeds="tests/fuzz/seeds_$name"
  ORVIK_LLE_BOUNCE=0 ORVIK_TIER2_MANIFEST="$OUT/tier2.json" LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/lsan.supp}" \
    "$OUT/${name}_fuzz" "$OUT/corpus_$name" $seeds \
    -max_total_time="$SECONDS_TO_RUN" -timeout=10 -detect_leaks=1 -print_final_stats=1 -close_fd_mask=1 -use_value_profile=1 \
    -artifact_prefix="$OUT/${name}_" $extra "$@" \
    > "$OUT/${name}_last_run.log" 2>&1 || rc=$?
  echo "$rc" > "$OUT/${name}.rc"
}

jobs_max="$(nproc)"
for name in "${targets[@]}"; do
  rm -f "$OUT/${name}.rc"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_target "$name" "$@" &
done
wait || true

status=0
for name in "${targets[@]}"; do
  echo "[fuzz] ran $name for ${SECONDS_TO_RUN}s"
  rc=$(cat "$OUT/${name}.rc" 2>/dev/null || echo 1)
  if [ -s "$OUT/${name}_link.log" ] && [ ! -x "$OUT/${name}_fuzz" ]; then
    echo "[fuzz] the $name fuzz target did not link:"
    cat "$OUT/${name}_link.log"
    status=1
    continue
  fi
  grep -aE '^(stat::number_of_executed_units|stat::average_exec_per_sec|Done)|ERROR|SUMMARY' "$OUT/${name}_last_run.log" || true
  if [ "$rc" -ne 0 ]; then
    echo "[fuzz] the $name fuzz target found a problem (see $OUT/${name}_last_run.log)"
    tail -60 "$OUT/${name}_last_run.log"
    status=$rc
  fi
done
exit "$status"
