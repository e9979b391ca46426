#!/usr/bin/env bash
# Every test ctest lists can be run again by its name: no two tests share a
# name, the names hold no printed parameter value (which may hold bytes or
# addresses that change from build to build), and every row of a
# parameterised suite is named by its suite's name generator and printed by
# a PrintTo of its parameter type.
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

# The discovered names, listed by a ctest started in a scratch copy of the
# build folder's test files: a ctest run in the build folder itself would
# replace the log of the suite that runs this check
# (Testing/Temporary/LastTest.log, every test's output) with its own.
log="$build_dir/Testing/Temporary/LastTest.log"
log_before="$(stat -c '%i %s %y' "$log" 2>/dev/null || echo none)"
copy="$(mktemp -d "${TMPDIR:-/tmp}/brelvar_test_list_XXXXXX")" || exit 1
trap 'rm -rf "$copy"' EXIT
# The top folder's test file and those of the folders it names (subdirs()),
# each at its place under the copy; what they include is named by its full
# path and read where it is.
copy_test_files() {
  local rel="$1" file="$build_dir/$1/CTestTestfile.cmake" sub
  [ -f "$file" ] || return 0
  mkdir -p "$copy/$rel" && cp "$file" "$copy/$rel/" || return 1
  while IFS= read -r sub; do
    copy_test_files "$rel/$sub" || return 1
  done < <(sed -n 's/^subdirs("\(.*\)")$/\1/p' "$file")
}
if ! copy_test_files .; then
  fail "the build folder's test files could not be copied to $copy"
fi
if ! names="$(cd "$copy" && "$ctest_cmd" -N 2>&1)"; then
  fail "ctest -N failed: $names"
fi
log_after="$(stat -c '%i %s %y' "$log" 2>/dev/null || echo none)"
if [ "$log_before" != "$log_after" ]; then
  fail "listing the tests changed the suite's log $log ($log_before, then $log_after)"
fi

# No printed value in any name.
while IFS= read -r line; do
  fail "discovered name holds a printed value: ${line#*: }"
done < <(printf '%s\n' "$names" | grep -E '^ *Test +#[0-9]+: ' | grep -E -e '-byte object' -e 'GetParam\(\) =' -e 'TypeParam =')
count="$(printf '%s\n' "$names" | grep -cE '^ *Test +#[0-9]+: ')"
if [ "$count" -eq 0 ]; then
  fail "ctest -N listed no tests"
fi
# No name that two entries share: ctest -R '^NAME$' selects one test, and a
# failure's name says which.
while read -r times name; do
  fail "discovered name shared by $times tests: $name"
done < <(printf '%s\n' "$names" | sed -n 's/^ *Test \{1,\}#[0-9]\{1,\}: //p' | sort | uniq -cd)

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
