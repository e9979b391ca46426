// The cartridge's LZ decoder: each command kind, the limits of source and
// destination, and damaged streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "port/bridge/lz_decode.h"
#include "tests/support/row_names.h"

namespace {

// A block: the header (length L = 2 + commands, optional interleave flag)
// followed by the command bytes.
std::vector<uint8_t> block(std::vector<uint8_t> commands, bool flag = false) {
  const size_t length = commands.size() + 2;
  std::vector<uint8_t> b(length);
  b[0] = (uint8_t)length;
  b[1] = (uint8_t)((length >> 8) | (flag ? 0x80 : 0));
  std::copy(commands.begin(), commands.end(), b.begin() + 2);
  return b;
}

struct Decoded {
  bool ok;
  std::vector<uint8_t> out;
  bool flag;
};

Decoded decode(const std::vector<uint8_t> &src, size_t limit = 4096) {
  std::vector<uint8_t> dst(limit + 16, 0xEE);
  size_t count = 12345;
  bool flag = false;
  Decoded d;
  d.ok = lz_decode(src.data(), src.size(), dst.data(), limit, &count, &flag);
  d.flag = flag;
  if (d.ok) {
    d.out.assign(dst.begin(), dst.begin() + count);
    for (size_t i = limit; i < dst.size(); i++) EXPECT_EQ(dst[i], 0xEE) << "wrote past the limit at " << i;
  }
  return d;
}

struct CommandCase {
  const char *name;
  std::vector<uint8_t> commands;
  std::vector<uint8_t> expected;
};
void PrintTo(const CommandCase &c, std::ostream *os) {
  *os << c.name << " (";
  char byte[4];
  for (size_t i = 0; i < c.commands.size(); i++) {
    snprintf(byte, sizeof byte, "%02X", c.commands[i]);
    *os << (i ? " " : "") << byte;
  }
  *os << ')';
}

class LzCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LzCommands, DecodeAsTheTableSays) {
  const CommandCase &c = GetParam();
  Decoded d = decode(block(c.commands));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.out, c.expected);
}

std::vector<uint8_t> zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

INSTANTIATE_TEST_SUITE_P(Lz, LzCommands,
                         ::testing::Values(CommandCase{"literal", {0x83, 0x41, 0x42, 0x43}, {0x41, 0x42, 0x43}},
                                           CommandCase{"empty_literal", {0x80, 0xC0, 0x05}, {0x05, 0x05}},
                                           CommandCase{"repeat", {0xC3, 0x07}, {7, 7, 7, 7, 7}},
                                           CommandCase{"short_zeros", {0xE0}, zeros(2)},
                                           CommandCase{"longest_short_zeros", {0xFE}, zeros(32)},
                                           CommandCase{"long_zeros_min", {0xFF, 0x00}, zeros(2)},
                                           CommandCase{"long_zeros_max", {0xFF, 0xFF}, zeros(257)},
                                           CommandCase{"zero_pairs", {0xA0, 0x11, 0x22}, {0x00, 0x11, 0x00, 0x22}},
                                           // History position 33 of a fresh ring holds zero; the
                                           // write position starts at 0.
                                           CommandCase{"history_from_33", {0x83, 1, 2, 3, 0x00, 0x00}, {1, 2, 3, 0, 0}},
                                           // Reading from position 0 right behind the writer: the
                                           // copy repeats what it has just written.
                                           CommandCase{"history_overlap", {0x82, 9, 8, 0x0B, 0xDF}, {9, 8, 9, 8, 9, 8}},
                                           // (c & 3) << 8 | b + 33 wraps around the ring: 3FF + 33 = 32 mod 1024.
                                           CommandCase{"history_wraps", {0x03, 0xFF}, {0, 0}}),
                         RowNameFrom<&CommandCase::name>{});

TEST(Lz, LengthFromHeaderBoundsTheStream) {
  // L = 6: the whole literal; L = 5: the run stops at the end of the block.
  const std::vector<uint8_t> full = {0x06, 0x00, 0x83, 0x41, 0x42, 0x43};
  EXPECT_EQ(decode(full).out, (std::vector<uint8_t>{0x41, 0x42, 0x43}));
  std::vector<uint8_t> cut = full;
  cut[0] = 0x05;
  EXPECT_EQ(decode(cut).out, (std::vector<uint8_t>{0x41, 0x42}));
}

TEST(Lz, RefusedBlocks) {
  uint8_t out[16];
  size_t count = 99;
  const uint8_t two[] = {0x02, 0x00, 0xE0};
  EXPECT_FALSE(lz_decode(two, sizeof two, out, sizeof out, &count, nullptr));  // L = 2
  const uint8_t longer[] = {0x08, 0x00, 0xE0, 0xE0};
  EXPECT_FALSE(lz_decode(longer, sizeof longer, out, sizeof out, &count, nullptr));  // L beyond the bytes
  const uint8_t ok[] = {0x03, 0x80, 0xE0};
  EXPECT_FALSE(lz_decode(ok, 1, out, sizeof out, &count, nullptr));
  EXPECT_FALSE(lz_decode(ok, sizeof ok, out, 0, &count, nullptr));
  EXPECT_FALSE(lz_decode(nullptr, sizeof ok, out, sizeof out, &count, nullptr));
  EXPECT_FALSE(lz_decode(ok, sizeof ok, nullptr, sizeof out, &count, nullptr));
  EXPECT_EQ(count, 99u);  // nothing stored on refusal
  bool flag = false;
  EXPECT_TRUE(lz_decode(ok, sizeof ok, out, sizeof out, &count, &flag));
  EXPECT_TRUE(flag);
  EXPECT_EQ(count, 2u);
}

// Damaged streams end early and never leave their buffers.
TEST(Lz, DamagedStreamsStopInsideTheirBuffers) {
  // An operand missing at the end of the block: no output from that command.
  for (uint8_t c : {0x10, 0xC5, 0xFF}) {
    Decoded d = decode(block({0x81, 0x55, c}));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.out, (std::vector<uint8_t>{0x55})) << std::hex << (int)c;
  }
  // A zero-pair run whose operands run out: only the complete pairs.
  EXPECT_EQ(decode(block({0xA3, 0x01, 0x02})).out, (std::vector<uint8_t>{0, 1, 0, 2}));
  // A literal run that claims more bytes than the block has.
  EXPECT_EQ(decode(block({0x9F, 0x01})).out, (std::vector<uint8_t>{0x01}));
  // Output limit: every kind stops exactly at it.
  for (auto cmds : std::vector<std::vector<uint8_t>>{
           {0xFF, 0xFF}, {0xDF, 1}, {0xFE}, {0x9F, 1, 2, 3, 4, 5, 6, 7}, {0xFF, 0x10, 0x7F, 0x00}}) {
    Decoded d = decode(block(cmds), 5);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.out.size(), 5u);
  }
  // A pair that would not fit is not half-written.
  Decoded d = decode(block({0xA1, 1, 2, 3}), 5);
  EXPECT_EQ(d.out, (std::vector<uint8_t>{0, 1, 0, 2}));
}

TEST(Lz, InterleaveCompleteGroupsOnly) {
  std::vector<uint8_t> bytes(40);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (uint8_t)i;
  lz_interleave_groups(bytes.data(), bytes.size());
  for (int g = 0; g < 2; g++) {
    for (int j = 0; j < 8; j++) {
      EXPECT_EQ(bytes[16 * g + 2 * j], 16 * g + j);
      EXPECT_EQ(bytes[16 * g + 2 * j + 1], 16 * g + 8 + j);
    }
  }
  for (int i = 32; i < 40; i++) EXPECT_EQ(bytes[i], i);  // the tail stays as decoded
}

}  // namespace
