#!/usr/bin/env bash
# Every routine definition under recomp/ names its own address, $BB:AAAA
# (either bank, $80-$BF or $00-$3F), in the comment on the line(s) directly
# above it. Definitions that follow one another with nothing between them
# (a run of one-line definitions, or a body's closing brace and the next
# definition) share the comment above the first: each names its address
# there, or is a further variant of the address defined just before it. Prints file:line of each
# definition without one and exits 1; exits 0 when all have it.
#   scripts/check_routine_comments.sh [SOURCE_DIR]
set -uo pipefail
SRC="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$SRC" || exit 2
mapfile -t files < <(find recomp -name '*.cpp' | LC_ALL=C sort)
awk '
  function hex2(s,   i, v) { v = 0; for (i = 1; i <= 2; i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }
  FNR == 1 { block = ""; prev_addr = ""; prev_ok = 0; in_run = 0; in_def = 0 }
  /^RECOMP_ROUTINE\(/ {
    name = $0; sub(/^RECOMP_ROUTINE\(/, "", name); sub(/\).*/, "", name)
    if (name ~ /^CODE_[89AB][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]_M[01]X[01]$/) {
      b = hex2(substr(name, 6, 2)) - 128; a = substr(name, 8, 4)
    } else if (name ~ /^bank_[0-3][0-9A-F]_[0-9A-F][0-9A-F][0-9A-F][0-9A-F]_M[01]X[01]$/) {
      b = hex2(substr(name, 6, 2)); a = substr(name, 9, 4)
    } else {
      printf "%s:%d: %s does not name an address\n", FILENAME, FNR, name; bad++; block = ""; next
    }
    addr = sprintf("%02X:%s", b, a)
    if (!in_run) run_block = block
    if (addr == prev_addr && prev_ok) ok = 1   # a further variant under the same comment
    else ok = (index(run_block, "$" addr) > 0 || index(run_block, sprintf("$%02X:%s", b + 128, a)) > 0)
    if (!ok) { printf "%s:%d: %s: no comment naming $%02X:%s above it\n", FILENAME, FNR, name, b + 128, a; bad++ }
    # A one-line definition keeps the run going; a longer one when its body ends.
    code = $0; sub(/\/\/.*$/, "", code)
    prev_addr = addr; prev_ok = ok
    if (code ~ /\}[ \t]*$/) in_run = 1; else { in_run = 0; in_def = 1 }
    block = ""
    next
  }
  in_def && /^\}/ { in_def = 0; in_run = 1; block = ""; next }   # the end of a body
  in_def { next }
  /^[ \t]*\/\// { block = block "\n" $0; prev_addr = ""; in_run = 0; next }
  { block = ""; prev_addr = ""; in_run = 0 }
  END {
    if (bad) { printf "%d routine definitions without their address in the comment above\n", bad; exit 1 }
  }' "${files[@]}"
