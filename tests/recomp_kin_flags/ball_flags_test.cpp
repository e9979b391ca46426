// The ball word's flag bits: which pages the helpers act for, what the 8-bit
// forms leave, and the registers the callers read.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_flags.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;

class BallFlagsTest : public GameFixture {
 protected:
  void on_page(int m, int x, uint16_t restart, uint16_t ball, uint16_t lineup) {
    native(m, x);
    cpu->d = kPage;
    set16(0x00A6, restart);
    set16(0x11FA, ball);
    set16(kPage + 0x68, lineup);
    bridges.clear();
    snapshot();
  }
};

struct WordCase {
  const char *name;
  RecompFn fn;
  uint16_t restart, ball, lineup;
  uint16_t ball_after, a_after;
  bool z_after;
};

TEST_F(BallFlagsTest, WordFormsActOnlyForTheirPage) {
  const WordCase rows[] = {
      {"D782 other page", CODE_80D782_M0X0, 0, 0xFFFF, 1, 0xFFFF, 0x0001, false},
      {"D782 first page clears bit 7 only", CODE_80D782_M0X0, 0, 0xFFFF, 0, 0xFF7F, 0x0080, false},
      {"D782 bit 7 already clear", CODE_80D782_M0X1, 0, 0x7F7F, 0, 0x7F7F, 0x0080, true},
      {"D79E restart page sets bit 15", CODE_80D79E_M0X0, kPage, 0x0041, 0, 0x8041, 0x8000, true},
      {"D79E bit 15 already set", CODE_80D79E_M0X0, kPage, 0x8041, 0, 0x8041, 0x8000, false},
      {"D79E other page", CODE_80D79E_M0X0, 0x0600, 0x0041, 0, 0x0041, kPage, false},
      {"D79E no restart player", CODE_80D79E_M0X0, 0, 0x0041, 0, 0x0041, kPage, false},
      {"D7A4 sets regardless", CODE_80D7A4_M0X1, 0, 0x0041, 0, 0x8041, 0x8000, true},
      {"D7AB restart page clears bit 15", CODE_80D7AB_M0X0, kPage, 0x8081, 0, 0x0081, 0x8000, false},
      {"D7AB other page", CODE_80D7AB_M0X0, 0x0600, 0x8081, 0, 0x8081, kPage, false},
      {"D7AB no restart player", CODE_80D7AB_M0X0, 0, 0x8081, 0, 0x8081, kPage, false},
  };
  for (const WordCase &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, r.fn == CODE_80D782_M0X1 || r.fn == CODE_80D7A4_M0X1 ? 1 : 0, r.restart, r.ball, r.lineup);
    cpu->x = 0x0012;
    cpu->y = 0x0034;
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x11FA), r.ball_after);
    EXPECT_EQ(cpu->a, r.a_after);
    EXPECT_EQ(cpu->flag_z != 0, r.z_after);
    EXPECT_EQ(cpu->x, 0x0012);
    EXPECT_EQ(cpu->y, 0x0034);
    EXPECT_EQ(cpu->d, kPage);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone, {0x11FA, 0x11FB}});
  }
}

// With 8-bit registers the bytes never set or clear bit 15: the set path
// writes the low byte back unchanged, the clear path returns with the carry
// set; and the compares use low bytes only, so a page base matches any
// restart word with a zero low byte, 0 included.
TEST_F(BallFlagsTest, ByteFormsLeaveBit15) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t restart;
    bool carry_set;
  } rows[] = {
      {"D79E low bytes equal, no restart player", CODE_80D79E_M1X1, 0, false},
      {"D79E low bytes equal, other page", CODE_80D79E_M1X1, 0x0600, false},
      {"D7A4", CODE_80D7A4_M1X1, kPage, false},
      {"D7AB low bytes equal", CODE_80D7AB_M1X1, 0x0600, true},
      {"D7B1", CODE_80D7B1_M1X1, 0x0001, true},
  };
  for (const Row &r : rows) {
    for (uint16_t ball : {0x0041, 0x8081}) {
      SCOPED_TRACE(r.name);
      on_page(1, 1, r.restart, ball, 0);
      cpu->flag_c = 0;
      EXPECT_EQ(call_long(r.fn), 0u);
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(w16(0x11FA), ball);
      EXPECT_EQ(cpu->a & 0xFF, 0);
      EXPECT_EQ(cpu->a >> 8, kPage >> 8);
      if (r.carry_set) {
        EXPECT_EQ(cpu->flag_c, 1);
      }
      expect_changes_within({stack_zone, {0x11FA, 0x11FB}});
    }
  }
}

// The 8-bit form of $D782 returns at once for a non-zero index byte and
// otherwise hands the clear over at the BRK of LDA #$0080.
TEST_F(BallFlagsTest, ByteFormOfTheClockClearHandsOverOnlyForIndexZero) {
  on_page(1, 1, 0, 0x00FF, 0x0100);  // the byte at +$68 is 0
  call_long(CODE_80D782_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(cpu->a & 0xFF, 0x80);
  on_page(1, 1, 0, 0x00FF, 0x0001);
  EXPECT_EQ(call_long(CODE_80D782_M1X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(w16(0x11FA), 0x00FF);
}

}  // namespace
