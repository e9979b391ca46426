// The scripts, each in a clone of its own. scripts/test.sh: the public
// vectors are required only under CI; elsewhere a missing vector folder is
// named once and the suites that read it skip. The clone holds the real
// test.sh beside stub setup, build and fuzz scripts, and a stub ctest
// records what it was given. The build scripts: how they read BRELVAR_WERROR.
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

// scripts/build.sh and scripts/sanitize.sh read BRELVAR_WERROR in one place
// (scripts/werror.sh) and configure with what it says: only 1 makes warnings
// errors. Each runs in a clone of its own with the real scripts, a stub
// cmake that records the -DBRELVAR_WARNINGS_AS_ERRORS it was given, and a
// stub ctest.
TEST(BuildScripts, ReadBrelvarWerrorInOnePlace) {
  struct Case {
    const char *what;
    const char *werror;   // BRELVAR_WERROR
    const char *reading;  // scripts/werror.sh replaced by this (null: the real one)
    const char *configured;
  } cases[] = {
      {"1", "1", nullptr, "ON"},
      {"empty (as unset)", "", nullptr, "OFF"},
      {"0", "0", nullptr, "OFF"},
      {"ON", "ON", nullptr, "OFF"},
      {"1 with a space", "1 ", nullptr, "OFF"},
      {"the one reading replaced", "1", "werror=FROM_THE_READING\n", "FROM_THE_READING"},
  };
  int n = 0;
  for (const Case &t : cases) {
    for (const char *script : {"build.sh", "sanitize.sh"}) {
      SCOPED_TRACE(std::string(t.what) + ", " + script);
      const std::string root = make_test_folder("build_scripts_" + std::to_string(n++));
      const std::string repo = root + "/brelvar", bin = root + "/bin";
      for (const char *dir : {"/scripts", "/build", "/build-sanitize"}) std::filesystem::create_directories(repo + dir);
      std::filesystem::create_directories(bin);
      for (const char *name : {"build.sh", "sanitize.sh", "werror.sh"}) {
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::copy_file(std::string(BRELVAR_SOURCE_DIR) + "/scripts/" + name,
                                               repo + "/scripts/" + name, ec))
            << name << ": " << ec.message();
      }
      if (t.reading) {
        ASSERT_TRUE(write_file(repo + "/scripts/werror.sh", t.reading));
      }
      const std::string seen = root + "/werror_seen";
      ASSERT_TRUE(write_file(bin + "/cmake",
                             "#!/bin/sh\nfor a; do case \"$a\" in -DBRELVAR_WARNINGS_AS_ERRORS=*) "
                             "echo \"${a#*=}\" >> '" +
                                 seen + "';; esac; done\n"));
      ASSERT_TRUE(write_file(bin + "/ctest", "#!/bin/sh\nexit 0\n"));
      chmod((bin + "/cmake").c_str(), 0755);
      chmod((bin + "/ctest").c_str(), 0755);
      const char *path = getenv("PATH");
      const RunResult r = run_program("/bin/bash", repo, {std::string("scripts/") + script},
                                      {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")},
                                       {"BRELVAR_WERROR", t.werror},
                                       {"BUILD_DIR", "build"},
                                       {"SANITIZE_BUILD_DIR", "build-sanitize"}});
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(read_file(seen), std::string(t.configured) + "\n");
    }
  }
}
