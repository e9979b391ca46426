#!/usr/bin/env bash
# Every test ctest lists can be run again by its name: the names hold no
# printed parameter value (which may hold bytes or addresses that change
# from build to build), and every row of a parameterised suite is named by
# its suite's name generator and printed by a PrintTo of its parameter type.
# Usage: readable_rows_test.sh CTEST BUILD_DIR TEST_PROGRAM...
set -uo pipefail
ctest_cmd="$1"
build_dir="$2"
shift 2
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# The discovered names: no printed value in any of them.
if ! names="$(cd "$build_dir" && "$ctest_cmd" -N 2>&1)"; then
  fail "ctest -N failed: $names"
fi
while IFS= read -r line; do
  fail "discovered name holds a printed value: ${line#*: }"
done < <(printf '%s\n' "$names" | grep -E '^ *Test +#[0-9]+: ' | grep -E -e '-byte object' -e 'GetParam\(\) =' -e 'TypeParam =')
count="$(printf '%s\n' "$names" | grep -cE '^ *Test +#[0-9]+: ')"
if [ "$count" -eq 0 ]; then
  fail "ctest -N listed no tests"
fi

# Each program's own listing: a parameterised row ("  Test/row  # GetParam() =
# value") has a name of its own (not its index) and a printed value (not
# gtest's bytes of an object it cannot print).
for program in "$@"; do
  if ! listing="$(cd "$build_dir" && "$program" --gtest_list_tests 2>&1)"; then
    fail "$(basename "$program") --gtest_list_tests failed: $listing"
    continue
  fi
  while IFS= read -r report; do
    fail "$(basename "$program"): $report"
  done < <(printf '%s\n' "$listing" | awk '
    /^[^ ]/ { suite = $1; next }
    /^  [^ ]+  # GetParam\(\) = / {
      row = $1
      value = $0
      sub(/^  [^ ]+  # GetParam\(\) = /, "", value)
      index_only = row ~ /\/[0-9]+$/
      unprinted = value ~ /-byte object/
      if (index_only) print suite row ": row named by its index (the suite has no name generator)"
      if (unprinted) print suite row ": value printed as bytes (its type has no PrintTo): " value
    }')
done

if [ "$failures" -gt 0 ]; then
  echo "$failures test name(s) cannot be run again by name"
  exit 1
fi
echo "every test name is readable and stable ($count tests)"
