/*
 * Gives each diagnostics test a clean process state and its own folder, then undoes both. Set-up
 * clears the switches and cached values before it installs the observers, because the diagnostics
 * keep what they read from the environment. Tear-down closes the logs before it deletes the folder
 * they were written to.
 */
#include "tests/diag/diag_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/diag.h"
#include "runtime/host/tier2.h"

namespace {
// A switch missing from this list would leak in from the shell or from an earlier test.
const char *const kSwitches[] = {
    "ORVIK_WLOG",          "ORVIK_WLOG_FUNC_PREFIX", "ORVIK_WLOG_MAXCALLS",  "ORVIK_WLOG_ADDR",
    "ORVIK_WLOG_ADDR_CAP", "ORVIK_WLOG_STATE",       "ORVIK_NMI_BUSY_WATCH", "ORVIK_STACK_TRIPWIRE",
    "ORVIK_TIER2_JOURNAL", "ORVIK_TIER2_MANIFEST",   "ORVIK_TIER2_VERBOSE",
};
}  // namespace

void DiagTest::SetUp() {
  for (const char *name : kSwitches) plat_unsetenv(name);
  plat_env_reset_cache();
  diag_reset_for_tests();
  tier2_reset_for_tests();
  wram.assign(kWramSize, 0);
  cpu_state_init(&g_cpu, wram.data());
  bus_set_devices(nullptr);
  g_frame_counter = 0;
  recomp_depth = 0;
  recomp_current_name = "(none)";
  stack_audit_clear();
  diag_set_interp_pc_source(nullptr);
  diag_install();

  const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterised tests have slashes in their names, which would otherwise become nested folders.
  for (char &c : name) {
    if (c == '/') c = '_';
  }
  // The child of a death test (gtest starts the program again for the one
  // test, and it ends in the death) shares its parent's folder, which the
  // parent removes.
  const bool death_test_child = !GTEST_FLAG_GET(internal_run_death_test).empty();
  // The process number keeps parallel runs of one test apart.
  const long owner = death_test_child ? (long)getppid() : (long)plat_getpid();
  folder = std::string(BRELVAR_BINARY_DIR) + "/test_tmp/diag/" + name + "_p" + std::to_string(owner);
  plat_mkdir_p(folder.c_str());
}

void DiagTest::TearDown() {
  diag_reset_for_tests();
  tier2_reset_for_tests();
  bus_set_write_observers(nullptr, nullptr);
  recomp_set_frame_observers(nullptr, nullptr);
  diag_set_interp_pc_source(nullptr);
  for (const char *name : kSwitches) plat_unsetenv(name);
  plat_env_reset_cache();
  // The logs are closed: a passed test's folder goes, a failed one's stays
  // for a look.
  if (!HasFailure()) {
    std::error_code ec;
    // The error_code form doesn't throw, so a failed removal doesn't fail the test.
    std::filesystem::remove_all(folder, ec);
  }
}

// Deletes any old file of that name but creates none; the code under test has to make it.
std::string DiagTest::scratch(const std::string &file) const {
  std::string path = folder + "/" + file;
  std::remove(path.c_str());
  return path;
}

// A missing file reads as an empty string, so comparing with "" doesn't prove that the file
// exists.
std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> read_lines(const std::string &path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}
