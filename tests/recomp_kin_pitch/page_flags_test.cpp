// The flag bits cleared in every player page on the canary-WRAM fixture:
// bits 11-13 of +$6C in the 22 pages and nothing else, the page after them
// and the team records in the page tops untouched, the mask left in $0000;
// and the 8-bit readings of the same bytes.
#include <gtest/gtest.h>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;

class PageFlagsTest : public KinPitchFixture {};

TEST_F(PageFlagsTest, ClearsBitsElevenToThirteenInEveryPlayerPage) {
  const uint16_t words[] = {0xFFFF, 0x3800, 0x0000, 0xC7FF, 0x0800, 0x2001, 0x9C31};
  enter(0, 0, 0x4321);
  for (int n = 0; n <= 22; n++) set16(0x056C + 0x100 * n, words[n % 7]);
  snapshot();
  ASSERT_EQ(call_long(CODE_80D38E_M0X0), 0u);
  for (int n = 0; n < 22; n++) {
    EXPECT_EQ(w16(0x056C + 0x100 * n), words[n % 7] & 0xC7FF) << n;
  }
  EXPECT_EQ(w16(0x1B6C), words[22 % 7]);  // the page after the last player page
  EXPECT_EQ(w16(0x0000), 0x3800);
  EXPECT_EQ(cpu->a, 0x1B00);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->d, 0x4321);
  EXPECT_EQ(cpu->s, kStartS);
  std::vector<WramRange> allowed = {{0x0000, 0x0001}};
  for (int n = 0; n < 22; n++) allowed.push_back({0x056Cu + 0x100u * n, 0x056Du + 0x100u * n});
  for (const WramChange &c : changes()) {
    bool ok = false;
    for (const WramRange &r : allowed) ok = ok || (c.offset >= r.first && c.offset <= r.last);
    EXPECT_TRUE(ok) << "WRAM $" << std::hex << c.offset << " changed";
  }
  EXPECT_TRUE(unchanged(0x0DA0, 0x0DFF));  // team 1's record
  EXPECT_TRUE(unchanged(0x0EA0, 0x0EFF));  // team 2's record
}

// At 8 bits the bytes clear nothing of the pages: the caller's page keeps
// +$6C (A = 0 at the TRB), $0000 becomes 0, and S takes the value of A after
// ORA ($5B,X), from where PLD and RTL pull.
TEST_F(PageFlagsTest, EightBitReadingMovesTheStack) {
  enter(1, 1, 0x0000);
  cpu->x = 0x10;
  set16(0x006B, 0x0300);  // the pointer at D + X + $5B
  set8(0x0300, 0xE0);
  set16(0x00E1, 0x0700);  // pulled by PLD
  set8(0x00E3, 0x02);     // pulled by RTL: $80:9003, the call's return address
  set8(0x00E4, 0x90);
  set8(0x00E5, 0x80);
  snapshot();
  call_long(CODE_80D38E_M1X1);
  EXPECT_EQ(w8(0x0000), 0x00);
  EXPECT_EQ(w8(0x006C), 0x03);  // A = 0 at the TRB: unchanged
  EXPECT_EQ(cpu->d, 0x0700);
  EXPECT_EQ(cpu->s, 0x00E5);
  EXPECT_EQ(cpu->a & 0xFF, 0xE0);
}

// $80:D389: LDA #$00; WDM; ORA $A9,S, then the interpreter at $80:D38F.
TEST_F(PageFlagsTest, EarlyEntryReadsTheStackByte) {
  enter(1, 1);
  cpu->a = 0x1200;
  set8((uint16_t)(kStartS - 3 + 0xA9), 0x5C);
  ASSERT_EQ(call_long(CODE_80D389_M1X1), 0u);
  expect_hand_over(0x80D38F);
  EXPECT_EQ(bridges[0].a, 0x125C);
}

}  // namespace
