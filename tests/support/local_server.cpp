/*
 * Runs a server program as a child process for a test. Starting forks, sends the child's output to
 * the log and polls the port every 10 ms until it answers, the child exits or the wait is used up;
 * stopping polls for the exit in the same way before it kills. Folders handed out are remembered
 * in a process-wide list, which an exit handler walks.
 */
#include "tests/support/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

bool port_answers(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons((uint16_t)port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, (sockaddr *)&a, sizeof a) == 0;
  close(fd);
  return ok;
}

void sleep_ms(int ms) {
  // nanosleep takes nanoseconds below one second, so 1500 ms is split into 1 s and 500000000 ns.
  struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

}  // namespace

const char *local_server_program(const std::vector<const char *> &places) {
  for (const char *p : places)
    if (access(p, X_OK) == 0) return p;
  return nullptr;
}

namespace {

// The servers' folders made by this process: removed when it ends with every
// test passed, kept with their logs for a look otherwise.
std::vector<std::string> g_folders;
pid_t g_owner = 0;

void remove_folders(void) {
  // A forked child inherits the list and the exit handler; the pid check keeps it from deleting
  // folders its parent still uses.
  if (getpid() != g_owner || !::testing::UnitTest::GetInstance()->Passed()) return;
  std::error_code ec;
  for (const std::string &dir : g_folders) std::filesystem::remove_all(dir, ec);
}

}  // namespace

std::string local_server_folder(const char *kind) {
  static int serial = 0;
  const std::string folder =
      std::string(BRELVAR_BINARY_DIR) + "/" + kind + "/" + std::to_string(getpid()) + "_" + std::to_string(serial++);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (g_folders.empty()) {
    g_owner = getpid();
    atexit(remove_folders);
  }
  g_folders.push_back(folder);
  return folder;
}

int local_server_start(const std::vector<std::string> &argv, const std::string &log, int port, int wait_ms) {
  if (argv.empty()) return -1;
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  fflush(stdout);
  fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    execv(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent; the parent sees the
    // exit in waitpid and returns -1.
    _exit(127);
  }
  for (int waited = 0; waited < wait_ms; waited += 10) {
    int status = 0;
    // Asked before the port: when another process holds it, a child already gone is not taken for
    // a running server.
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // it gave up (port taken?)
    if (port_answers(port)) return pid;
    sleep_ms(10);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

void local_server_stop(int *pid) {
  if (!pid || *pid <= 0) return;
  kill(*pid, SIGTERM);
  for (int waited = 0; waited < 3000; waited += 10) {
    if (waitpid(*pid, nullptr, WNOHANG) == *pid) {
      *pid = -1;
      return;
    }
    sleep_ms(10);
  }
  kill(*pid, SIGKILL);
  waitpid(*pid, nullptr, 0);
  *pid = -1;
}
