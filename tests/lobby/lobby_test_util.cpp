#include "tests/lobby/lobby_test_util.h"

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

std::string test_topic(const char *code, bool host_inbox) {
  const SealedKeys k = test_keys(code);
  char hex[25];
  sealed_topic_hex(&k, hex);
  return std::string("zoltx/v1/") + hex + (host_inbox ? "/h" : "/g");
}

std::vector<uint8_t> test_seal(const SealedKeys &keys, uint8_t kind, const std::vector<uint8_t> &data) {
  std::vector<uint8_t> out(SEALED_MAX_PAYLOAD);
  const int n = sealed_seal(&keys, kind, data.data(), data.size(), out.data());
  out.resize(n > 0 ? (size_t)n : 0);
  return out;
}

std::vector<uint8_t> test_publish(const std::string &topic, const std::vector<uint8_t> &payload) {
  std::vector<uint8_t> body(2 + topic.size() + payload.size());
  const size_t n = mqtt_publish_body(topic.c_str(), payload.data(), payload.size(), body.data(), body.size());
  uint8_t head[4];
  const int h = mqtt_encode_length((uint32_t)n, head);
  std::vector<uint8_t> p(1 + (size_t)h + n);
  p[0] = MQTT_PUBLISH;
  memcpy(p.data() + 1, head, (size_t)h);
  if (n) memcpy(p.data() + 1 + h, body.data(), n);
  return p;
}

std::vector<uint8_t> test_text(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TestClock::TestClock() {
  g_now = 100000;
  plat_set_test_clock(now_ms, now_perf);
}
TestClock::~TestClock() { plat_set_test_clock(nullptr, nullptr); }
void TestClock::advance(uint64_t ms) { g_now += ms; }
