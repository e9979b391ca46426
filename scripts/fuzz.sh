#!/usr/bin/env bash
# Builds the save-state loader's fuzz target (libFuzzer + AddressSanitizer)
# and runs it. Usage: scripts/fuzz.sh [seconds] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-30}"
shift || true
OUT="${BUILD_DIR:-build}/fuzz"
mkdir -p "$OUT/obj" "$OUT/corpus"
SOURCES=$(ls runtime/core/*.cpp runtime/interp/*.cpp runtime/host/*.cpp runtime/machine/*.cpp \
              runtime/apu/*.cpp runtime/ppu/*.cpp runtime/coproc/*.cpp port/bridge/*.cpp platform/*.cpp \
              tests/support/cart_builder.cpp tests/fuzz/savestate_fuzz.cpp)
FLAGS="-std=c++20 -O2 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
export FLAGS OUT
# Compile every source in parallel; a source is rebuilt when it or any
# header is newer than its object.
newest_header=$(find runtime platform port tests/support -name '*.h' -printf '%T@\n' | sort -n | tail -1)
printf '%s\n' $SOURCES | xargs -P "$(nproc)" -I{} bash -c '
  src="{}"; obj="$OUT/obj/$(echo "$src" | tr / _).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ "$(stat -c %Y "$obj")" -lt "${0%.*}" ]; then
    clang++ $FLAGS -c "$src" -o "$obj"
  fi' "$newest_header"
clang++ -fsanitize=fuzzer,address,undefined "$OUT"/obj/*.o -lz -lpthread -o "$OUT/savestate_fuzz"
echo "[fuzz] running the save-state loader for ${SECONDS_TO_RUN}s"
status=0
ORVIK_LLE_BOUNCE=0 ORVIK_TIER2_MANIFEST="$OUT/tier2.json" "$OUT/savestate_fuzz" "$OUT/corpus" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -detect_leaks=0 -print_final_stats=1 -close_fd_mask=1 "$@" \
  > "$OUT/last_run.log" 2>&1 || status=$?
grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|Done)|ERROR|SUMMARY' "$OUT/last_run.log" || true
if [ "$status" -ne 0 ]; then
  echo "[fuzz] the save-state fuzz target found a problem (see $OUT/last_run.log)"
  tail -60 "$OUT/last_run.log"
  exit "$status"
fi
