#!/usr/bin/env bash
# scripts/where.sh on a few routines: every spelling of an address finds the
# same report, and its bodies are the RECOMP_ROUTINE lines of every variant
# that recomp/variants.txt lists for the address; a routine called from
# other code shows its callers, its reading and its interpreter-match cases.
# Then scripts/check_routine_comments.sh on planted definitions.
#   tests/where/where_test.sh SOURCE_DIR
set -uo pipefail
SRC="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
WHERE="$SRC/scripts/where.sh"
fail=0
bad() { echo "FAIL: $*"; fail=$((fail + 1)); }

# LO HI AAAA: a routine at bank $LO (bit 23 clear) / $HI (set), offset AAAA.
check() {
  local lo="$1" hi="$2" a="$3" ref="" out s
  for s in "\$$hi:$a" "$hi$a" "0x$lo$a" "bank_${lo}_$a" "CODE_$hi$a" "kCallee_$hi$a" "\$$lo:$a" "${lo}${a}_M0X0"; do
    if ! out="$("$WHERE" "$s")"; then
      bad "where.sh $s exits non-zero"
      continue
    fi
    if [ -z "$ref" ]; then ref="$out"; elif [ "$out" != "$ref" ]; then bad "where.sh $s differs from where.sh \$$hi:$a"; fi
  done
  # The variants the list names for the address, and the bodies found.
  local want got
  want="$(grep -E "^[0-9]+: (CODE_$hi$a|bank_${lo}_$a)_M[01]X[01]\$" "$SRC/recomp/variants.txt" | sed 's/^[0-9]*: //' | sort)"
  got="$(printf '%s\n' "$ref" | sed -n '/^bodies/,/^[a-z]/p' | grep -oE 'RECOMP_ROUTINE\([A-Za-z0-9_]+\)' |
         sed -E 's/RECOMP_ROUTINE\((.*)\)/\1/' | sort)"
  [ -n "$want" ] || bad "\$$hi:$a: no variant in recomp/variants.txt (pick another address)"
  [ "$want" = "$got" ] || bad "\$$hi:$a: bodies [$(echo $got)] but variants.txt lists [$(echo $want)]"
  # Each body line is where the report says it is.
  local loc file line name
  while read -r loc name; do
    file="${loc%%:*}"; line="${loc#*:}"; line="${line%:}"
    sed -n "${line}p" "$SRC/$file" | grep -q "^RECOMP_ROUTINE($name)" || bad "\$$hi:$a: $file:$line is not RECOMP_ROUTINE($name)"
  done < <(printf '%s\n' "$ref" | sed -n '/^bodies/,/^[a-z]/p' |
           sed -nE 's/^  ([^ ]+:[0-9]+): RECOMP_ROUTINE\(([A-Za-z0-9_]+)\).*/\1 \2/p')
  printf '%s\n' "$ref"
}

# Sections that a routine with callers, reading and cases must show.
has() {
  local spelling="$1" section="$2" out
  out="$("$WHERE" "$spelling")"
  printf '%s\n' "$out" | grep -qE "^$section \([0-9]+\):" || bad "where.sh $spelling shows no $section"
}

check 03 83 CEC8 >/dev/null   # bank_03_ names: the link records' list record
check 00 80 8604 >/dev/null   # CODE_80 names: the pad words of the frame
check 0A 8A D94F >/dev/null   # a presentation shot step
for s in '$83:CEC8' '$80:8604'; do
  for section in bodies callers reading "interpreter-match cases"; do has "$s" "$section"; done
done
# A caller by label inside a reading ($83:CEC8 is called with JSR .loword).
"$WHERE" '$83:CEC8' | grep -q 'jsr .loword(list_record).*\[reading\]' || bad "no reading caller by label for \$83:CEC8"

"$WHERE" 'not-an-address' >/dev/null 2>&1; [ $? -eq 2 ] || bad "an unreadable address does not exit 2"
"$WHERE" '7E:1234' >/dev/null 2>&1; [ $? -eq 2 ] || bad "a work-RAM address does not exit 2"

# The comment check on a planted tree: each definition without its address
# in the comment above is listed with its line, and only those.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/recomp/demo"
cat > "$work/recomp/demo/planted.cpp" <<'CPP'
// $83:CEC8: the record at index $02 of the record list at A.
RECOMP_ROUTINE(bank_03_CEC8_M0X0) { return list_record(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CEC8_M1X1) { return list_record(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CED8_M0X0) { return other(cpu, __func__); }

// $80:8604 and $80:8EAE: named together above a run.
RECOMP_ROUTINE(CODE_808604_M0X0) {
  return 0;
}
RECOMP_ROUTINE(CODE_808EAE_M0X0) { return 0; }

// A comment without the address.
RECOMP_ROUTINE(CODE_80F4FA_M1X1) { return 0; }

// $00:F531 (the bank with bit 23 clear).
RECOMP_ROUTINE(bank_00_F531_M0X0) { return 0; }
RECOMP_ROUTINE(CODE_8AD94F_M0X0) { return 0; }
CPP
out="$("$SRC/scripts/check_routine_comments.sh" "$work")"; rc=$?
[ "$rc" -eq 1 ] || bad "the comment check exits $rc on a planted tree with faults"
listed="$(printf '%s\n' "$out" | grep -oE '^recomp/demo/planted.cpp:[0-9]+' | sed 's/.*://' | tr '\n' ' ')"
[ "$listed" = "4 13 17 " ] || bad "the comment check lists lines [$listed], not [4 13 17 ]"
printf '// $8A:D94F: a shot step.\nRECOMP_ROUTINE(CODE_8AD94F_M0X0) { return 0; }\n' > "$work/recomp/demo/planted.cpp"
"$SRC/scripts/check_routine_comments.sh" "$work" >/dev/null || bad "the comment check fails a tree without faults"

if [ "$fail" -eq 0 ]; then echo "where: 1 passed, 0 failed"; else echo "where: 0 passed, 1 failed ($fail checks)"; exit 1; fi
