// The reserved team sprites and the display set-up on the canary work RAM:
// OAM entries 23-26 placed by each team's display slot or parked, the
// left sprite's wrap below X = 8, the registers and stack the push tail
// leaves, the set-up by match type, the colour window shadows, the window
// table copied into both halves of its buffer with its channel switched
// on, and where the 8-bit entries hand over.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_clock/clock_bands.h"
#include "tests/recomp_clock_bands/bands_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

class TeamSpritesTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    for (uint16_t e = 0; e < 32; e += 2) rom_word(bands_cart::kMaskTable + e, bands_cart::mask_bit(e));
    positions(bands_cart::kSlot1, bands_cart::kSlot2);
    rom_put(bands_cart::kTemplate, bands_cart::window_template());
    snapshot();
  }
  void positions(uint16_t first, uint16_t second) {
    rom_word(bands_cart::kPositions, first);
    rom_word(bands_cart::kPositions + 2, second);
  }
  // OAM entry n's X, Y, tile and attribute bytes.
  std::vector<uint8_t> entry(int n) const {
    const uint32_t x = 0x03DF - 4 * n;
    return {w8(x), w8(x - 1), w8(x - 2), w8(x - 3)};
  }
};

// Placed or parked: the sixteen bytes, the high-table word, and what the
// tail leaves in A, X, Y, S, the flags and direct page $00.
TEST_F(TeamSpritesTest, EntriesByDisplaySlotOrParked) {
  using E = std::vector<uint8_t>;
  struct Row {
    const char *what;
    uint16_t hidden, control1, control2;
    uint16_t first, second;
    E e23, e24, e25, e26;
    uint16_t x, y;
  };
  const Row rows[] = {
      {"team 1 first slot, team 2 second",
       0,
       0x0004,
       0x8000,
       0x30C8,
       0xB8C8,
       {0x30, 0xC8, 0x8B, 0x39},
       {0x28, 0xC8, 0x8A, 0x39},
       {0xB8, 0xC8, 0x8E, 0x3B},
       {0xB0, 0xC8, 0x8D, 0x3B},
       0x0E00,
       2},
      {"team 1 second slot, team 2 first",
       0,
       0xFFFF,
       0x7FFF,
       0x30C8,
       0xB8C8,
       {0xB8, 0xC8, 0x8B, 0x39},
       {0xB0, 0xC8, 0x8A, 0x39},
       {0x30, 0xC8, 0x8E, 0x3B},
       {0x28, 0xC8, 0x8D, 0x3B},
       0x0E00,
       0},
      {"both in the second slot: drawn at one position",
       0,
       0x8000,
       0x8000,
       0x30C8,
       0xB8C8,
       {0xB8, 0xC8, 0x8B, 0x39},
       {0xB0, 0xC8, 0x8A, 0x39},
       {0xB8, 0xC8, 0x8E, 0x3B},
       {0xB0, 0xC8, 0x8D, 0x3B},
       0x0E00,
       2},
      {"X below 8: the left sprite wraps to X + 248",
       0,
       0x0000,
       0x0000,
       0x0410,
       0xB8C8,
       {0x04, 0x10, 0x8B, 0x39},
       {0xFC, 0x10, 0x8A, 0x39},
       {0x04, 0x10, 0x8E, 0x3B},
       {0xFC, 0x10, 0x8D, 0x3B},
       0x0E00,
       0},
      {"hidden: parked",
       1,
       0x0004,
       0x8000,
       0x30C8,
       0xB8C8,
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       0x1357,
       0x2468},
      {"hidden by the high byte alone: parked",
       0x0100,
       0x0004,
       0x8000,
       0x30C8,
       0xB8C8,
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       {0xF0, 0xF0, 0x00, 0x00},
       0x1357,
       0x2468},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    positions(r.first, r.second);
    set16(0x00F2, r.hidden);
    set16(0x0DA4, r.control1);
    set16(0x0EA4, r.control2);
    cpu->x = 0x1357;
    cpu->y = 0x2468;
    snapshot();
    ASSERT_EQ(call_long(CODE_A490C0_M0X0), 0u);
    EXPECT_EQ(entry(23), r.e23);
    EXPECT_EQ(entry(24), r.e24);
    EXPECT_EQ(entry(25), r.e25);
    EXPECT_EQ(entry(26), r.e26);
    EXPECT_EQ(w8(0x03E6), 0x2A);
    EXPECT_EQ(w8(0x03E7), 0x00);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0000), kStartS - 3);  // S after the caller's JSL
    EXPECT_EQ(cpu->a, kStartS - 3);
    EXPECT_EQ(cpu->flag_n, 0);
    EXPECT_EQ(cpu->flag_z, 0);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->y, r.y);
    expect_changes_within({{0x0000, 0x0001}, {0x0008, 0x000F}, {0x0018, 0x001F}, {0x0374, 0x0383}, {0x03E6, 0x03E7}});
  }
}

// The set-up by match type: the colour window first, then the special
// types hide the sprites (the hidden word takes the type) and the others
// show them at once.
TEST_F(TeamSpritesTest, SetUpByMatchType) {
  struct Row {
    const char *what;
    uint16_t type;
    uint16_t hidden;
    uint8_t e23_x;
  };
  const Row rows[] = {
      {"type 0", 0, 0, 0x30},
      {"type 3: shown", 3, 0, 0x30},
      {"type 4: hidden", 4, 4, 0xF0},
      {"type 5: hidden", 5, 5, 0xF0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0x00E8, r.type);
    set16(0x00F2, 0x7777);
    set16(0x0DA4, 0x0000);
    ASSERT_EQ(call_long(CODE_A490AC_M0X0), 0u);
    EXPECT_EQ(w16(0x00F2), r.hidden);
    EXPECT_EQ(entry(23)[0], r.e23_x);
    EXPECT_EQ(w16(0x1EB8), 0x0020);
    EXPECT_EQ(w16(0x1EE2), 0x0030);
    EXPECT_EQ(w16(0x1EE4), 0x0050);
    EXPECT_EQ(w16(0x1EE6), 0x009F);
  }
}

// Both display set-ups copy the window template into both halves (the end
// byte included, nothing behind it), clear the half-select word and switch
// the window channel on; the replay's parks the sprites whatever the
// match type.
TEST_F(TeamSpritesTest, DisplaySetUpCopiesTheWindowTableIntoBothHalves) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t type;
    uint8_t e23_x;
  };
  const Row rows[] = {
      {"match set-up, ordinary type", CODE_A49038_M0X0, 1, 0x30},
      {"match set-up, special type", CODE_A49038_M0X0, 4, 0xF0},
      {"replay set-up", CODE_A4902E_M0X0, 1, 0xF0},
  };
  const std::vector<uint8_t> &t = bands_cart::window_template();
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0x00E8, r.type);
    set16(0x00F2, 0);
    set16(0x0DA4, 0x0000);
    set16(0x0056, 0x8001);
    set16(0xEF00, 0x0101);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0xEF00), 0x0000);
    for (uint32_t half : {0xEF10u, 0xEF30u}) {
      EXPECT_EQ(std::vector<uint8_t>(wram.begin() + half, wram.begin() + half + t.size()), t) << std::hex << half;
      EXPECT_TRUE(unchanged(half + (uint32_t)t.size(), half + 0x1F));
    }
    EXPECT_EQ(w16(0x0056), 0x8001 | bands_cart::mask_bit(0x0C));
    EXPECT_EQ(entry(23)[0], r.e23_x);
  }
}

// The template copy's registers: X and Y at the end byte, A 16-bit with the
// last value word's high byte over the 0.
TEST_F(TeamSpritesTest, TemplateCopyLeavesXAndYAtTheEndByte) {
  native(0, 0);
  cpu->x = 0xEF30;
  cpu->a = 0x1234;
  ASSERT_EQ(call_near(bank_24_9057_M0X0), 0u);
  EXPECT_EQ(cpu->y, 9);
  EXPECT_EQ(cpu->x, 0xEF30 + 9);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->a, 0x1200);  // the last word $1234's high byte over the end byte's 0
}

// The 8-bit entries run their first instructions and hand over where the
// 16-bit immediates' high bytes stand (the callees' hand-overs first).
TEST_F(TeamSpritesTest, EightBitEntriesHandOverAtTheImmediatesHighBytes) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t hidden;
    std::vector<uint32_t> hand_overs;
  };
  const Row rows[] = {
      {"colour window", CODE_A4907D_M1X1, 0, {0xA4907F}},
      {"park", CODE_A49096_M1X1, 0, {0xA49116}},
      {"per-frame step, shown", CODE_A490C0_M1X1, 0, {0xA490F1}},
      {"per-frame step, hidden", CODE_A490C0_M1X1, 1, {0xA49116}},
      {"set-up by match type", CODE_A490AC_M1X1, 0, {0xA4907F, 0xA490B5}},
      {"match set-up", CODE_A49038_M1X1, 0, {0xA4907F, 0xA490B5, 0xA4903E}},
      {"replay set-up", CODE_A4902E_M1X1, 0, {0xA4907F, 0xA49116, 0xA4903E}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(1, 1);
    set16(0x00F2, r.hidden);
    set16(0x0085, 0x1F00);
    bridges.clear();
    call_long(r.fn);
    std::vector<uint32_t> got;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') got.push_back(b.target);
    EXPECT_EQ(got, r.hand_overs);
  }
}

// With 8-bit registers the park's LDA #$F0F0 reads as LDA #$F0 and a BEQ
// over the first store, whose operand runs as PHP; the tail's LDA #$0383
// reads as LDA #$83 and ORA $1B,S over the TCS, so the eight pushes go a
// byte each onto the caller's stack: nothing reaches the OAM image.
TEST_F(TeamSpritesTest, EightBitParkPushesOntoTheCallersStack) {
  native(1, 1);
  set16(0x0008, 0x1111);
  bridges.clear();
  snapshot();
  call_long(CODE_A49096_M1X1);
  ASSERT_FALSE(bridges.empty());
  const BridgeEvent &b = bridges.back();
  EXPECT_EQ(b.target, 0xA49116u);
  EXPECT_EQ(b.s, kStartS - 3 - 1 - 8);  // the PHP byte and eight single-byte pushes
  EXPECT_EQ(b.a & 0xFF, 0x2A);
  EXPECT_EQ(w8(0x0008), 0x11);  // the first store never ran
  EXPECT_EQ(w8(0x000A), 0xF0);
  EXPECT_EQ(w8(0x0000), (uint8_t)(kStartS - 4));  // S's low byte, after the PHP
  EXPECT_TRUE(unchanged(0x0374, 0x0383));
  EXPECT_TRUE(unchanged(0x03E6, 0x03E7));
}

}  // namespace
