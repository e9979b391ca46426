#!/usr/bin/env bash
# Finds a routine of the game by its address: the native body of every
# variant, its callers, its reading, its interpreter-match cases and the
# comment above its first body.
#   scripts/where.sh ADDRESS [ADDRESS ...]
# An address may be written in any of the tree's spellings: $83:CEC8, 83CEC8,
# $03CEC8, 0x03CEC8, CODE_83CEC8, bank_03_CEC8, kCallee_83CEC8, R83CEC8, with
# or without a variant suffix (_M0X0). Banks $80-$BF and $00-$3F name the same
# routine (the FastROM mirror); every spelling of both is searched.
# Plain grep and awk over the source tree: no build is needed. Exit status 0
# when something was found for every address, 1 when an address has no trace
# in the tree, 2 for an address that cannot be read.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ $# -eq 0 ]; then
  echo "usage: scripts/where.sh ADDRESS [ADDRESS ...]   (e.g. \$83:CEC8, bank_03_CEC8, 0x03CEC8)" >&2
  exit 2
fi

# Prints "LO HI AAAA" (bank with bit 23 clear and set, offset) for one
# spelling, or nothing when it names no routine address.
normalise() {
  local s="$1"
  s="${s#kCallee_}"
  s="${s#CODE_}"
  s="${s#bank_}"
  s="${s#\$}"
  s="${s#0x}"
  s="${s#0X}"
  s="${s#R}"
  s="$(printf '%s' "$s" | sed -E 's/_M[01]X[01]$//; s/[u]$//; s/[:_]//g' | tr 'a-f' 'A-F')"
  case "$s" in
    [0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]) ;;
    *) return 1 ;;
  esac
  local bank=$((16#${s:0:2}))
  if [ "$bank" -ge 128 ] && [ "$bank" -lt 192 ]; then
    bank=$((bank - 128))
  elif [ "$bank" -ge 64 ]; then
    return 1
  fi
  printf '%02X %02X %s\n' "$bank" $((bank + 128)) "${s:2:4}"
}

status=0
first=1
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
for arg in "$@"; do
  if ! read -r LO HI A < <(normalise "$arg"); then
    echo "where: '$arg' is not a routine address (banks \$00-\$3F or \$80-\$BF, e.g. \$83:CEC8)" >&2
    status=2
    continue
  fi
  [ "$first" -eq 1 ] || echo
  first=0

  # Every spelling of the address, in one pattern: the names, the callee
  # constants, the numbers (sites and targets), the readings' operands and
  # segments, and the comments' $BB:AAAA.
  pat="(CODE_${HI}${A}|bank_${LO}_${A}|kCallee_(${HI}|${LO})${A}|0[xX](${HI}|${LO})${A}|\\\$(${HI}|${LO}):?${A}|\"R(${HI}|${LO})${A})([^0-9A-Za-z]|u|_|\$)"
  cd "$ROOT" || exit 2
  found="$(grep -rnIE --include='*.cpp' --include='*.h' --include='*.inc' --include='*.s' --include='*.txt' \
           "$pat" recomp app runtime port bench tests 2>/dev/null)"
  # The readings' labels at the address, and the instructions of their files
  # that call or jump to them by label (JSR .loword(label), BRA label).
  labels="$(printf '%s\n' "$found" |
    sed -nE "s/^(tests\/[^:]*\/readings\/[^:]*):[0-9]+:\.assert +([A-Za-z_][A-Za-z0-9_]*) *= *\\\$(${HI}|${LO})${A} *,.*/\1 \2/p" | sort -u)"
  lpat=""
  by_label=""
  while read -r lfile label; do
    [ -n "$label" ] || continue
    lpat="${lpat:+$lpat|}$label"
    by_label="$by_label$(grep -nE "^[^;]*[[:space:]](jsr|jsl|jmp|jml|brl|bra|beq|bne|bcc|bcs|bpl|bmi|bvc|bvs)[[:space:]]+(\.loword\()?${label}([^A-Za-z0-9_]|\$)" "$lfile" |
      sed "s|^|$lfile:|")
"
  done <<< "$labels"
  printf '%s\n%s\n' "$found" "$by_label" | grep -v '^$' | sort -t: -k1,1 -k2,2n -s |
  awk -v LO="$LO" -v HI="$HI" -v A="$A" -v LABELS="$lpat" '
    function add(sec, s) { out[sec] = out[sec] "  " s "\n"; n[sec]++ }
    {
      c1 = index($0, ":"); file = substr($0, 1, c1 - 1); rest = substr($0, c1 + 1)
      c2 = index(rest, ":"); line = substr(rest, 1, c2 - 1); text = substr(rest, c2 + 1)
      where = file ":" line
      t = text; sub(/^[ \t]+/, "", t)
      if (length(t) > 150) t = substr(t, 1, 147) "..."
      names = "(CODE_" HI A "|bank_" LO "_" A ")_M[01]X[01]"
      nums = "0[xX](" HI "|" LO ")" A
      code = text; sub(/\/\/.*$/, "", code)   # the line without its comment
      code2 = text; sub(/;.*$/, "", code2)     # a line of a reading without its comment
      if (file == "recomp/variants.txt") {
        if (match(text, names)) {
          split(text, f, ":"); subs[f[1]] = subs[f[1]] " " substr(text, RSTART, RLENGTH)
          if (!(f[1] in sline)) sline[f[1]] = where
        }
        next
      }
      if (file ~ /^tests\/[^\/]+\/readings\//) {
        if (text ~ "^\\.segment \"R(" HI "|" LO ")" A) add("r", where ": " t "   [chunk]")
        else if (text ~ "^\\.assert") add("r", where ": " t "   [anchor]")
        else if (text ~ /^[ \t]*;/) next
        else if (text ~ "(jsl|jsr|jml|jmp|\\.faraddr|\\.word|\\.addr)[ \t]+[a-z:]*\\$(" HI "|" LO ")" A) add("c", where ": " t "   [reading]")
        else if (LABELS != "" && code2 ~ "[ \t](jsr|jsl|jmp|jml|brl|bra|beq|bne|bcc|bcs|bpl|bmi|bvc|bvs)[ \t]+(\\.loword\\()?(" LABELS ")([^A-Za-z0-9_]|$)") add("c", where ": " t "   [reading]")
        else if (text ~ ";[ \t]*\\$(" HI "|" LO "):" A "([^0-9A-F]|$)") add("r", where ": " t)
        next
      }
      if (file ~ /^(tests|bench)\//) {
        if (file ~ /^tests\// && code ~ "\"[^\"]*\",[ \t]*" nums "u?[ \t]*,") add("m", where ": " t)
        else if (code ~ names || code ~ "kCallee_|" nums) add("t", where ": " t)
        next
      }
      if (file ~ /^recomp\// && code ~ "^RECOMP_ROUTINE\\(" names "\\)") { add("b", where ": " t); next }
      if (code ~ "RK_ENTER[A-Z_]*\\(.*" nums) { add("b", where ": " t "   [entry]"); next }
      if (code ~ "^[ \t]*(uint32_t|extern)[ \t]+" names "[ \t]*\\(CpuState") next   # a declaration
      if (code ~ names || code ~ "kCallee_(" HI "|" LO ")" A || code ~ nums) { add("c", where ": " t); next }
    }
    END {
      printf "$%s:%s   CODE_%s%s / bank_%s_%s / kCallee_%s%s / site 0x%s%s\n", HI, A, HI, A, LO, A, HI, A, LO, A
      found = 0
      for (s in subs) { printf "subsystem %s:%s   (%s)\n", s, subs[s], sline[s]; found = 1 }
      split("b c r m t", order, " ")
      title["b"] = "bodies"; title["c"] = "callers"; title["r"] = "reading"
      title["m"] = "interpreter-match cases"; title["t"] = "other tests and benchmarks"
      for (i = 1; i <= 5; i++) {
        k = order[i]
        if (n[k]) { printf "%s (%d):\n%s", title[k], n[k], out[k]; found = 1 }
        else printf "%s: none\n", title[k]
      }
      if (!found) printf "where: nothing in the tree names $%s:%s\n", HI, A > "/dev/stderr"
      exit found ? 0 : 1
    }' | tee "$tmp"
  rc=${PIPESTATUS[3]}
  # What the first body's comment says: the comment above its definition
  # (or above the variants of its address defined just before it).
  body_at="$(sed -n '/^bodies/,/^[a-z]/p' "$tmp" | grep -m1 'RECOMP_ROUTINE(' | sed -E 's/^  ([^:]+):([0-9]+):.*/\1 \2/')"
  if [ -n "$body_at" ]; then
    awk -v at="${body_at#* }" '
      { line[NR] = $0 }
      NR == at {
        name = $0; sub(/^RECOMP_ROUTINE\(/, "", name); sub(/_M[01]X[01]\).*/, "", name)
        k = at - 1
        while (k > 0 && index(line[k], "RECOMP_ROUTINE(" name "_M") == 1) k--   # its other variants
        e = k
        while (k > 0 && line[k] ~ /^[ \t]*\/\//) k--
        if (e > k) { print "comment:"; for (i = k + 1; i <= e; i++) print "  " line[i] }
        exit
      }' "${body_at% *}"
  fi
  if [ "$rc" -ne 0 ] && [ "$status" -eq 0 ]; then status=1; fi
done
exit "$status"
