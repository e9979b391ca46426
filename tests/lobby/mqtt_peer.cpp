/*
 * Plays one MQTT client over a loopback TCP socket, with each wait bounded so that a test cannot
 * hang. Connecting comes first: it resets the reader, opens the socket and stores the pump that
 * later waits run. Outgoing bodies are wrapped into packets and written whole, while incoming
 * bytes pass through the one reader, which keeps partial packets between calls.
 */
#include "tests/lobby/mqtt_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/lobby/lobby_test_util.h"

namespace {

bool send_all(int fd, const std::vector<uint8_t> &bytes) {
  size_t at = 0;
  // Any send that moves no bytes, whether the buffer is full or the connection is gone, costs one
  // try and 1 ms. MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that
  // would end the test program.
  for (int tries = 0; at < bytes.size() && tries < 5000; tries++) {
    const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n > 0) at += (size_t)n;
    else usleep(1000);
  }
  return at == bytes.size();
}

}  // namespace

MqttPeer::~MqttPeer() {
  if (fd >= 0) close(fd);
}

bool MqttPeer::connect_to(int port, const std::string &client_id, const std::string &topic,
                          std::function<void()> pump_fn) {
  pump = std::move(pump_fn);
  mqtt_reader_reset(&reader);
  fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons((uint16_t)port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, (sockaddr *)&a, sizeof a) != 0) return false;
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // Switched only after connect, which may therefore block until it is done; the bounded reads
  // need a socket that does not block.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  uint8_t body[256];
  size_t n = mqtt_connect_body(client_id.c_str(), body, sizeof body);
  if (!send_all(fd, test_packet(MQTT_CONNECT, body, n))) return false;
  // Waits for CONNACK (and SUBACK) by their types.
  auto wait_type = [&](int type) {
    MqttPacket p;
    // Packets of other types that arrive first are dropped, and each one starts the 3000 turns
    // afresh.
    while (test_next_packet(fd, &reader, pump, 3000, &p) == 1)
      if ((p.first >> 4) == type) return true;
    return false;
  };
  if (!wait_type(MQTT_TYPE_CONNACK)) return false;
  if (topic.empty()) return true;
  n = mqtt_subscribe_body(topic.c_str(), body, sizeof body);
  return send_all(fd, test_packet(MQTT_SUBSCRIBE, body, n)) && wait_type(MQTT_TYPE_SUBACK);
}

bool MqttPeer::publish(const std::string &topic, const std::vector<uint8_t> &payload) {
  // Two length bytes, the topic and the payload are the exact body size, so nothing is left over.
  std::vector<uint8_t> body(2 + topic.size() + payload.size());
  const size_t n = mqtt_publish_body(topic.c_str(), payload.data(), payload.size(), body.data(), body.size());
  return n && send_all(fd, test_packet(MQTT_PUBLISH, body.data(), n));
}

bool MqttPeer::receive(std::vector<uint8_t> *payload, int turns) {
  MqttPacket p;
  while (test_next_packet(fd, &reader, pump, turns, &p) == 1) {
    const uint8_t *t = nullptr, *pl = nullptr;
    size_t tl = 0, pn = 0;
    // Anything but a well-formed PUBLISH is passed over, with a new allowance of turns for the
    // next packet.
    if ((p.first >> 4) != MQTT_TYPE_PUBLISH || !mqtt_parse_publish(p.body, p.len, &t, &tl, &pl, &pn)) continue;
    payload->assign(pl, pl + pn);
    return true;
  }
  return false;
}
