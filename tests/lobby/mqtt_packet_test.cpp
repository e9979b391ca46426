// The MQTT packet bytes and the reader that cuts the stream into packets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/mqtt_packet.h"
#include "tests/lobby/lobby_test_util.h"

namespace {

std::vector<uint8_t> packet(uint8_t first, const uint8_t *body, size_t len) { return test_packet(first, body, len); }

// The sizes add up as a 10-byte fixed part, a 2-byte id length and 17 characters, so 29 bytes of
// body. The first byte and one length byte (0x1D is 29) bring the packet to 31.
TEST(MqttPacket, ConnectForA17CharacterClientIdIs31Bytes) {
  uint8_t body[64];
  const size_t n = mqtt_connect_body("zoltx0123456789ab", body, sizeof body);
  ASSERT_EQ(n, 29u);
  const std::vector<uint8_t> p = packet(0x10, body, n);
  const std::vector<uint8_t> head = {0x10, 0x1D, 0x00, 0x04, 'M', 'Q', 'T', 'T', 0x04, 0x02, 0x00, 0x3C, 0x00, 0x11};
  ASSERT_EQ(p.size(), 31u);
  EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 14), head);
  EXPECT_EQ(std::string(p.begin() + 14, p.end()), "zoltx0123456789ab");
}

TEST(MqttPacket, SubscribeAndPublishBodies) {
  const char topic[] = "zoltx/v1/0123456789abcdef01234567/h";
  ASSERT_EQ(strlen(topic), 35u);
  uint8_t body[128];
  // 40 is 2 bytes of packet id, 2 of topic length (0x0023 is 35), the 35 characters and one
  // closing QoS byte at index 39.
  ASSERT_EQ(mqtt_subscribe_body(topic, body, sizeof body), 40u);
  EXPECT_EQ(0, memcmp(body, "\x00\x01\x00\x23", 4));
  EXPECT_EQ(0, memcmp(body + 4, topic, 35));
  EXPECT_EQ(body[39], 0x00);

  const uint8_t payload[3] = {9, 8, 7};
  // A publish body carries no packet id here: 2 length bytes and 35 characters put the payload at
  // index 37, and its 3 bytes end the body at 40. A room of 39 is one short, and the answer is
  // then 0, not a cut body.
  ASSERT_EQ(mqtt_publish_body(topic, payload, 3, body, sizeof body), 40u);
  EXPECT_EQ(0, memcmp(body, "\x00\x23", 2));
  EXPECT_EQ(0, memcmp(body + 37, payload, 3));
  EXPECT_EQ(mqtt_publish_body(topic, payload, 3, body, 39), 0u);  // does not fit
}

// Each length byte holds seven bits, lowest group first, with 0x80 set while more follow. 2370 is
// 18 * 128 + 66, so it becomes 66 + 0x80 = 0xC2 and then 18 = 0x12. The cases sit on both sides of
// the values where another byte is needed.
TEST(MqttPacket, RemainingLengthBothWays) {
  const struct {
    uint32_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {2370, {0xC2, 0x12}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {2097151, {0xFF, 0xFF, 0x7F}},
      {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto &c : cases) {
    uint8_t out[4];
    const int n = mqtt_encode_length(c.value, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.value;
    // The buffer ends with the length bytes: reading a header must succeed before any of the body
    // has arrived.
    std::vector<uint8_t> p(1 + c.bytes.size(), 0x30);
    memcpy(p.data() + 1, c.bytes.data(), c.bytes.size());
    size_t header = 0;
    uint32_t remaining = 0;
    EXPECT_EQ(mqtt_read_header(p.data(), p.size(), &header, &remaining), 1);
    EXPECT_EQ(remaining, c.value);
    EXPECT_EQ(header, 1 + c.bytes.size());
    // Without its last byte the header either has no length at all (value 0) or ends on a byte
    // that promises another. That is 0, wait for more, and not an error.
    EXPECT_EQ(mqtt_read_header(p.data(), p.size() - 1, &header, &remaining), 0);  // one byte short
  }
  uint8_t out[4];
  // Four groups of seven bits end at 268435455, so one more cannot be encoded and no length byte
  // is reported.
  EXPECT_EQ(mqtt_encode_length(268435456u, out), 0);
  // A fifth length byte is not MQTT.
  const uint8_t five[6] = {0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  size_t header = 0;
  uint32_t remaining = 0;
  EXPECT_EQ(mqtt_read_header(five, sizeof five, &header, &remaining), -1);
  // The fourth length byte already promises a fifth, so the header is refused before that fifth
  // byte is there.
  EXPECT_EQ(mqtt_read_header(five, 5, &header, &remaining), -1);
}

TEST(MqttPacket, PublishWithATopicLongerThanItsPacketIsRefused) {
  const uint8_t *topic = nullptr, *payload = nullptr;
  size_t topic_len = 0, payload_len = 0;
  const uint8_t fits[5] = {0x00, 0x03, 'a', 'b', 'c'};
  // The 2 length bytes and 3 characters use up all 5 bytes, so an empty payload is valid. With 4
  // bytes the topic lacks one, and with 1 the length itself is incomplete.
  EXPECT_TRUE(mqtt_parse_publish(fits, 5, &topic, &topic_len, &payload, &payload_len));
  EXPECT_EQ(topic_len, 3u);
  EXPECT_EQ(payload_len, 0u);
  EXPECT_FALSE(mqtt_parse_publish(fits, 4, &topic, &topic_len, &payload, &payload_len));
  EXPECT_FALSE(mqtt_parse_publish(fits, 1, &topic, &topic_len, &payload, &payload_len));
  const uint8_t huge[4] = {0xFF, 0xFF, 'a', 'b'};
  EXPECT_FALSE(mqtt_parse_publish(huge, 4, &topic, &topic_len, &payload, &payload_len));
}

// Feeds the stream one read at a time and collects the packets' first bytes
// and lengths.
std::vector<std::pair<uint8_t, uint32_t>> read_all(MqttReader *r, const std::vector<uint8_t> &stream, size_t chunk,
                                                   int *malformed = nullptr) {
  std::vector<std::pair<uint8_t, uint32_t>> got;
  size_t at = 0;
  while (at < stream.size()) {
    // The feed may take less than it is offered, so the position moves by what it took. Taking out
    // every whole packet before the next feed is what makes room for the rest of the stream.
    const size_t n = mqtt_reader_feed(r, stream.data() + at, std::min(chunk, stream.size() - at));
    at += n;
    MqttPacket p;
    int k;
    while ((k = mqtt_reader_next(r, &p)) == 1) got.push_back({p.first, p.len});
    if (k < 0) {
      if (malformed) *malformed = 1;
      break;
    }
  }
  return got;
}

TEST(MqttReader, PacketsSplitAnywhereComeOutWhole) {
  std::vector<uint8_t> stream;
  std::vector<std::pair<uint8_t, uint32_t>> expect;
  // The lengths cover an empty body and the step from one length byte to two. The last packet is 1
  // + 2 + 8189 = 8192 bytes in all, as long as the largest chunk below.
  for (uint32_t len : {0u, 2u, 127u, 128u, 2370u, 8189u}) {
    std::vector<uint8_t> body(len, (uint8_t)len);
    const std::vector<uint8_t> p = packet(0x30, body.data(), len);
    stream.insert(stream.end(), p.begin(), p.end());
    expect.push_back({0x30, len});
  }
  for (size_t chunk : {1, 2, 3, 1000, 8192}) {
    // Being static, the reader keeps its state from one chunk size to the next, so each round must
    // start with a reset.
    static MqttReader r;
    mqtt_reader_reset(&r);
    EXPECT_EQ(read_all(&r, stream, chunk), expect) << chunk;
  }
}

// A packet too large for the buffer is skipped by exactly its length: the
// packet after it is read from its own first byte.
TEST(MqttReader, OversizedPacketIsSkippedExactly) {
  std::vector<uint8_t> big(20000, 0x30);  // its body looks like packet starts
  std::vector<uint8_t> stream = packet(0x30, big.data(), big.size());
  const uint8_t small[3] = {1, 2, 3};
  const std::vector<uint8_t> after = packet(0x90, small, 3);
  stream.insert(stream.end(), after.begin(), after.end());
  for (size_t chunk : {1, 100, 8192, 30000}) {
    static MqttReader r;
    mqtt_reader_reset(&r);
    const auto got = read_all(&r, stream, chunk);
    // A skip that stops early would find more 0x30 starts in the big body, and one that runs too
    // far would swallow the 0x90 packet. Either changes this count, which must hold before got[0]
    // is read.
    ASSERT_EQ(got.size(), 1u) << chunk;
    EXPECT_EQ(got[0], std::make_pair((uint8_t)0x90, 3u));
  }
}

TEST(MqttReader, FifthLengthByteIsMalformed) {
  static MqttReader r;
  mqtt_reader_reset(&r);
  int malformed = 0;
  // A whole packet of two bytes comes first, so the error must be found at a later packet's start.
  // Chunks of 3 also split the bad length over two feeds.
  read_all(&r, {0xD0, 0x00, 0x30, 0x80, 0x80, 0x80, 0x80, 0x01}, 3, &malformed);
  EXPECT_EQ(malformed, 1);
}

}  // namespace
