#!/usr/bin/env bash
# The tests leave nothing outside the build folder's scratch places. Run
# with a home folder and a temporary folder of their own, the window tests
# (SDL on an X server, under xvfb-run without a display) leave the home
# empty: no graphics driver's shader cache, no settings. They and the tests
# whose scratch folders are in the build folder leave the temporary folder
# empty, and no folder of theirs in the build folder once they pass.
# Usage: nothing_left_behind_test.sh BUILD_DIR TEST_SHELL TEST_LAUNCHER TEST_DIAG TEST_PLATFORM TEST_SAVESTATE
#          TEST_LOBBY
# Exit 77 (skipped) when a test it runs was skipped (no display could be
# had, no mosquitto) and nothing was left.
set -uo pipefail
build_dir="$1"
shell_program="$2"
launcher_program="$3"
diag_program="$4"
platform_program="$5"
savestate_program="$6"
lobby_program="$7"
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

scratch="$(mktemp -d "${TMPDIR:-/tmp}/brelvar_left_behind_XXXXXX")" || exit 1
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
tmp="$scratch/tmp"
mkdir -p "$home" "$tmp" || exit 1
# An X display of the desktop stays reachable with the home moved.
if [ -n "${DISPLAY:-}" ] && [ -z "${XAUTHORITY:-}" ]; then export XAUTHORITY="$HOME/.Xauthority"; fi
# A user's folders: whatever follows the home or the XDG folders (the
# graphics driver's cache follows XDG_CACHE_HOME) lands in the scratch home.
export HOME="$home" TMPDIR="$tmp" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"

# The build folder's places that the tests of older builds used.
places=("$build_dir/tmp_platform_test" "$build_dir/savestate_unreadable" "$build_dir/savestate_links")
snapshot() { find "$1" -printf '%i %T@ %p\n' 2>/dev/null | sort; }
declare -A before
for p in "${places[@]}"; do before[$p]="$(snapshot "$p")"; done

# run NAME PROGRAM FILTER: the program's tests that FILTER selects, from the
# build folder as ctest runs them; its output in $scratch/NAME.log and its
# process id in $pid. A test that gtest skipped ("[  SKIPPED ] Suite.Name
# (N ms)", in this process or in the one it started under xvfb-run) is
# added to $skipped.
pid=0
skipped=""
run() {
  local name="$1" program="$2" filter="$3" rc
  (cd "$build_dir" && exec "$program" --gtest_filter="$filter") > "$scratch/$name.log" 2>&1 &
  pid=$!
  wait "$pid"
  rc=$?
  skipped="$skipped$(sed -n 's/^\[  SKIPPED \] \([^ ]*\) ([0-9]* ms)$/ \1/p' "$scratch/$name.log" | sort -u | tr '\n' ' ')"
  if [ "$rc" -ne 0 ]; then
    fail "$name ($filter) failed with exit code $rc:"
    tail -40 "$scratch/$name.log"
  elif ! grep -q -e '^\[       OK \]' -e '^\[  SKIPPED \]' "$scratch/$name.log"; then
    fail "$name ($filter) ran no test"
  fi
}

# The window tests, and a test of the lobby's own broker (whose folder,
# <build>/mqtt_brokers/<pid>_<n>, carries the process id).
run shell "$shell_program" 'ToastWindow.*:OnlineLobbyWindow.*'
run launcher "$launcher_program" 'LauncherWindowTest.*'
run lobby "$lobby_program" 'RealBroker.WrongCodeNeverMatches'
own_folders=("$build_dir/mqtt_brokers/${pid}_*")
# The tests whose scratch folders are in the build folder.
run diag "$diag_program" '*'
own_folders+=("$build_dir/test_tmp/diag/*_p$pid")
run platform "$platform_program" 'PlatformPaths.*'
run savestate "$savestate_program" '*'

left="$(find "$home" -mindepth 1 | head -20)"
if [ -n "$left" ]; then
  fail "the home folder holds $(find "$home" -mindepth 1 -type f | wc -l) file(s) afterwards:"
  printf '%s\n' "$left" | sed "s|^$home|  ~|"
fi
left="$(find "$tmp" -mindepth 1 | head -20)"
if [ -n "$left" ]; then
  fail "the temporary folder holds what the tests made:"
  printf '%s\n' "$left" | sed "s|^|  |"
fi
for pattern in "${own_folders[@]}"; do
  kept="$(compgen -G "$pattern")"
  if [ -n "$kept" ]; then
    fail "the tests passed and kept $(printf '%s\n' "$kept" | wc -l) scratch folder(s) $pattern"
  fi
done
for p in "${places[@]}"; do
  if [ "$(snapshot "$p")" != "${before[$p]}" ]; then fail "the tests wrote into $p"; fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures place(s) hold what the tests left"
  exit 1
fi
if [ -n "$skipped" ]; then
  echo "skipped here:$skipped"
  exit 77
fi
echo "the tests left the home and the temporary folder empty and no scratch folder of a passed test"
