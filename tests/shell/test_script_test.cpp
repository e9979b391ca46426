// scripts/test.sh in a clone of its own: the public vectors are required
// only under CI; elsewhere a missing vector folder is named once and the
// suites that read it skip. The clone holds the real test.sh beside stub
// setup, build and fuzz scripts, and a stub ctest records what it was given.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell/process.h"

namespace {

struct Clone {
  std::string root, repo, testdata;
};

Clone make_clone(const std::string &name) {
  Clone c;
  c.root = make_test_folder(name);
  c.repo = c.root + "/brelvar";
  c.testdata = c.root + "/shared/testdata";  // ../shared/testdata of the clone
  std::filesystem::create_directories(c.repo + "/scripts");
  std::filesystem::create_directories(c.repo + "/build");
  std::filesystem::create_directories(c.root + "/bin");
  std::filesystem::copy_file(std::string(BRELVAR_SOURCE_DIR) + "/scripts/test.sh", c.repo + "/scripts/test.sh");
  for (const char *stub : {"setup.sh", "build.sh", "fuzz.sh"}) write_file(c.repo + "/scripts/" + stub, "exit 0\n");
  const std::string ctest = c.root + "/bin/ctest";
  write_file(ctest, "#!/bin/sh\nprintf '%s' \"${BRELVAR_REQUIRE_VECTORS:-}\" > \"$PWD/ctest_saw\"\n");
  chmod(ctest.c_str(), 0755);
  return c;
}

}  // namespace

TEST(TestScript, RequiresTheVectorsOnlyUnderCi) {
  struct Case {
    const char *what;
    const char *ci;
    bool folder_present;
    const char *required;  // what ctest sees in BRELVAR_REQUIRE_VECTORS
    bool names_folder;
  } cases[] = {
      {"a clone on its own", "", false, "", true},          {"a clone on its own, CI=false", "false", false, "", true},
      {"CI without the folder", "true", false, "1", false}, {"CI with the folder", "true", true, "1", false},
      {"a local run with the folder", "", true, "", false},
  };
  int n = 0;
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Clone c = make_clone("test_script_" + std::to_string(n++));
    if (t.folder_present) std::filesystem::create_directories(c.testdata);
    const char *path = getenv("PATH");
    RunResult r = run_program("/bin/bash", c.repo, {"scripts/test.sh"},
                              {{"PATH", c.root + "/bin:" + (path ? path : "/usr/bin:/bin")},
                               {"CI", t.ci},
                               {"BRELVAR_REQUIRE_VECTORS", ""},
                               {"BUILD_DIR", "build"},
                               {"FUZZ_SECONDS", "1"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(c.repo + "/build/ctest_saw"), t.required);
    const std::string folder = std::filesystem::weakly_canonical(c.testdata).string();
    const size_t at = r.out.find(folder + " not found");
    EXPECT_EQ(at != std::string::npos, t.names_folder) << r.out;
    if (t.names_folder) {
      EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
  }
}
