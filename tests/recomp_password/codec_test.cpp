// The password codec on the canary-WRAM fixture: the buffer an encode
// leaves for every kind (key, kind bytes, check byte, the stream's end,
// the zero tail, the prepared fields restored), the kind a word selects,
// the team lists' halving and doubling with the $54 rule, the series pair
// bound, the scramble with key 0 and the verifier on a mismatch, and the
// decoder's refusals with what each leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/campaign/campaign.h"
#include "tests/recomp_password/password_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using password_cart::kind;

class CodecTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    password_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t jsl83(RecompFn fn, uint16_t a = 0) {
    native(0, 0);
    cpu->a = a;
    cpu->pb = 0x83;
    return call_long(fn);
  }
  uint32_t jsr83(RecompFn fn, uint16_t a = 0) {
    native(0, 0);
    cpu->a = a;
    cpu->pb = 0x83;
    return call_near(fn);
  }
  uint32_t encode(int k, uint16_t key) {
    password_cart::campaign_state(wram.data(), k, 1234u + (uint32_t)k, key);
    return jsl83(CODE_83F46D_M0X0);
  }
  // Decodes the buffer as it stands; true when accepted (carry clear).
  bool decode(uint16_t count) {
    EXPECT_EQ(jsl83(CODE_83F674_M0X0, count), 0u);
    return cpu->flag_c == 0;
  }
  uint8_t sum_stored(int n) const {
    uint8_t s = 0;
    for (int i = 2; i < n; i++) s = (uint8_t)(s + w8(0x1700 + i));
    return s;
  }
};

// Every kind: byte 0 the key, byte 1 the check byte over the stored bytes,
// bytes 2 and 3 the kind word exclusive-or the key, the zero tail from byte
// n; the bits left free in the stream's last byte ($00: 8 after a stream of
// whole bytes); the campaign's fields as they were.
TEST_F(CodecTest, EncodedBufferOfEveryKind) {
  // The bits free in the last stream byte: 8 less the total field bits
  // modulo 8.
  const int kFree[password_cart::kKinds] = {4, 2, 8, 8, 6, 1, 7, 3, 8};
  for (int k = 0; k < password_cart::kKinds; k++) {
    const password_cart::KindInfo &info = kind(k);
    SCOPED_TRACE(info.name);
    SetUp();
    fill(0x1700, 0x173B, 0x5A);
    password_cart::campaign_state(wram.data(), k, 99u * (uint32_t)(k + 1), 0xC3E1);
    const std::vector<uint8_t> state(wram.begin() + 0x1640, wram.begin() + 0x16A0);
    const std::vector<uint8_t> lists(wram.begin() + 0xDC00, wram.begin() + 0xDE60);
    ASSERT_EQ(jsl83(CODE_83F46D_M0X0), 0u);
    EXPECT_EQ(w8(0x1700), 0xE1);
    EXPECT_EQ(w8(0x1702) ^ 0xE1, info.word & 0xFF);
    EXPECT_EQ(w8(0x1703) ^ 0xE1, info.word >> 8);
    EXPECT_EQ(w8(0x1701), (uint8_t)(sum_stored(info.bytes) + 0xE1));
    EXPECT_TRUE(all_bytes(0x1700 + (uint32_t)info.bytes, 0x173B, 0x00));
    EXPECT_EQ(w8(0x0000), kFree[k]);
    EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0x1640, wram.begin() + 0x16A0), state);
    EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0xDC00, wram.begin() + 0xDE60), lists);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The kind a word selects: bits 5 and 2 together make a series password, a
// word with none of the bits 5, 2, 1 and 10 is packed with the fifth kind's
// list (bit 12 or not) and refused by the decoder, which leaves its bytes
// in $1648-$1649.
TEST_F(CodecTest, KindSelection) {
  struct Row {
    uint16_t word;
    int bytes;       // the password's length the encoder makes
    bool accepted;   // by the decoder with that kind's count
    uint16_t count;
  };
  const Row kRows[] = {{0x0024, 37, true, 50}, {0x1000, 20, true, 27}, {0x0810, 20, false, 27}, {0x0000, 20, false, 27}};
  for (const Row &r : kRows) {
    SCOPED_TRACE(r.word);
    SetUp();
    set16(0x1648, r.word);
    set16(0x0078, 0x0000);
    ASSERT_EQ(jsl83(CODE_83F46D_M0X0), 0u);
    EXPECT_EQ(w16(0x1702), r.word);
    EXPECT_TRUE(all_bytes(0x1700 + (uint32_t)r.bytes, 0x173B, 0x00));
    set16(0x1648, 0xA5A5);
    EXPECT_EQ(decode(r.count), r.accepted);
    EXPECT_EQ(w16(0x1648), r.word);
  }
}

// The team lists: $FF halves to $7F and doubles back to $FF, $52 (team 41)
// to $29 and back, $54 and above come back as $FF; each list's neighbours
// stay.
TEST_F(CodecTest, TeamListsHalveAndDoubleWithTheNoTeamRule) {
  struct Row {
    uint8_t stored, halved, doubled_back;
  };
  const Row kRows[] = {{0xFF, 0x7F, 0xFF}, {0x52, 0x29, 0x52}, {0x54, 0x2A, 0xFF}, {0x00, 0x00, 0x00}, {0x2B, 0x15, 0x2A}};
  struct ListRow {
    RecompFn halve, twice;
    uint32_t first, last;
  };
  for (const ListRow &l : {ListRow{bank_03_F640_M0X0, bank_03_F959_M0X0, 0xDDB0, 0xDDCD},
                           ListRow{bank_03_F65A_M0X0, bank_03_F97F_M0X0, 0xDDC0, 0xDDCE}}) {
    SCOPED_TRACE(l.first);
    SetUp();
    for (uint32_t at = l.first; at <= l.last; at++) set8(at, kRows[(at - l.first) % 5].stored);
    snapshot();
    ASSERT_EQ(jsr83(l.halve), 0u);
    for (uint32_t at = l.first; at <= l.last; at++) EXPECT_EQ(w8(at), kRows[(at - l.first) % 5].halved) << at;
    ASSERT_EQ(jsr83(l.twice), 0u);
    for (uint32_t at = l.first; at <= l.last; at++) EXPECT_EQ(w8(at), kRows[(at - l.first) % 5].doubled_back) << at;
    EXPECT_TRUE(unchanged(l.first - 1, l.first - 1));
    EXPECT_TRUE(unchanged(l.last + 1, l.last + 1));
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The series pairs with the round index 5: (7, 1) becomes (5, 0), (3, 9)
// becomes (3, 2), (5, 5) becomes (5, 0).
TEST_F(CodecTest, SeriesPairBound) {
  set8(0x1652, 5);
  for (int p = 0; p < 36; p++) {
    const uint8_t first[3] = {7, 3, 5};
    set8(0xDC26 + 2 * p, first[p % 3]);
    set8(0xDC27 + 2 * p, (uint8_t)(p % 3 == 1 ? 9 : 1));
  }
  snapshot();
  ASSERT_EQ(jsr83(bank_03_F92C_M0X0), 0u);
  for (int p = 0; p < 36; p++) {
    const uint8_t want[3][2] = {{5, 0}, {3, 2}, {5, 0}};
    EXPECT_EQ(w8(0xDC26 + 2 * p), want[p % 3][0]) << p;
    EXPECT_EQ(w8(0xDC27 + 2 * p), want[p % 3][1]) << p;
  }
  expect_changes_within({{0xDC26, 0xDC6D}});
}

// With key 0 the stream stays as packed and the check byte is the plain
// sum; the last byte of a stream that ends mid-byte holds its bits at the
// top: the series with bit 8 leaves bits 0-1 of its last byte zero, the
// bit-1 kind one bit in bit 7.
TEST_F(CodecTest, KeyZeroLeavesThePackedStream) {
  struct Row {
    int kind;
    uint8_t zero_mask;  // bits of the last stream byte that stay zero
  };
  for (const Row &r : {Row{password_cart::kSeries8, 0x03}, Row{password_cart::kBit1, 0x7F}}) {
    const password_cart::KindInfo &info = kind(r.kind);
    SCOPED_TRACE(info.name);
    SetUp();
    ASSERT_EQ(encode(r.kind, 0x0000), 0u);
    uint8_t plain = 0;
    for (int i = 2; i < info.bytes; i++) plain = (uint8_t)(plain + w8(0x1700 + i));
    EXPECT_EQ(w8(0x1701), plain);
    EXPECT_EQ(w8(0x1700 + info.bytes - 1) & r.zero_mask, 0);
    EXPECT_EQ(w16(0x1702), info.word);
  }
}

// The decoder's refusals and what they leave: the count (A = 0, as the
// password screen enters it) before any unscrambling, with $1F9C and the
// series words cleared first; the check byte after the stream is
// unscrambled; the bit-10 limit after every field is written, $167C one
// above what was packed.
TEST_F(CodecTest, DecoderRefusals) {
  // Count: every kind refuses A = 0; the stream is still scrambled.
  for (int k = 0; k < password_cart::kKinds; k++) {
    SCOPED_TRACE(kind(k).name);
    SetUp();
    ASSERT_EQ(encode(k, 0x00A6), 0u);
    const std::vector<uint8_t> stored(wram.begin() + 0x1700, wram.begin() + 0x173C);
    set16(0x1F9C, 0x7777);
    set16(0xDC24, 0x7777);
    EXPECT_FALSE(decode(0));
    EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0x1700, wram.begin() + 0x173C), stored);
    EXPECT_EQ(w16(0x1F9C), k == password_cart::kBit12 ? 0x7777 : 0x0000);
    EXPECT_EQ(w16(0xDC24), k <= password_cart::kSeries ? 0x0000 : 0x7777);
    for (uint16_t at : {0x1652, 0x1640, 0x0DA0, 0x1644, 0x1646, 0x1680, 0x167C, 0x1642, 0x1656, 0x1682})
      EXPECT_EQ(w16(at), 0) << std::hex << at;
  }
  // Check byte: refused with the stream unscrambled.
  {
    SetUp();
    ASSERT_EQ(encode(password_cart::kCup, 0x00A6), 0u);
    std::vector<uint8_t> plain(wram.begin() + 0x1700, wram.begin() + 0x173C);
    for (int i = 2; i < 11; i++) plain[(size_t)i] ^= 0xA6;
    set8(0x1701, (uint8_t)(w8(0x1701) + 1));
    plain[1] = w8(0x1701);
    EXPECT_FALSE(decode(15));
    EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0x1700, wram.begin() + 0x173C), plain);
  }
  // The bit-10 limit: $1646 = 3 in the password.
  {
    SetUp();
    password_cart::campaign_state(wram.data(), password_cart::kBit10, 5, 0x0011);
    set16(0x1646, 3);
    set16(0x167C, 9);
    ASSERT_EQ(jsl83(CODE_83F46D_M0X0), 0u);
    EXPECT_EQ(w16(0x167C), 9);
    EXPECT_FALSE(decode(24));
    EXPECT_EQ(w16(0x1646), 3);
    EXPECT_EQ(w16(0x167C), 9);
  }
}

// What an accepted password restores beyond its fields: the series clears
// its four words whatever its sub-kind; the cup without bit 3 takes $0DA0
// from the byte $7E:DC00; the bit-12 kind resets the situation index.
TEST_F(CodecTest, AcceptedPasswordRepairs) {
  for (int k : {password_cart::kSeries7, password_cart::kSeries8}) {
    SCOPED_TRACE(kind(k).name);
    SetUp();
    ASSERT_EQ(encode(k, 0x4D4D), 0u);
    for (uint32_t at : {0xDC24u, 0xDD00u, 0xDD02u, 0xDD04u}) set16(at, 0x1234);
    EXPECT_TRUE(decode((uint16_t)kind(k).symbols));
    for (uint32_t at : {0xDC24u, 0xDD00u, 0xDD02u, 0xDD04u}) EXPECT_EQ(w16(at), 0) << std::hex << at;
  }
  for (int k : {password_cart::kCup9, password_cart::kCup}) {
    SCOPED_TRACE(kind(k).name);
    SetUp();
    ASSERT_EQ(encode(k, 0x4D4D), 0u);
    set16(0x0DA0, 0xBEEF);
    EXPECT_TRUE(decode((uint16_t)kind(k).symbols));
    EXPECT_EQ(w16(0x0DA0), w8(0xDC00));
  }
  {
    SetUp();
    ASSERT_EQ(encode(password_cart::kBit12, 0x4D4D), 0u);
    set16(0xE52A, 0x0003);
    EXPECT_TRUE(decode(27));
    EXPECT_EQ(w16(0xE52A), 0xFFFF);
  }
}

// The prepared fields: an odd team number of the cup with bit 3 comes
// back one less after an encode; the bit-10 kind's $167C is packed one
// less and is the same afterwards.
TEST_F(CodecTest, PreparedFieldsAroundTheEncode) {
  {
    SetUp();
    password_cart::campaign_state(wram.data(), password_cart::kCup3, 8, 0x0000);
    set16(0x0DA0, 0x0027);
    ASSERT_EQ(jsl83(CODE_83F46D_M0X0), 0u);
    EXPECT_EQ(w16(0x0DA0), 0x0026);
  }
  {
    SetUp();
    password_cart::campaign_state(wram.data(), password_cart::kBit10, 8, 0x0000);
    set16(0x167C, 0x0004);
    ASSERT_EQ(jsl83(CODE_83F46D_M0X0), 0u);
    EXPECT_EQ(w16(0x167C), 0x0004);
    // $167C is the first list's last field (4 bits from stream bit 28).
    EXPECT_EQ((w8(0x1705) >> 4) & 0x0F, 0x03);
  }
}

}  // namespace
