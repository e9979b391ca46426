#include "tests/lobby/mqtt_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool send_all(int fd, const std::vector<uint8_t> &bytes) {
  size_t at = 0;
  for (int tries = 0; at < bytes.size() && tries < 5000; tries++) {
    const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n > 0) at += (size_t)n;
    else usleep(1000);
  }
  return at == bytes.size();
}

std::vector<uint8_t> packet(uint8_t first, const uint8_t *body, size_t len) {
  uint8_t head[4];
  const int h = mqtt_encode_length((uint32_t)len, head);
  std::vector<uint8_t> p(1 + (size_t)h + len);
  p[0] = first;
  memcpy(p.data() + 1, head, (size_t)h);
  if (len) memcpy(p.data() + 1 + h, body, len);
  return p;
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
  timeval tv = {0, 1000};  // reads wait at most 1 ms, then the lobby is pumped
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  uint8_t body[256];
  size_t n = mqtt_connect_body(client_id.c_str(), body, sizeof body);
  if (!send_all(fd, packet(MQTT_CONNECT, body, n))) return false;
  std::vector<uint8_t> ignored;
  // Wait for CONNACK (and SUBACK) by their types.
  auto wait_type = [&](int type) {
    for (int i = 0; i < 3000; i++) {
      MqttPacket p;
      if (mqtt_reader_next(&reader, &p) == 1) {
        if ((p.first >> 4) == type) return true;
        continue;
      }
      if (pump) pump();
      uint8_t *at = nullptr;
      const size_t room = mqtt_reader_room(&reader, &at);
      const ssize_t got = recv(fd, at, room, 0);
      if (got > 0) mqtt_reader_wrote(&reader, (size_t)got);
      else if (got == 0) return false;
    }
    return false;
  };
  if (!wait_type(MQTT_TYPE_CONNACK)) return false;
  if (topic.empty()) return true;
  n = mqtt_subscribe_body(topic.c_str(), body, sizeof body);
  return send_all(fd, packet(MQTT_SUBSCRIBE, body, n)) && wait_type(MQTT_TYPE_SUBACK);
}

bool MqttPeer::publish(const std::string &topic, const std::vector<uint8_t> &payload) {
  std::vector<uint8_t> body(2 + topic.size() + payload.size());
  const size_t n = mqtt_publish_body(topic.c_str(), payload.data(), payload.size(), body.data(), body.size());
  return n && send_all(fd, packet(MQTT_PUBLISH, body.data(), n));
}

bool MqttPeer::receive(std::vector<uint8_t> *payload, int turns) {
  for (int i = 0; i < turns; i++) {
    MqttPacket p;
    if (mqtt_reader_next(&reader, &p) == 1) {
      if ((p.first >> 4) != MQTT_TYPE_PUBLISH) continue;
      const uint8_t *t = nullptr, *pl = nullptr;
      size_t tl = 0, pn = 0;
      if (!mqtt_parse_publish(p.body, p.len, &t, &tl, &pl, &pn)) continue;
      payload->assign(pl, pl + pn);
      return true;
    }
    if (pump) pump();
    uint8_t *at = nullptr;
    const size_t room = mqtt_reader_room(&reader, &at);
    const ssize_t got = recv(fd, at, room, 0);
    if (got > 0) mqtt_reader_wrote(&reader, (size_t)got);
    else if (got == 0) return false;
  }
  return false;
}
