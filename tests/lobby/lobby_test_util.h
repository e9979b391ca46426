// Shared by the lobby tests: sealed PUBLISH packets as a broker would hand
// them to the client, and a controllable program clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/lobby/mqtt_packet.h"
#include "net/lobby/sealed_message.h"

SealedKeys test_keys(const char *code);
// The 35-character topic of a code: "zoltx/v1/<id>/h" (host inbox) or "/g".
std::string test_topic(const char *code, bool host_inbox);
// A sealed payload of kind + data under the code's keys.
std::vector<uint8_t> test_seal(const SealedKeys &keys, uint8_t kind, const std::vector<uint8_t> &data);
// A whole packet: first byte, remaining length, body.
std::vector<uint8_t> test_packet(uint8_t first, const uint8_t *body, size_t len);
// The next whole packet from a non-blocking socket within `turns` reads
// (`pump` runs before each, a wait of 1 ms follows an empty one): 1 with
// `out` filled, 0 when none came in time, -1 when the peer closed or the
// stream is malformed.
int test_next_packet(int fd, MqttReader *reader, const std::function<void()> &pump, int turns, MqttPacket *out);
// A whole PUBLISH packet (first byte 0x30) carrying the payload on the topic.
std::vector<uint8_t> test_publish(const std::string &topic, const std::vector<uint8_t> &payload);
std::vector<uint8_t> test_text(const std::string &s);

// The program clock, moved by the test.
struct TestClock {
  TestClock();   // installs the clock at 100,000 ms
  ~TestClock();  // restores the real one
  static void advance(uint64_t ms);
};
