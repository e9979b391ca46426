#!/usr/bin/env bash
# Runs two builds of the program on the demo cartridge with the same pad
# script and reports whether everything they produce is byte-identical: every
# frame dumped, every sound sample the DSP made, WRAM and PPU at the end, and
# a quicksave (APU and DSP state included), once with the bounce into native code off and once on. For
# checking that a speed change alters no result; slow, so not part of CI.
#   scripts/compare_runs.sh BASE_BIN NEW_BIN [ROM] [FRAMES]
set -euo pipefail
BASE="$(realpath "$1")"
NEW="$(realpath "$2")"
ROM="$(realpath "${3:-build/demo/demo.sfc}")"
FRAMES="${4:-1500}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Presses spread over the run: start, menu moves, confirms and play inputs.
{
  for f in $(seq 60 97 "$FRAMES"); do
    case $((f % 7)) in
      0) echo "$f START" ;; 1) echo "$f A" ;; 2) echo "$f DOWN" ;; 3) echo "$f RIGHT,B" ;;
      4) echo "$f UP,Y" ;; 5) echo "$f LEFT" ;; *) echo "$f NONE" ;;
    esac
    echo "$((f + 6)) NONE"
  done
} > "$WORK/pad.txt"

# One run: its outputs hashed into a list, the dumps removed.
run() {
  local bin="$1" bounce="$2" out="$3"
  mkdir -p "$out/saves"
  # Address randomisation off: the PPU dump holds the record's pointers.
  (cd "$out" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORVIK_LLE_BOUNCE="$bounce" \
    ORVIK_DSPOUT="$out/sound.raw" setarch "$(uname -m)" -R "$bin" --headless "$FRAMES" --rom "$ROM" --save-dir "$out/saves" --script "$WORK/pad.txt" \
    --dump-frames "0:$FRAMES" --dump-state "$out/end" --save-state "$FRAMES" > "$out/log" 2>&1) || true
  # The quicksave's header carries the time of saving: its body is compared.
  local sav="$out/saves/quicksave.sav"
  if [ -f "$sav" ]; then
    local header
    header=$(od -An -tu4 -j12 -N4 "$sav" | tr -d ' ')
    tail -c +"$((header + 1))" "$sav" > "$out/quicksave.body"
    rm -f "$sav"
  fi
  (cd "$out" && find . -type f ! -name log ! -name 'tier2_*' -print0 | sort -z | xargs -0 sha256sum) > "$out.sums"
  rm -rf "$out"
}

status=0
for bounce in 0 1; do
  run "$BASE" "$bounce" "$WORK/base$bounce" &
  run "$NEW" "$bounce" "$WORK/new$bounce"
  wait
  files=$(wc -l < "$WORK/base$bounce.sums")
  if cmp -s "$WORK/base$bounce.sums" "$WORK/new$bounce.sums"; then
    echo "bounce $bounce: identical ($files files)"
  else
    echo "bounce $bounce: DIFFERENT"
    diff "$WORK/base$bounce.sums" "$WORK/new$bounce.sums" | head -20 || true
    status=1
  fi
done
exit $status
