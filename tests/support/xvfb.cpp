#include "tests/support/xvfb.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

bool find_on_path(const char *name, std::string *out) {
  const char *path = getenv("PATH");
  std::string all = path ? path : "";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string full = all.substr(start, end - start) + "/" + name;
    if (access(full.c_str(), X_OK) == 0) {
      *out = full;
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool rerun_under_xvfb(const char *child_flag, const char *marker_env, const std::string &marker, int *exit_code) {
  std::string xvfb_run;
  if (!find_on_path("xvfb-run", &xvfb_run)) return false;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return false;
  self[n] = '\0';
  const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  // xvfb-run -a takes the first server number from its start on whose lock
  // file it finds none: runs that start at once from one number can take the
  // same one, and one's program then meets the other's server. Each process
  // starts its search at a number of its own.
  const std::string first_server = std::to_string(100 + getpid() % 20000);
  unlink(marker.c_str());
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setenv(child_flag, "1", 1);
    setenv(marker_env, marker.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char *argv[] = {xvfb_run.c_str(),        "-n", first_server.c_str(), "-a",   "-s",
                          "-screen 0 1280x800x24", self, filter.c_str(),       nullptr};
    execv(argv[0], (char *const *)argv);
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return access(marker.c_str(), F_OK) == 0;
}
