// The ball at the feet, the facing of a direction, the restart and
// match-byte tests and the animation step lookups on the canary-WRAM
// fixture: what each writes and nothing else, and where the 8-bit entries
// hand over.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_ball.h"
#include "tests/recomp_kin_ball/kin_ball_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class BallEdgesTest : public GameFixture {
 protected:
  void tables() {
    kin_ball_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The page at D: facing, x, y.
  void page(uint16_t d, uint16_t facing, uint16_t x, uint16_t y) {
    cpu->d = d;
    set16(d + 0x2E, facing);
    set16(d + 0x08, x);
    set16(d + 0x0C, y);
  }
  // The one hand-over the routine made, at `pc`.
  void expect_hand_over(uint32_t pc) {
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
  }
};

// The facing indexes records of four bytes without a mask: 8-15 read the
// second table; the sums wrap at 16 bits (8 with 8-bit registers) and only
// the ball's position words change.
TEST_F(BallEdgesTest, BallAtTheFeetAddsTheFacingsRecord) {
  struct Row {
    RecompFn fn;
    int m;
    uint16_t facing, x, y, a;
    uint16_t want_x, want_y;  // whole words (8-bit rows: low bytes, high bytes kept)
  };
  using kin_ball_cart::feet_offset;
  const Row rows[] = {
      {CODE_80DE3D_M0X0, 0, 0, 0x0100, 0x0200, 0, (uint16_t)(0x0100 + feet_offset(0, 0)),
       (uint16_t)(0x0200 + feet_offset(0, 1))},
      {CODE_80DE3D_M0X0, 0, 9, 0x0180, 0x0090, 0, (uint16_t)(0x0180 + feet_offset(9, 0)),
       (uint16_t)(0x0090 + feet_offset(9, 1))},
      {CODE_80DE3D_M0X0, 0, 7, 0xFFF0, 0x0010, 0, (uint16_t)(0xFFF0 + feet_offset(7, 0)),
       (uint16_t)(0x0010 + feet_offset(7, 1))},
      {CODE_80DE3D_M1X1, 1, 2, 0x01F8, 0x00FE, 0, (uint16_t)(0xCC00 | (uint8_t)(0xF8 + feet_offset(2, 0))),
       (uint16_t)(0xCC00 | (uint8_t)(0xFE + feet_offset(2, 1)))},
      {CODE_80DE3F_M1X1, 1, 0, 0x0130, 0x0044, 3, (uint16_t)(0xCC00 | (uint8_t)(0x30 + feet_offset(3, 0))),
       (uint16_t)(0xCC00 | (uint8_t)(0x44 + feet_offset(3, 1)))},
      {CODE_80DE55_M1X1, 1, 1, 0x0130, 0x0044, 0, (uint16_t)(0xCC00 | (uint8_t)(0x30 + feet_offset(9, 0))),
       (uint16_t)(0xCC00 | (uint8_t)(0x44 + feet_offset(9, 1)))},
  };
  for (const Row &r : rows) {
    tables();
    native(r.m, r.m);
    page(0x0600, r.facing, r.x, r.y);
    cpu->a = r.a;
    set16(0x0408, 0xCCCC);
    set16(0x040C, 0xCCCC);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x0408), r.want_x) << r.facing;
    EXPECT_EQ(w16(0x040C), r.want_y) << r.facing;
    expect_changes_within({{0x0408, 0x0409}, {0x040C, 0x040D}, {0x0100, 0x01FF}});
  }
}

// A player at x = $0100 with the x offset $FFF8 puts the ball at $00F8.
TEST_F(BallEdgesTest, ANegativeOffsetIsAddedAsItsComplement) {
  tables();
  rom_word(kin_ball_cart::kFeetOffsets + 4 * 5, 0xFFF8);
  native(0, 0);
  page(0x0500, 5, 0x0100, 0x0300);
  ASSERT_EQ(call_long(CODE_80DE3D_M0X0), 0u);
  EXPECT_EQ(w16(0x0408), 0x00F8);
}

// The facing is bits 0-3 of the table byte; Y keeps the direction; an
// index past 63 reads on into the following bytes.
TEST_F(BallEdgesTest, FacingIsTheLowNibbleOfTheDirectionsByte) {
  using kin_ball_cart::facing_byte;
  for (int dir : {0, 1, 32, 63, 64, 70}) {
    tables();
    native(0, 0);
    cpu->a = (uint16_t)dir;
    ASSERT_EQ(call_long(CODE_80DE35_M0X0), 0u);
    EXPECT_EQ(cpu->a, facing_byte(dir) & 0x0F) << dir;
    EXPECT_EQ(cpu->y, dir);
    EXPECT_EQ(cpu->flag_n, 0);
    EXPECT_EQ(cpu->flag_z, (facing_byte(dir) & 0x0F) == 0);
  }
  // The 8-bit entry keeps B and hands over behind AND #$0F.
  tables();
  native(1, 1);
  cpu->a = 0xAB21;
  install_recorders();
  bridges.clear();
  ASSERT_EQ(call_long(CODE_80DE35_M1X1), 0u);
  EXPECT_EQ(cpu->a, 0xAB00 | (facing_byte(0x21) & 0x0F));
  EXPECT_EQ(cpu->y, 0x21);
  expect_hand_over(0x80DE3B);
}

// $80:DF37 compares low bytes only: a page-aligned D matches every
// page-aligned restart page.
TEST_F(BallEdgesTest, RestartPlayerTestComparesLowBytes) {
  struct Row {
    uint16_t d, restart;
    bool match;
  };
  for (const Row &r : {Row{0x0500, 0x0500, true}, Row{0x0700, 0x0600, true}, Row{0x0610, 0x0600, false}}) {
    native(1, 1);
    cpu->d = r.d;
    set16(0x00A6, r.restart);
    set8(r.d + 0x78, 0x20);
    install_recorders();
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_long(CODE_80DF37_M1X1), 0u);
    if (r.match) {
      EXPECT_EQ(cpu->a & 0xFF, 0x38);
      expect_hand_over(0x80DF42);
    } else {
      EXPECT_EQ(cpu->a, r.d);
      EXPECT_EQ(cpu->flag_z, 0);
      EXPECT_TRUE(bridges.empty());
    }
    expect_changes_within({{0x0100, 0x01FF}});
  }
}

// $80:DF67 returns with the carry set for any non-zero $00D0; $80:DFBE keeps
// only bit 7 of either control byte.
TEST_F(BallEdgesTest, MatchByteTests) {
  for (uint8_t hold : {0x01, 0x80}) {
    native(1, 1);
    set8(0x00D0, hold);
    cpu->flag_c = 0;
    install_recorders();
    bridges.clear();
    ASSERT_EQ(call_long(CODE_80DF67_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_TRUE(bridges.empty());
  }
  struct Row {
    uint16_t c1, c2;
    uint8_t want;
  };
  for (const Row &r : {Row{0x0080, 0x0001, 0x80}, Row{0x007F, 0x0100, 0x00}, Row{0x0000, 0x00C0, 0x80}}) {
    native(1, 1);
    set8(0x00D0, 1);
    set16(0x0DA4, r.c1);
    set16(0x0EA4, r.c2);
    install_recorders();
    bridges.clear();
    ASSERT_EQ(call_long(CODE_80DFBE_M1X1), 0u);
    EXPECT_EQ(cpu->a & 0xFF, r.want);
    expect_hand_over(0x80DFD4);
  }
}

// Mode 1 keeps the own step whatever the table says; any other mode takes
// the word at table + step, an odd step straddling two entries.
TEST_F(BallEdgesTest, AnimationStartStep) {
  using kin_ball_cart::step_word;
  struct Row {
    RecompFn fn;
    uint16_t mode, step, want;
  };
  const Row rows[] = {
      {CODE_80DFD9_M0X0, 1, 6, 6},
      {CODE_80DFD9_M0X0, 0, 6, step_word(3)},
      {CODE_80DFD9_M0X0, 2, 6, step_word(3)},
      {CODE_80DFD9_M0X0, 0, 3, (uint16_t)(step_word(1) >> 8 | (step_word(2) & 0xFF) << 8)},
      {CODE_80DFEA_M0X0, 0, 4, step_word(12)},
      {CODE_80DFEA_M0X0, 0, 16, step_word(18)},  // past the table: the next one's words
  };
  for (const Row &r : rows) {
    tables();
    native(0, 0);
    cpu->d = 0x0700;
    set16(0x0730, r.mode);
    set16(0x071A, r.step);
    cpu->y = 0x5555;
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->x, r.want) << r.mode << " " << r.step;
    EXPECT_EQ(cpu->y, r.mode == 1 ? 0x5555 : r.step);
    expect_changes_within({{0x0100, 0x01FF}});
  }
}

}  // namespace

namespace {

class BallOffsetTest : public GameFixture {
 protected:
  void page(uint16_t x, uint16_t y, uint16_t ox, uint16_t oy, uint8_t count) {
    cpu->d = 0x0800;
    set16(0x0808, x);
    set16(0x080C, y);
    set16(0x0878, ox);
    set16(0x087A, oy);
    set16(0x0876, 0x001E);
    set8(0x0870, count);
    set16(0x0408, 0xCCCC);
    set16(0x040C, 0xCCCC);
    set16(0x0412, 0xCCCC);
    set16(0x1BC8, 0xCCCC);
    set16(0x1BCC, 0xCCCC);
  }
};

// The ball, its word +$12 and the probe's copy take the object's position
// plus the offset, low bytes only; $80:DF00 places it unless its count
// reaches zero (0 wraps to $FF and places it).
TEST_F(BallOffsetTest, BallPlacedAtTheOffsetWhileTheCountRuns) {
  struct Row {
    RecompFn fn;
    uint8_t count;
    bool placed;
    uint8_t count_after;
  };
  for (const Row &r : {Row{CODE_80DF1D_M1X1, 1, true, 1}, Row{CODE_80DF00_M1X1, 3, true, 2},
                       Row{CODE_80DF00_M1X1, 0, true, 0xFF}, Row{CODE_80DF00_M1X1, 1, false, 0}}) {
    native(1, 1);
    page(0x01F0, 0x0280, 0x0030, 0x00C5, r.count);
    install_recorders();
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w8(0x0870), r.count_after);
    if (r.placed) {
      EXPECT_EQ(w16(0x0408), 0xCC20);  // $F0 + $30, the carry lost
      EXPECT_EQ(w16(0x1BC8), 0xCC20);
      for (uint32_t at : {0x040Cu, 0x0412u, 0x1BCCu}) EXPECT_EQ(w16(at), 0xCC45) << at;
      EXPECT_EQ(cpu->a & 0xFF, 0x45);
      EXPECT_TRUE(bridges.empty());
      expect_changes_within({{0x0408, 0x0408}, {0x040C, 0x040C}, {0x0412, 0x0412}, {0x1BC8, 0x1BC8},
                             {0x1BCC, 0x1BCC}, {0x0870, 0x0870}, {0x0100, 0x01FF}});
    } else {
      EXPECT_EQ(cpu->a & 0xFF, 0x04);
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00DF06u);
      expect_changes_within({{0x0870, 0x0870}, {0x0100, 0x01FF}});
    }
  }
}

// $80:DE6D stores the unmasked sum ($1E + $05 = $23) and leaves A = $03;
// $80:DEB9 keeps A + (+$76) in +$40.
TEST_F(BallOffsetTest, OffsetStepAndAngleSum) {
  native(1, 1);
  page(0, 0, 0x0005, 0, 1);
  install_recorders();
  bridges.clear();
  ASSERT_EQ(call_long(CODE_80DE6D_M1X1), 0u);
  EXPECT_EQ(w8(0x0876), 0x23);
  EXPECT_EQ(cpu->a & 0xFF, 0x03);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00DE76u);

  native(1, 1);
  page(0, 0, 0, 0, 1);
  cpu->a = 0x0005;
  install_recorders();
  bridges.clear();
  ASSERT_EQ(call_long(CODE_80DEB9_M1X1), 0u);
  EXPECT_EQ(w8(0x0840), 0x23);
  EXPECT_EQ(cpu->a & 0xFF, 0x43);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00DEC1u);
}

}  // namespace
