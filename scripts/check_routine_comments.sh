#!/usr/bin/env bash
# Every routine definition under recomp/ names its own address, $BB:AAAA
# (either bank, $80-$BF or $00-$3F), in the comment on the line(s) directly
# above it. Variants of one address defined on consecutive one-line
# definitions share the comment above the first. Prints file:line of each
# definition without one and exits 1; exits 0 when all have it.
#   scripts/check_routine_comments.sh [SOURCE_DIR]
set -uo pipefail
SRC="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$SRC" || exit 2
mapfile -t files < <(find recomp -name '*.cpp' | LC_ALL=C sort)
awk '
  function hex2(s,   i, v) { v = 0; for (i = 1; i <= 2; i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }
  FNR == 1 { block = ""; prev_addr = ""; prev_ok = 0 }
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
    if (addr == prev_addr) ok = prev_ok   # a further variant under the same comment
    else ok = (index(block, "$" addr) > 0 || index(block, sprintf("$%02X:%s", b + 128, a)) > 0)
    if (!ok) { printf "%s:%d: %s: no comment naming $%02X:%s above it\n", FILENAME, FNR, name, b + 128, a; bad++ }
    # A one-line definition lets the next variant of its address share the comment.
    code = $0; sub(/\/\/.*$/, "", code)
    if (code ~ /\}[ \t]*$/) { prev_addr = addr; prev_ok = ok } else prev_addr = ""
    block = ""
    next
  }
  /^[ \t]*\/\// { block = block "\n" $0; prev_addr = ""; next }
  { block = ""; prev_addr = "" }
  END {
    if (bad) { printf "%d routine definitions without their address in the comment above\n", bad; exit 1 }
  }' "${files[@]}"
