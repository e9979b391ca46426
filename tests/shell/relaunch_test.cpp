// The restart: settings saved to the file this run uses, then the program
// started again with the same arguments.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/shell/shell.h"
#include "tests/shell/process.h"

namespace {

TEST(Relaunch, SavesToTheGivenSettingsFileAndStartsAgain) {
  const std::string folder = make_test_folder("relaunch");
  const std::string given = folder + "/given.cfg";
  const std::string marker = folder + "/second_run.txt";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    // The child stands for a run started with --config given.cfg. The new
    // instance is this test program again, asked only to list its tests
    // into a file so the parent sees that it ran.
    config_defaults(&native_config);
    native_config.master_volume = 37;
    config_set_path(given.c_str());
    static std::string a0 = "test_shell", a1 = "--gtest_list_tests", a2 = "--gtest_output=json:" + marker;
    static char *argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    cmdline_options.argc = 3;
    cmdline_options.argv = argv;
    if (!freopen("/dev/null", "w", stdout)) _exit(3);
    relaunch_self();
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string saved = read_file(given);
  EXPECT_NE(saved.find("master_volume"), std::string::npos) << saved;
  EXPECT_NE(saved.find("37"), std::string::npos) << saved;
  EXPECT_FALSE(read_file(marker).empty());
}

}  // namespace
