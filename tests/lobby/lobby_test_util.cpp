/*
 * Builds the keys, topics, sealed payloads and MQTT packets the lobby tests exchange with a
 * broker, and holds the clock they move by hand. A PUBLISH grows from the inside out: test_seal
 * seals the data, test_publish puts the topic before it and test_packet adds the type byte and
 * length. The clock's time is one global, so two TestClocks must not overlap.
 */
#include "tests/lobby/lobby_test_util.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "net/lobby/mqtt_packet.h"
#include "platform/platform.h"

namespace {
uint64_t g_now = 0;
uint64_t now_ms(void) { return g_now; }
uint64_t now_perf(void) { return g_now * 1000000ull; }
}  // namespace

SealedKeys test_keys(const char *code) {
  SealedKeys k;
  sealed_derive_keys(code, strlen(code), &k);
  return k;
}

// The prefix is 9 characters, the hex 24 and the suffix 2: 35 in all, the 0x23 in a SUBSCRIBE's
// topic length.
std::string test_topic(const char *code, bool host_inbox) {
  const SealedKeys k = test_keys(code);
  char hex[25];
  sealed_topic_hex(&k, hex);
  return std::string("zoltx/v1/") + hex + (host_inbox ? "/h" : "/g");
}

std::vector<uint8_t> test_seal(const SealedKeys &keys, uint8_t kind, const std::vector<uint8_t> &data) {
  std::vector<uint8_t> out(SEALED_MAX_PAYLOAD);
  const int n = sealed_seal(&keys, kind, data.data(), data.size(), out.data());
  // A failed seal gives an empty payload, not an error.
  out.resize(n > 0 ? (size_t)n : 0);
  return out;
}

std::vector<uint8_t> test_packet(uint8_t first, const uint8_t *body, size_t len) {
  uint8_t head[4];
  const int h = mqtt_encode_length((uint32_t)len, head);
  std::vector<uint8_t> p(1 + (size_t)h + len);
  p[0] = first;
  memcpy(p.data() + 1, head, (size_t)h);
  // An empty body may come with a null pointer, which memcpy must not be given.
  if (len) memcpy(p.data() + 1 + h, body, len);
  return p;
}

// Packets already buffered come out before the socket is read, so two that arrive together are
// both seen. Returns 0 when the turns run out and -1 on a close. The socket must be non-blocking,
// or recv would hold up the pump.
int test_next_packet(int fd, MqttReader *reader, const std::function<void()> &pump, int turns, MqttPacket *out) {
  for (int i = 0; i < turns; i++) {
    const int r = mqtt_reader_next(reader, out);
    if (r != 0) return r;
    if (pump) pump();
    uint8_t *at = nullptr;
    const size_t room = mqtt_reader_room(reader, &at);
    const ssize_t n = recv(fd, at, room, 0);
    if (n > 0) mqtt_reader_wrote(reader, (size_t)n);
    else if (n == 0) return -1;
    else usleep(1000);
  }
  return mqtt_reader_next(reader, out);
}

std::vector<uint8_t> test_publish(const std::string &topic, const std::vector<uint8_t> &payload) {
  std::vector<uint8_t> body(2 + topic.size() + payload.size());
  const size_t n = mqtt_publish_body(topic.c_str(), payload.data(), payload.size(), body.data(), body.size());
  return test_packet(MQTT_PUBLISH, body.data(), n);
}

std::vector<uint8_t> test_text(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TestClock::TestClock() {
  g_now = 100000;
  plat_set_test_clock(now_ms, now_perf);
}
TestClock::~TestClock() { plat_set_test_clock(nullptr, nullptr); }
void TestClock::advance(uint64_t ms) { g_now += ms; }
