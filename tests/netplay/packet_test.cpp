// The lockstep wire format: encoders, checksum and the parser's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/lockstep/rnet_packet.h"

namespace {

// Checks the byte layout that the packet builders produce and the conditions under which
// rnet_parse_packet returns 0 or -1. Most refusal tests build a good packet, change a field by its
// byte offset and let reseal recompute the trailing FNV-1a sum, so that the field itself, not a
// stale checksum, has to cause the refusal. The bit-flip test does the opposite and leaves the sum
// alone. Offsets and sizes are written as plain numbers, so a change of layout must be carried
// into them by hand.
TEST(Packet, Fnv1aOfNothingIsTheOffsetBasis) { EXPECT_EQ(fnv1a32("", 0), 0x811C9DC5u); }

TEST(Packet, HelloBytesAreExactlyAsOnTheWire) {
  uint8_t buf[RNET_SMALL_PACKET];
  ASSERT_EQ(rnet_build_hello(buf, sizeof buf, RNET_MAGIC, 0xA1B2C3D4u, 0, 2, 3), 18);
  // Multi-byte fields go out low byte first: session 0xA1B2C3D4 becomes D4 C3 B2 A1. Slot 0, 2
  // players and delay 3 follow from byte 10.
  const uint8_t head[14] = {0x54, 0x45, 0x4E, 0x52, 0x01, 0x00, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x02, 0x03, 0x00};
  EXPECT_EQ(memcmp(buf, head, 14), 0);
  const uint32_t sum = fnv1a32(head, 14);
  // The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an int.
  EXPECT_EQ(buf[14] | buf[15] << 8 | buf[16] << 16 | (uint32_t)buf[17] << 24, sum);
  RnetMessage m;
  ASSERT_EQ(rnet_parse_packet(buf, 18, RNET_MAGIC, &m), 0);
  EXPECT_EQ(m.type, RNET_HELLO);
  EXPECT_EQ(m.players, 2);
  EXPECT_EQ(m.delay, 3);
  // Another session id parses: the session itself drops it.
  EXPECT_EQ(m.session, 0xA1B2C3D4u);
}

// Rewrites the checksum after a deliberate change.
void reseal(std::vector<uint8_t> &p) {
  // The sum covers all but its own four bytes. Needs at least 4 bytes in p, as the unsigned
  // subtraction would wrap, and must come after the last edit.
  const uint32_t sum = fnv1a32(p.data(), p.size() - 4);
  for (int i = 0; i < 4; i++) p[p.size() - 4 + i] = (uint8_t)(sum >> (8 * i));
}

std::vector<uint8_t> input_packet(int count, uint16_t len) {
  std::vector<RnetInput> recs((size_t)count > 0 ? (size_t)count : 1);
  for (int i = 0; i < (int)recs.size(); i++) {
    recs[(size_t)i] = {};
    recs[(size_t)i].frame = (uint32_t)(100 + i);
    recs[(size_t)i].length = len;
    memset(recs[(size_t)i].data, i + 1, sizeof recs[(size_t)i].data);
  }
  std::vector<uint8_t> buf(RNET_MAX_PACKET);
  const int n = rnet_build_input(buf.data(), buf.size(), RNET_MAGIC, 7, 1, 0, 99, recs.data(), (int)recs.size());
  // A refused build gives an empty vector, which is how callers see the encoder's refusal.
  buf.resize(n > 0 ? (size_t)n : 0);
  return buf;
}

TEST(Packet, InputCountsAndEntryLengthsAreChecked) {
  RnetMessage m;
  std::vector<uint8_t> good = input_packet(21, 32);
  // 18 bytes of header, 21 entries of 4 (frame) + 2 (length) + 32 (data), and 4 of checksum: 18 +
  // 798 + 4 = 820.
  ASSERT_EQ(good.size(), 820u);  // the largest INPUT
  ASSERT_EQ(rnet_parse_packet(good.data(), good.size(), RNET_MAGIC, &m), 0);
  EXPECT_EQ(m.input_count, 21);
  EXPECT_EQ(m.inputs[20].frame, 120u);
  EXPECT_EQ(m.peer_high, 99u);

  for (int count : {0, 22}) {
    std::vector<uint8_t> p = input_packet(1, 2);
    // Byte 11 is the entry count; 0 and 22 lie just outside 1 to 21.
    p[11] = (uint8_t)count;
    reseal(p);
    EXPECT_EQ(rnet_parse_packet(p.data(), p.size(), RNET_MAGIC, &m), -1) << count;
  }
  // The last entry claims 5 bytes but holds 4: the whole packet goes.
  std::vector<uint8_t> p = input_packet(2, 4);
  // Skips the 18-byte header, the first entry (4 + 2 + 4 bytes) and the second's frame number,
  // landing on byte 32.
  p[18 + 10 + 4] = 5;  // second entry's length field
  reseal(p);
  EXPECT_EQ(rnet_parse_packet(p.data(), p.size(), RNET_MAGIC, &m), -1);
  EXPECT_EQ(m.type, 0);  // left cleared

  // Length 33: refused by the encoder and by the parser.
  EXPECT_TRUE(input_packet(1, 33).empty());
  std::vector<uint8_t> q = input_packet(1, 32);
  q[18 + 4] = 33;
  // The extra byte makes the entry really hold 33, so the length limit is tested and not a
  // truncated entry.
  q.insert(q.end() - 4, 1, 0);
  reseal(q);
  EXPECT_EQ(rnet_parse_packet(q.data(), q.size(), RNET_MAGIC, &m), -1);
}

TEST(Packet, ChunkLengthsAreChecked) {
  std::vector<uint8_t> data(1121, 0x5A), buf(RNET_MAX_PACKET + 8);
  EXPECT_EQ(rnet_build_xfer_chunk(buf.data(), buf.size(), RNET_MAGIC, 1, 0, 9, 0, data.data(), 0), -1);
  EXPECT_EQ(rnet_build_xfer_chunk(buf.data(), buf.size(), RNET_MAGIC, 1, 0, 9, 0, data.data(), 1121), -1);
  EXPECT_EQ(rnet_build_xfer_chunk(buf.data(), buf.size(), RNET_MAGIC, 1, 0, 9, 0, nullptr, 10), -1);
  const int n = rnet_build_xfer_chunk(buf.data(), buf.size(), RNET_MAGIC, 1, 0, 9, 2240, data.data(), 1120);
  ASSERT_EQ(n, 1150);
  RnetMessage m;
  ASSERT_EQ(rnet_parse_packet(buf.data(), (size_t)n, RNET_MAGIC, &m), 0);
  EXPECT_EQ(m.chunk_length, 1120);
  EXPECT_EQ(m.chunk_offset, 2240u);
  for (uint16_t bad : {0, 1121}) {
    std::vector<uint8_t> p(buf.begin(), buf.begin() + n);
    // Low byte first again: 1121 is 0x0461, stored as 61 04.
    p[22] = (uint8_t)bad;
    p[23] = (uint8_t)(bad >> 8);
    reseal(p);
    EXPECT_EQ(rnet_parse_packet(p.data(), p.size(), RNET_MAGIC, &m), -1) << bad;
  }
}

TEST(Packet, EveryFlippedBitAndEveryShortDatagramIsRejected) {
  uint8_t buf[RNET_SMALL_PACKET];
  const int n = rnet_build_hash(buf, sizeof buf, RNET_MAGIC, 5, 1, 2, 300, 0xDEADBEEF);
  ASSERT_EQ(n, 26);
  RnetMessage m;
  ASSERT_EQ(rnet_parse_packet(buf, (size_t)n, RNET_MAGIC, &m), 0);
  EXPECT_EQ(m.epoch, 2);
  EXPECT_EQ(m.hash_frame, 300u);
  for (int bit = 0; bit < n * 8; bit++) {
    buf[bit / 8] ^= (uint8_t)(1u << (bit % 8));
    EXPECT_EQ(rnet_parse_packet(buf, (size_t)n, RNET_MAGIC, &m), -1) << bit;
    // Flipping the bit back leaves exactly one wrong bit in each of the 208 tries, those in the
    // checksum included.
    buf[bit / 8] ^= (uint8_t)(1u << (bit % 8));
  }
  // 13 bytes whose last four are the checksum of the first nine.
  uint8_t tiny[13] = {0x54, 0x45, 0x4E, 0x52, 0x01, 0x00, 1, 0, 0};
  const uint32_t sum = fnv1a32(tiny, 9);
  for (int i = 0; i < 4; i++) tiny[9 + i] = (uint8_t)(sum >> (8 * i));
  EXPECT_EQ(rnet_parse_packet(tiny, 13, RNET_MAGIC, &m), -1);
}

TEST(Packet, TypesAreSortedIntoValidReservedAndInvalid) {
  uint8_t buf[RNET_SMALL_PACKET];
  const int n = rnet_build_bye(buf, sizeof buf, RNET_MAGIC, 5, 1);
  struct Case {
    uint16_t type;
    int result;
  } cases[] = {{0, -1}, {13, 0}, {14, -1}, {19, -1}, {20, 0}, {25, 0}, {26, -1}, {7, 0}};
  // The cases sit on both sides of each boundary: 13 parses and 14 does not, 20 parses and 19 does
  // not, 25 parses and 26 does not.
  for (const Case &c : cases) {
    std::vector<uint8_t> p(buf, buf + n);
    p[4] = (uint8_t)c.type;
    p[5] = (uint8_t)(c.type >> 8);
    reseal(p);
    RnetMessage m;
    EXPECT_EQ(rnet_parse_packet(p.data(), p.size(), RNET_MAGIC, &m), c.result) << c.type;
  }
  // A wrong magic is rejected even with a good checksum.
  std::vector<uint8_t> p(buf, buf + n);
  p[0] ^= 1;
  // Without this the stale checksum alone would explain the refusal.
  reseal(p);
  RnetMessage m;
  EXPECT_EQ(rnet_parse_packet(p.data(), p.size(), RNET_MAGIC, &m), -1);
}

}  // namespace
