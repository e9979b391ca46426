#include "tests/support/mqtt_broker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons((uint16_t)port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A socket bound to a fresh loopback port; its port in *port.
int bind_any_port(int *port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a = loopback(0);
  socklen_t len = sizeof a;
  if (bind(fd, (sockaddr *)&a, sizeof a) != 0 || getsockname(fd, (sockaddr *)&a, &len) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return fd;
}

bool port_answers(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a = loopback(port);
  const bool ok = connect(fd, (sockaddr *)&a, sizeof a) == 0;
  close(fd);
  return ok;
}

const char *mosquitto_program(void) {
  static const char *const kPlaces[] = {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"};
  for (const char *p : kPlaces)
    if (access(p, X_OK) == 0) return p;
  return nullptr;
}

void sleep_ms(int ms) {
  struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

}  // namespace

int loopback_free_port(void) {
  int port = 0;
  int fd = bind_any_port(&port);
  if (fd < 0) return 0;
  close(fd);
  return port;
}

int loopback_refused_port(void) {
  static int port = 0;
  if (port == 0) {
    // Kept open on purpose: the port stays ours and refuses every connect.
    if (bind_any_port(&port) < 0) port = 0;
  }
  return port;
}

std::string loopback_broker(int port) { return "127.0.0.1:" + std::to_string(port); }

bool test_broker_start(TestBroker *b) {
  const char *program = mosquitto_program();
  if (!program) {
    b->error = "mosquitto is not installed (scripts/setup.sh installs it)";
    return false;
  }
  static int serial = 0;
  b->folder = std::string(BRELVAR_BINARY_DIR) + "/mqtt_brokers/" + std::to_string(getpid()) + "_" +
              std::to_string(serial++);
  std::error_code ec;
  std::filesystem::create_directories(b->folder, ec);
  const std::string conf = b->folder + "/mosquitto.conf", log = b->folder + "/mosquitto.log";
  // A port picked free can be taken by someone else before mosquitto binds
  // it; then mosquitto exits and another port is tried.
  for (int attempt = 0; attempt < 5; attempt++) {
    const int port = loopback_free_port();
    if (port == 0) continue;
    {
      std::ofstream f(conf);
      f << "listener " << port << " 127.0.0.1\n"
        << "allow_anonymous true\n"
        << "persistence false\n"
        << "log_dest stderr\n"
        << "log_type error\n"
        << "log_type warning\n";
      if (!f) {
        b->error = "cannot write " + conf;
        return false;
      }
    }
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
      b->error = "fork failed";
      return false;
    }
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
      int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      execl(program, program, "-c", conf.c_str(), (char *)nullptr);
      _exit(127);
    }
    for (int waited = 0; waited < 5000; waited += 10) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (port taken?)
      if (port_answers(port)) {
        b->pid = pid;
        b->port = port;
        return true;
      }
      sleep_ms(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  b->error = "mosquitto did not start; see " + log;
  return false;
}

void test_broker_stop(TestBroker *b) {
  if (b->pid <= 0) return;
  kill(b->pid, SIGTERM);
  for (int waited = 0; waited < 3000; waited += 10) {
    if (waitpid(b->pid, nullptr, WNOHANG) == b->pid) {
      b->pid = -1;
      return;
    }
    sleep_ms(10);
  }
  kill(b->pid, SIGKILL);
  waitpid(b->pid, nullptr, 0);
  b->pid = -1;
}
