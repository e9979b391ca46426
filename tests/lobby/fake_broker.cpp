#include "tests/lobby/fake_broker.h"

#include "tests/lobby/lobby_test_util.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
void pause_ms(int ms) { usleep((useconds_t)ms * 1000); }
}  // namespace

bool FakeBroker::open(std::function<void()> pump_fn, int receive_buffer) {
  pump = std::move(pump_fn);
  mqtt_reader_reset(&reader);
  listen_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd < 0) return false;
  if (receive_buffer > 0) setsockopt(listen_fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (bind(listen_fd, (sockaddr *)&a, sizeof a) != 0 || listen(listen_fd, 4) != 0 ||
      getsockname(listen_fd, (sockaddr *)&a, &len) != 0)
    return false;
  port = ntohs(a.sin_port);
  return true;
}

FakeBroker::~FakeBroker() {
  if (conn >= 0) close(conn);
  if (listen_fd >= 0) close(listen_fd);
}

bool FakeBroker::accept_client(int turns) {
  for (int i = 0; i < turns; i++) {
    if (pump) pump();
    pollfd p = {listen_fd, POLLIN, 0};
    if (poll(&p, 1, 1) > 0) {
      conn = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      // Every send goes out at once: the client polls without waiting.
      const int one = 1;
      if (conn >= 0) setsockopt(conn, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      return conn >= 0;
    }
  }
  return false;
}

bool FakeBroker::next_packet(uint8_t *first, std::vector<uint8_t> *body, int turns) {
  MqttPacket p;
  if (test_next_packet(conn, &reader, pump, turns, &p) != 1) return false;
  *first = p.first;
  body->assign(p.body, p.body + p.len);
  return true;
}

bool FakeBroker::sees_close(int turns) {
  for (int i = 0; i < turns; i++) {
    if (pump) pump();
    uint8_t b;
    const ssize_t n = recv(conn, &b, 1, 0);
    if (n == 0) return true;
    if (n > 0) return false;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return true;  // reset
    pause_ms(1);
  }
  return false;
}

bool FakeBroker::quiet(int turns) {
  for (int i = 0; i < turns; i++) {
    if (pump) pump();
    uint8_t *at = nullptr;
    MqttPacket p;
    if (mqtt_reader_next(&reader, &p) != 0) return false;
    const size_t room = mqtt_reader_room(&reader, &at);
    const ssize_t n = recv(conn, at, room, 0);
    if (n > 0) mqtt_reader_wrote(&reader, (size_t)n);
    if (n == 0) return false;
    pause_ms(1);
  }
  MqttPacket p;
  return mqtt_reader_next(&reader, &p) == 0;
}

void FakeBroker::send(const std::vector<uint8_t> &bytes) {
  size_t at = 0;
  for (int tries = 0; at < bytes.size() && tries < 10000; tries++) {
    const ssize_t n = ::send(conn, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n > 0) at += (size_t)n;
    else pause_ms(1);
  }
}

bool FakeBroker::delivered(int turns) {
  for (int i = 0; i < turns; i++) {
    int unacknowledged = 0;
    if (ioctl(conn, SIOCOUTQ, &unacknowledged) != 0) return false;
    if (unacknowledged == 0) return true;
    pause_ms(1);
  }
  return false;
}

bool FakeBroker::handshake(std::string *topic) {
  if (conn < 0 && !accept_client()) return false;
  uint8_t first = 0;
  std::vector<uint8_t> body;
  if (!next_packet(&first, &body) || first != MQTT_CONNECT) return false;
  send({0x20, 0x02, 0x00, 0x00});
  if (!next_packet(&first, &body) || first != MQTT_SUBSCRIBE || body.size() < 5) return false;
  if (topic) topic->assign((const char *)body.data() + 4, body.size() - 5);
  send({0x90, 0x03, 0x00, 0x01, 0x00});
  for (int i = 0; i < 20; i++) {
    pump();
    pause_ms(1);
  }
  return true;
}
