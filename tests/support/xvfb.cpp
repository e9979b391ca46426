#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  // Its server never resets (one that does drops a client that connects
  // while it resets, after another client left it alone).
  unlink(marker.c_str());
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setenv(child_flag, "1", 1);
    setenv(marker_env, marker.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char *argv[] = {
        xvfb_run.c_str(), "-n",   first_server.c_str(), "-a", "-s", "-noreset -screen 0 1280x800x24", self,
        filter.c_str(),   nullptr};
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

namespace {

const long kServerBoundMs = 30000;  // how long a server is given to answer

long ms_since(std::chrono::steady_clock::time_point start) {
  return (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

std::string how_it_ended(int status) {
  if (WIFEXITED(status)) return "it ended with exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "it ended by signal " + std::to_string(WTERMSIG(status));
  return "it ended";
}

// True once a connection to the X server of display `number` (its socket
// file) has succeeded; with `answered`, once the server has also answered
// the X protocol's connection set-up with a success. A connection the
// server answers makes it a client of the server, whose going leaves the
// server alone; a server that resets then does so, and drops what connects
// in the meantime, so for one that resets only the connect counts (a
// connection that never sent its set-up is no client). Waits at most
// `bound_ms` for the answer; *why says what failed.
bool connect_once(int number, bool answered, long bound_ms, std::string *why) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *why = std::string("no socket: ") + strerror(errno);
    return false;
  }
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%d", number);
  bool ok = connect(fd, (const sockaddr *)&addr, sizeof addr) == 0;
  if (!ok) *why = std::string("the connect to ") + addr.sun_path + " failed: " + strerror(errno);
  if (ok && answered) {
    // The set-up of a client that gives no authorisation: byte order
    // (little end first), protocol 11.0, no names.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ok = send(fd, setup, sizeof setup, MSG_NOSIGNAL) == (ssize_t)sizeof setup;
    if (!ok) *why = std::string("the connection set-up could not be sent: ") + strerror(errno);
    unsigned char status = 0;
    pollfd p = {fd, POLLIN, 0};
    int r = 0;
    if (ok) {
      do r = poll(&p, 1, (int)bound_ms);
      while (r < 0 && errno == EINTR);
    }
    if (ok && r <= 0) {
      ok = false;
      *why = "the connection set-up was not answered";
    } else if (ok && (recv(fd, &status, 1, 0) != 1 || status != 1)) {
      ok = false;
      *why = "the connection set-up was refused";
    }
  }
  close(fd);
  return ok;
}

std::string file_text(const std::string &path) {
  std::string text;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
  }
  return text;
}

}  // namespace

OwnXServer::OwnXServer(const std::string &xvfb, const std::string &log, const std::vector<std::string> &extra,
                       int first, XServerResets resets)
    : log_(log) {
  const int number = free_display_number(first);
  if (!number) {
    missing_ = "no display number from " + std::to_string(first) + " on was free";
    return;
  }
  display_ = ':' + std::to_string(number);
  // The server writes its display number and a newline here once it can
  // take connections.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    missing_ = std::string("no pipe for its display number: ") + strerror(errno);
    return;
  }
  std::vector<std::string> args = {"Xvfb", display_, "-nolisten", "tcp", "-displayfd", std::to_string(ends[1])};
  if (resets == kXServerNeverResets) args.push_back("-noreset");
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"-screen", "0", "1280x800x24"});
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fflush(stdout);
  fflush(stderr);
  const auto started = std::chrono::steady_clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    fcntl(ends[1], F_SETFD, 0);  // the server's own end stays open across the exec
    execv(xvfb.c_str(), argv.data());
    _exit(127);
  }
  close(ends[1]);
  if (pid_ < 0) {
    missing_ = std::string("it could not be started: ") + strerror(errno);
    close(ends[0]);
    return;
  }
  std::string written;       // what the server wrote on the pipe so far
  bool have_number = false;  // its number and the newline after it came
  bool pipe_closed = false;
  std::string why = "it wrote no display number";
  for (;;) {
    const long left = kServerBoundMs - ms_since(started);
    if (left <= 0) {
      missing_ = why;
      break;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;  // (another server may have taken the number first)
      missing_ = how_it_ended(status) + (have_number ? " after writing its display number (" + why + ")"
                                                     : " before writing its display number");
      break;
    }
    if (!have_number && !pipe_closed) {
      pollfd p = {ends[0], POLLIN, 0};
      if (poll(&p, 1, (int)std::min(left, 100L)) <= 0) continue;
      char buf[64];
      const ssize_t n = read(ends[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        pipe_closed = true;
        why = "it closed its display number's pipe after writing '" + written + "'";
        continue;
      }
      written.append(buf, (size_t)n);
      const size_t newline = written.find('\n');
      if (newline == std::string::npos) continue;
      if (written.substr(0, newline) != std::to_string(number)) {
        missing_ = "it wrote the display number '" + written.substr(0, newline) + "', not " + std::to_string(number);
        break;
      }
      have_number = true;
      why = "no connection to it was tried";
    }
    if (!have_number) {
      usleep(20000);  // the pipe closed without a number: waiting for its end
      continue;
    }
    if (connect_once(number, resets == kXServerNeverResets, left, &why)) {
      // The number is this server's only while it runs.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        missing_ = how_it_ended(status) + " just after a connection to it succeeded";
      } else {
        ready_ = true;
      }
      break;
    }
    usleep(20000);
  }
  waited_ms_ = ms_since(started);
  close(ends[0]);
}

std::string OwnXServer::why_not_ready() const {
  if (ready_) return "";
  return "the X server on '" + display_ + "' was not ready: " + missing_ + " (waited " + std::to_string(waited_ms_) +
         " ms of at most " + std::to_string(kServerBoundMs) + ")\nits log (" + log_ + "):\n" + file_text(log_);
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
