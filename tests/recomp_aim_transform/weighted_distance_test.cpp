// The weighted distance on the canary-WRAM fixture: the four paths of the
// scale step and their edges (the delta at 255/256 and past 4095, the
// quotient at 126/127, the component byte at $B4/$B5, a zero divisor, the
// signed factors), the direction bits it ignores, the entries before it
// (ball, move probe, target point), the widths a direction call leaves,
// and the ball distance with the team-mate selection.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/recomp_aim_transform/aim_fixture.h"
#include "tests/recomp_kernel/native_callees.h"

namespace {

using namespace aim_test;

class ScaleTest : public AimFixture {
 protected:
  // With 8-bit index registers the direction body hands over at $80:F485
  // (the high byte of LDX #$0000); the interpreted rest leaves A = the
  // direction, the deltas in +$48/+$4A and a 16-bit accumulator (as the
  // game's body returns; `m8` keeps it 8-bit).
  void direction_rest(uint16_t dir, uint16_t adx, uint16_t ady, bool m8 = false) {
    callee_effect[0x80F485] = [this, dir, adx, ady, m8](CpuState *c) {
      c->flag_m = m8 ? 1 : 0;
      c->a = m8 ? (uint16_t)((c->a & 0xFF00) | dir) : dir;
      set16((uint32_t)c->d + 0x48, adx);
      set16((uint32_t)c->d + 0x4A, ady);
    };
  }
  // The work words +$40..+$46 at each entry of the direction body $80:F47F.
  struct Work {
    uint16_t w40, w42, w44, w46;
  };
  std::vector<Work> at_direction;
  void sample_work() {
    at_direction.push_back({field(0x40), field(0x42), field(0x44), field(0x46)});
  }
};

// One row per path and per edge (direction 0, A = the result, +$46 and X
// as left): W is the weight, xb the byte tested against $B5 (the x
// divisor), yb the y divisor.
TEST_F(ScaleTest, PathsAndTheirEdges) {
  struct Row {
    const char *name;
    uint16_t w;
    uint8_t xb, yb;
    uint16_t adx, ady;
    uint16_t a, w46, x;
  } rows[] = {
      {"path 1", 0x0100, 0xD0, 0x40, 0x0040, 0x0999, 0x004E, 0x0100, 0x004E},
      {"delta 255: path 2", 0x0100, 0xFF, 0x40, 0x00FF, 0x0999, 0x0100, 0x0010, 0x00FF},
      {"delta 256: path 3", 0x0100, 0xFF, 0x40, 0x0100, 0x0999, 0x0100, 0x0100, 0x0010},
      {"quotient 126: path 1", 0x0100, 0xFF, 0x40, 0x007E, 0x0999, 0x007E, 0x0100, 0x007E},
      {"quotient 127: path 2", 0x0100, 0xFF, 0x40, 0x007F, 0x0999, 0x007F, 0x0010, 0x00FF},
      {"quotient 126: path 3", 0x0100, 0xD0, 0x40, 0x0672, 0x0999, 0x07E0, 0x0100, 0x007E},
      {"quotient 127: path 4", 0x0100, 0xD0, 0x40, 0x0673, 0x0999, 0x07F0, 0x0010, 0x00D0},
      {"delta $1000: dividend 0", 0x0100, 0xD0, 0x40, 0x1000, 0x0999, 0x0000, 0x0100, 0x0000},
      {"delta $1001: dividend 16", 0x0100, 0xD0, 0x40, 0x1001, 0x0999, 0x0000, 0x0100, 0x0000},
      {"both deltas 0", 0x0100, 0xD0, 0x40, 0x0000, 0x0000, 0x0000, 0x0100, 0x0000},
      {"byte $B5 divides |dx|", 0x0100, 0xB5, 0x40, 0x0040, 0x0020, 0x005A, 0x0100, 0x005A},
      {"byte $B4: |dy| by the y byte", 0x0100, 0xB4, 0x40, 0x0040, 0x0020, 0x0080, 0x0010, 0x0040},
      {"zero divisor, small |dy|", 0x0100, 0x10, 0x00, 0x0999, 0x0020, 0x0FFF, 0x0010, 0x0000},
      {"zero divisor, large |dy|", 0x0100, 0x10, 0x00, 0x0999, 0x0234, 0xFFF0, 0x0010, 0x0000},
      {"zero divisor, both deltas 0", 0x0100, 0x10, 0x00, 0x0000, 0x0000, 0x0FFF, 0x0010, 0x0000},
      {"negative weight", 0x8100, 0xD0, 0x40, 0x0040, 0x0999, 0xD94E, 0x8100, 0x004E},
      {"weight byte $FF is -1", 0x0FF0, 0xFF, 0x40, 0x00FF, 0x0999, 0x0FF0, 0x00FF, 0x00FF},
      {"weight >> 4 above 255: its low byte", 0x1230, 0xFF, 0x40, 0x00FF, 0x0999, 0x0230, 0x0123, 0x00FF},
      {"quotient $FFF0 is negative", 0x0100, 0x10, 0x01, 0x0999, 0x0FFF, 0xFF00, 0x0010, 0x0001},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, 0);
    direction_row(0, r.w, r.xb, r.yb);
    set_field(0x48, r.adx);
    set_field(0x4A, r.ady);
    cpu->a = 0;
    snapshot();
    ASSERT_EQ(call_long(CODE_80E200_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(field(0x46), r.w46);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->y, 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_z, r.a == 0);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone, {kPlayer + 0x46u, kPlayer + 0x47u}});
  }
}

// Only the component byte counts: a row whose next byte is non-zero reads
// the same (the load is masked with $00FF before the compare with $B5).
TEST_F(ScaleTest, ComponentIsOneByte) {
  on_page(0, 0);
  direction_row(0, 0x0100, 0x40, 0x80);
  rom_put(0x8CCE02, {0x01});  // a word read would see $0140, above $B5
  set_field(0x48, 0x0040);
  set_field(0x4A, 0x0020);
  ASSERT_EQ(call_long(CODE_80E200_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x0040);  // 8192 / 128 = 64 on the y path
  EXPECT_EQ(cpu->a, 0x0040);
}

// Bits 5 and up of the direction are dropped: d, d + 32 and d with the
// high byte set read the same row; Y = 2d.
TEST_F(ScaleTest, DirectionBitsFiveAndUpAreIgnored) {
  for (uint16_t dir : {0x0003, 0x0023, 0xFFE3, 0x0043}) {
    SCOPED_TRACE(dir);
    on_page(0, 0);
    direction_row(3, 0x0180, 0xD0, 0x40);
    set_field(0x48, 0x0040);
    set_field(0x4A, 0x0999);
    cpu->a = dir;
    ASSERT_EQ(call_long(CODE_80E200_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0x0075);  // $180 * 78 >> 8
    EXPECT_EQ(cpu->y, 6);
  }
}

// With an 8-bit accumulator only AND #$1F runs (B kept), and the
// interpreter goes on at the immediate's high byte.
TEST_F(ScaleTest, ByteFormHandsOverAfterTheAnd) {
  on_page(1, 1);
  cpu->a = 0xAB2C;
  snapshot();
  ASSERT_EQ(call_long(CODE_80E200_M1X1), 0u);
  EXPECT_EQ(cpu->a, 0xAB0C);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x00E202});
  expect_changes_within({stack_zone});
}

// $80:E1DF: the ball's direction goes into +$7E; with the move probe
// inactive the scale step takes the ball's deltas, with it active the
// direction body runs again on the probe's point from the player's position
// (+$7E keeps the ball's direction). The word $1B90 counts whole. The ball
// lies at (-$40, +$999) from the player: direction $28, row 8; the probe at
// (+$40, +$80): direction 10, row 10.
TEST_F(ScaleTest, BallOrMoveProbe) {
  struct Row {
    const char *name;
    uint16_t probe;
    bool to_probe;
  } rows[] = {
      {"inactive", 0x0000, false},
      {"active", 0x0001, true},
      {"active by the high byte", 0x0100, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, 0);
    at_direction.clear();
    NativeCallees seen(this, {0x80F46D, 0x80F47F}, [this] { sample_work(); });
    direction_row(8, 0x0100, 0xD0, 0x40);
    direction_row(10, 0x0200, 0xD0, 0x40);
    set16(0x1B90, r.probe);
    set16(0x0408, 0x0111 - 0x40);  // the ball
    set16(0x040C, 0x0222 + 0x999);
    set16(0x1B98, 0x0111 + 0x40);  // the probe's point
    set16(0x1B9C, 0x0222 + 0x80);
    set_field(0x08, 0x0111);
    set_field(0x0C, 0x0222);
    ASSERT_EQ(call_long(CODE_80E1DF_M0X0), 0u);
    EXPECT_EQ(field(0x7E), 0x0028);
    EXPECT_EQ(cpu->a, r.to_probe ? 0x009C : 0x004E);  // W * 78 >> 8
    EXPECT_TRUE(bridges.empty());
    if (r.to_probe) {
      EXPECT_EQ(seen.order(), (std::vector<uint32_t>{0x80F46D, 0x80F47F, 0x80F47F}));
      ASSERT_EQ(at_direction.size(), 3u);  // the ball's entry counts at $80:F46D too
      const Work &w = at_direction[2];
      EXPECT_EQ(w.w40, 0x0151);
      EXPECT_EQ(w.w42, 0x02A2);
      EXPECT_EQ(w.w44, 0x0111);
      EXPECT_EQ(w.w46, 0x0222);
      EXPECT_EQ(field(0x48), 0x0040);
      EXPECT_EQ(field(0x4A), 0x0080);
    } else {
      EXPECT_EQ(seen.order(), (std::vector<uint32_t>{0x80F46D, 0x80F47F}));
      EXPECT_EQ(field(0x48), 0x0040);
      EXPECT_EQ(field(0x4A), 0x0999);
    }
  }
}

// The 8-bit entries after the direction call run at the widths it leaves
// (the body hands over at $80:F485 with 8-bit index registers, and the
// interpreter finishes it): a 16-bit accumulator (as the game's body
// returns) makes the
// stores words and runs the scale step natively with 8-bit index registers
// (X = 16d keeps its low byte: d = 16 reads row 0); an 8-bit one stores
// bytes, runs AND #$1F and hands over at $80:E202.
TEST_F(ScaleTest, EightBitEntriesFollowTheWidthsTheCallLeaves) {
  on_page(1, 1);
  direction_row(16, 0x0200, 0x60, 0x40);  // its y byte is row 0's x byte, written next
  direction_row(0, 0x0100, 0xD0, 0x40);
  direction_rest(0x0010, 0x0040, 0x0999);
  set16(0x1B90, 0x0100);  // only the low byte is tested with 8-bit Y
  set_field(0x7E, 0xAAAA);
  ASSERT_EQ(call_long(CODE_80E1DF_M1X1), 0u);
  EXPECT_EQ(field(0x7E), 0x0010);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x00F485});
  EXPECT_EQ(cpu->y, 0x20);
  EXPECT_EQ(cpu->x, 0x4E);           // row 0's byte $D0 divided |dx|
  EXPECT_EQ(cpu->a, 0x009C);         // with d = 16's weight $0200
  EXPECT_EQ(cpu->flag_m, 0);

  on_page(1, 1);
  direction_rest(0x0010, 0x0040, 0x0999, true);
  set16(0x1B90, 0x0000);
  set_field(0x7E, 0xAAAA);
  cpu->a = 0x5500;
  ASSERT_EQ(call_long(CODE_80E1DF_M1X1), 0u);
  EXPECT_EQ(field(0x7E), 0xAA10);
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0x00F485, 0x00E202}));
  EXPECT_EQ(cpu->a, 0x5510);
}

// $80:E1EA and $80:E1F4 copy the probe point and the player's position
// into the work words (bytes at 8 bits) before the direction body, seen at
// its entry (it overwrites them before its 8-bit hand-over).
TEST_F(ScaleTest, TargetAndStartCopies) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t w40, w42, w44, w46;
  } rows[] = {
      {"E1EA", CODE_80E1EA_M1X1, 0x7721, 0x7732, 0x7711, 0x7722},
      {"E1F4", CODE_80E1F4_M1X1, 0x7777, 0x7777, 0x7711, 0x7722},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(1, 1);
    for (uint8_t off : {0x40, 0x42, 0x44, 0x46}) set_field(off, 0x7777);
    set16(0x1B98, 0x0321);
    set16(0x1B9C, 0x0432);
    set_field(0x08, 0x0111);
    set_field(0x0C, 0x0222);
    at_direction.clear();
    NativeCallees seen(this, {0x80F47F}, [this] { sample_work(); });
    // The interpreted rest leaves an 8-bit accumulator, so the step hands over.
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(at_direction.size(), 1u);
    EXPECT_EQ(at_direction[0].w40, r.w40);
    EXPECT_EQ(at_direction[0].w42, r.w42);
    EXPECT_EQ(at_direction[0].w44, r.w44);
    EXPECT_EQ(at_direction[0].w46, r.w46);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0x00F485, 0x00E202}));
  }
}

// $80:E1D6: the direction to the page in Y, then the scale step by the
// widths that call leaves (16-bit A with 8-bit X has no native variant).
TEST_F(ScaleTest, PageDistanceCallsTheScaleStepByTheLiveWidths) {
  on_page(1, 1);
  cpu->y = 0x0600;
  direction_rest(0x0003, 0x0040, 0x0999, true);
  ASSERT_EQ(call_long(CODE_80E1D6_M1X1), 0u);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0x00F485, 0x00E202}));  // CODE_80E200_M1X1
  on_page(1, 1);
  cpu->y = 0x0600;
  direction_rest(0x0003, 0x0040, 0x0999);
  ASSERT_EQ(call_long(CODE_80E1D6_M1X1), 0u);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x00F485});
  EXPECT_EQ(calls(), std::vector<uint32_t>{0x00E200});
}

// $80:E1C3: the distance goes into +$7C; the selection at $80:E350 runs
// unless the page matches $11E8. After a 16-bit return of the distance the
// compare takes the whole word; after an 8-bit one only the low bytes.
TEST_F(ScaleTest, BallDistanceWithSelection) {
  struct Row {
    const char *name;
    bool m8;
    uint16_t restart;
    bool selects;
    uint16_t w7c;
  } rows[] = {
      {"16-bit: other page", false, 0x0600, true, 0x004E},
      {"16-bit: this page", false, kPlayer, false, 0x004E},
      {"16-bit: same low byte", false, 0x0700, true, 0x004E},
      {"8-bit: same low byte", true, 0x0700, false, 0x7700},
      {"8-bit: other low byte", true, 0x0510, true, 0x7700},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(1, 1);
    direction_row(0, 0x0100, 0xD0, 0x40);
    direction_rest(0x0000, 0x0040, 0x0999, r.m8);
    set16(0x1B90, 0);
    set16(0x11E8, r.restart);
    set_field(0x7C, 0x7777);
    cpu->a = 0x1200;
    // The selection runs natively at 8 bits, in the interpreter at 16.
    NativeCallees seen(this, {0x80E350});
    ASSERT_EQ(call_long(CODE_80E1C3_M1X1), 0u);
    EXPECT_EQ(field(0x7C), r.w7c);  // 8-bit: the byte of AND #$1F's A
    const std::vector<uint32_t> c = seen.order();
    EXPECT_EQ(std::count(c.begin(), c.end(), 0x80E350u), r.selects ? 1 : 0);
  }
}

}  // namespace
