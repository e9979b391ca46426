#include "tests/support/mqtt_broker.h"

#include "tests/support/local_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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
  const char *program =
      local_server_program({"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"});
  if (!program) {
    b->missing = true;
    b->error = "mosquitto is not installed (scripts/setup.sh installs it)";
    return false;
  }
  b->folder = local_server_folder("mqtt_brokers");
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
    const int pid = local_server_start({program, "-c", conf}, log, port, 5000);
    if (pid > 0) {
      b->pid = pid;
      b->port = port;
      return true;
    }
  }
  b->error = "mosquitto did not start; see " + log;
  return false;
}

void test_broker_stop(TestBroker *b) { local_server_stop(&b->pid); }
