// The Mode 7 shadow on the canary-WRAM fixture: the upload's test of the
// whole enable word, its thirteen register writes in order (two per matrix
// and centre register, low byte first) and the direct page it leaves; the
// initialisation's words and what the front-end set-up uploads after it.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/support/game_fixture.h"

namespace {

class Mode7ShadowTest : public GameFixture {
 protected:
  // Distinct values in every shadow word the upload sends.
  void put_shadow(uint16_t enable) {
    set16(0x1C60, enable);
    set16(0x1EC6, 0x0181);  // only the low byte goes out
    set16(0x1EC8, 0x0100);
    set16(0x1ECA, 0xFF4E);
    set16(0x1ECC, 0x00B2);
    set16(0x1ECE, 0x80FF);
    set16(0x1ED0, 0x1480);
    set16(0x1ED2, 0xE07F);
    snapshot();
  }
  uint32_t upload(uint16_t d) {
    native(0, 0);
    cpu->d = d;
    cpu->a = 0x4321;
    return call_long(CODE_A4B741_M0X0);
  }
  static std::vector<RegAccess> expected_writes() {
    return {{'w', 0x211A, 0x81}, {'w', 0x211B, 0x00}, {'w', 0x211B, 0x01}, {'w', 0x211C, 0x4E}, {'w', 0x211C, 0xFF},
            {'w', 0x211D, 0xB2}, {'w', 0x211D, 0x00}, {'w', 0x211E, 0xFF}, {'w', 0x211E, 0x80}, {'w', 0x211F, 0x80},
            {'w', 0x211F, 0x14}, {'w', 0x2120, 0x7F}, {'w', 0x2120, 0xE0}};
  }
};

// The whole 16-bit word decides; when it uploads, D ends at $0000 whatever
// it was, and A = 0 either way.
TEST_F(Mode7ShadowTest, UploadFollowsTheWholeEnableWord) {
  struct Row {
    uint16_t enable;
    bool uploads;
  };
  const Row rows[] = {{0x0000, false}, {0x0001, true}, {0x0100, true}, {0x0002, true}, {0xFFFF, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.enable);
    regs.clear();
    put_shadow(r.enable);
    ASSERT_EQ(upload(0x0300), 0u);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->flag_m, 0);
    if (r.uploads) {
      EXPECT_EQ(writes(), expected_writes());
      EXPECT_EQ(cpu->d, 0x0000);
    } else {
      EXPECT_TRUE(writes().empty());
      EXPECT_EQ(cpu->d, 0x0300);
    }
    expect_changes_within({});
  }
}

// Each matrix register takes exactly two writes per upload, so its write
// latch ends where it started; a second upload repeats the same writes.
TEST_F(Mode7ShadowTest, EveryUploadSendsAllSevenRegisters) {
  put_shadow(1);
  ASSERT_EQ(upload(0), 0u);
  ASSERT_EQ(upload(0), 0u);
  for (uint16_t reg = 0x211B; reg <= 0x2120; reg++) EXPECT_EQ(count_writes(reg), 4) << std::hex << reg;
  EXPECT_EQ(count_writes(0x211A), 2);
  std::vector<RegAccess> twice = expected_writes();
  const std::vector<RegAccess> once = expected_writes();
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(writes(), twice);
}

// The initialisation's words, and the front-end set-up's upload right after
// it (its caller clears M7SEL): M7SEL 0, while the matrix and centre words
// go out as they were.
TEST_F(Mode7ShadowTest, InitialisationThenTheFrontEndUpload) {
  put_shadow(0);
  native(0, 0);
  cpu->x = 0x1111;
  cpu->y = 0x2222;
  ASSERT_EQ(call_long(CODE_A4B4B8_M0X0), 0u);
  EXPECT_EQ(cpu->a, 0x0080);
  EXPECT_EQ(cpu->x, 0x1111);
  EXPECT_EQ(cpu->y, 0x2222);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(w16(0x1C60), 1);
  EXPECT_EQ(w16(0x1C62), 0);
  EXPECT_EQ(w16(0x1EA4), 0x000F);
  EXPECT_EQ(w16(0x1EDA), 0);
  EXPECT_EQ(w16(0x1ED4), 0);
  EXPECT_EQ(w16(0x1C6E), 0);
  EXPECT_EQ(w16(0x1C70), 0);
  EXPECT_EQ(w16(0x1EC6), 0x0080);
  expect_changes_within({{0x1C60, 0x1C63}, {0x1C6E, 0x1C71}, {0x1EA4, 0x1EA5}, {0x1EC6, 0x1EC7}, {0x1ED4, 0x1ED5},
                         {0x1EDA, 0x1EDB}});
  EXPECT_TRUE(writes().empty());
  set16(0x1EC6, 0);  // the set-up's own store after the call
  ASSERT_EQ(upload(0), 0u);
  std::vector<RegAccess> want = expected_writes();
  want[0].value = 0x00;
  EXPECT_EQ(writes(), want);
}

// With 8-bit registers: the byte $1C60 alone decides; the upload copies
// into D + $1A ... D + $20 with D unchanged (low work RAM for D = 0), and
// the initialisation loads 1 and hands over at the immediate's high byte.
TEST_F(Mode7ShadowTest, EightBitVariants) {
  put_shadow(0x0100);
  native(1, 1);
  ASSERT_EQ(call_long(CODE_A4B741_M1X1), 0u);
  EXPECT_TRUE(writes().empty());
  expect_changes_within({});

  put_shadow(0x0001);
  set16(0x005B + 4, 0x0340);
  set8(0x0340, 0xF0);
  snapshot();
  native(1, 1);
  cpu->x = 4;
  ASSERT_EQ(call_long(CODE_A4B741_M1X1), 0u);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(w8(0x001A), 0x81);
  EXPECT_EQ(w8(0x001B), 0x01);  // the second byte of M7A wins
  EXPECT_EQ(w8(0x0020), 0xE0);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->flag_m, 0);
  expect_changes_within({{0x001A, 0x0020}});

  native(1, 1);
  ASSERT_EQ(call_long(CODE_A4B4B8_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0xA4B4BAu);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x01);
}

}  // namespace
