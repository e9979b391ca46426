#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

int free_display_number(int first) {
  for (int n = first + getpid() % 20000, tries = 0; tries < 100; n++, tries++) {
    if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0 &&
        access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0)
      return n;
  }
  return 0;
}

OwnXServer::OwnXServer(const std::string &xvfb, const std::string &log, const std::vector<std::string> &extra,
                       int first) {
  const int number = free_display_number(first);
  if (!number) return;
  display_ = ':' + std::to_string(number);
  std::vector<std::string> args = {"Xvfb", display_, "-nolisten", "tcp"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"-screen", "0", "1280x800x24"});
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fflush(stdout);
  fflush(stderr);
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    execv(xvfb.c_str(), argv.data());
    _exit(127);
  }
  const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (int waited = 0; waited < 30000 && !ready_; waited += 20) {
    int status = 0;
    if (pid_ < 0 || waitpid(pid_, &status, WNOHANG) != 0) {
      pid_ = -1;  // it ended (another server took the number first)
      return;
    }
    ready_ = access(socket_path.c_str(), F_OK) == 0;
    if (!ready_) usleep(20000);
  }
  // The socket is this server's only while it runs.
  int status = 0;
  if (ready_ && waitpid(pid_, &status, WNOHANG) != 0) {
    ready_ = false;
    pid_ = -1;
  }
}

void OwnXServer::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);  // our own child, by its id
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string OwnXServer::window_list() const {
  std::string text;
  const std::string command = "DISPLAY=" + display_ + " xwininfo -root -tree 2>/dev/null";
  if (FILE *p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    pclose(p);
  }
  return text;
}
