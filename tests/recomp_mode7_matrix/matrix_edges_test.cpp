// The per-frame Mode 7 step and the line tables on the canary-WRAM
// fixture over the emulated machine (its multiplier and divider answer the
// arithmetic routines), with the sine magnitudes of mode7_cart.h on the
// cartridge: the
// whole-screen matrix over scale and angle edges (values worked out by
// hand from the magnitude bytes), the step's choice by the enable word, the
// 8-bit whole-screen path up to its hand-over, and the line tables: flat,
// tilted (one line worked out by hand on each side of the centre),
// saturated, with a negative plane scale, the start state's complete pair
// and the budget of 96 lines.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

constexpr uint32_t kTable1Even = 0xF340, kTable2Even = 0xFB40, kTable1Odd = 0xEF40, kTable2Odd = 0xF740;

class Mode7MatrixTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    mode7_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void matrix(uint16_t enable, uint16_t h, uint16_t v, uint16_t angle) {
    set16(0x1C60, enable);
    set16(0x1C6E, h);
    set16(0x1C70, v);
    set16(0x1ED4, angle);
    snapshot();
  }
  // A plane for the line tables: tilt, scale word, rotation angle, the
  // centre's line (the vertical scroll 0 unless given), the state.
  void plane(uint16_t tilt, uint16_t scale, uint16_t angle, uint16_t centre, uint16_t scroll = 0, uint16_t state = 0) {
    set16(0x1C60, 2);
    set16(0x1C62, state);
    set16(0x1EDA, tilt);
    set16(0x1C6E, scale);
    set16(0x1ED4, angle);
    set16(0x1ED2, centre);
    set16(0x13B0, scroll);
    set16(0xEF00, 0);
    snapshot();
  }
  // The routines' bank, as their callers' long calls set it (the state
  // jump goes within it).
  void native_a4(int m, int x) {
    native(m, x);
    cpu->pb = 0xA4;
  }
  uint32_t step() {
    native_a4(0, 0);
    return call_long(CODE_A4B4E1_M0X0);
  }
  // Table 1 (M7A, M7B) and table 2 (M7C, M7D) of line L in a half.
  std::vector<uint16_t> entry(uint32_t t1, uint32_t t2, int line) const {
    return {w16(t1 + 4 * line), w16(t1 + 4 * line + 2), w16(t2 + 4 * line), w16(t2 + 4 * line + 2)};
  }
  static std::vector<uint16_t> rotation(uint16_t c, uint16_t s) {
    return {c, s, (uint16_t)-s, c};
  }
};

// M7A = cos term and M7B = sin term of the horizontal scale, M7D = cos
// term and M7C = minus the sin term of the vertical one. At 45 degrees
// (angle 64) both magnitude bytes are $B5; at angle 0 the cosine byte is
// $FF, which counts as 256.
TEST_F(Mode7MatrixTest, WholeScreenMatrixOverScaleAndAngle) {
  ASSERT_EQ(mode7_cart::sine_byte(64), 0xB5);
  ASSERT_EQ(mode7_cart::sine_byte(128), 0xFF);
  struct Row {
    const char *name;
    uint16_t h, v, angle;
    uint16_t m7a, m7b, m7c, m7d;
  };
  const Row rows[] = {
      {"scales 1.0, angle 0", 0x0000, 0x0000, 0, 0x0100, 0x0000, 0x0000, 0x0100},
      {"scale 2.0 across, angle 0", 0x0080, 0x0000, 0, 0x0200, 0x0000, 0x0000, 0x0100},
      {"45 degrees", 0x0000, 0x0000, 64, 0x00B5, 0x00B5, 0xFF4B, 0x00B5},
      {"v = 0 gives zero terms", 0xFF80, 0x0000, 64, 0x0000, 0x0000, 0xFF4B, 0x00B5},
      {"v = $8000 wraps to zero", 0x0000, 0x7F80, 64, 0x00B5, 0x00B5, 0x0000, 0x0000},
      {"v negative flips both terms", 0xFF00, 0x0000, 64, 0xFF4B, 0xFF4B, 0xFF4B, 0x00B5},
      {"half turn: both negative", 0x0000, 0x0000, 0x0100 + 64, 0xFF4B, 0xFF4B, 0x00B5, 0xFF4B},
      {"quarter turn on: cosine negative", 0x0000, 0x0000, 0x0080 + 64, 0xFF4B, 0x00B5, 0xFF4B, 0xFF4B},
      // Scale 0.5: 181 x $80 / 256 = 90.5, truncated before the sign.
      {"a negative term rounds towards zero", 0xFFC0, 0xFFC0, 0x0100 + 64, 0xFFA6, 0xFFA6, 0x005A, 0xFFA6},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    matrix(1, r.h, r.v, r.angle);
    ASSERT_EQ(step(), 0u);
    EXPECT_EQ(w16(0x1EC8), r.m7a);
    EXPECT_EQ(w16(0x1ECA), r.m7b);
    EXPECT_EQ(w16(0x1ECC), r.m7c);
    EXPECT_EQ(w16(0x1ECE), r.m7d);
    expect_changes_within({{0x0000, 0x000F}, {0x1EC8, 0x1ECF}});
    EXPECT_TRUE(writes_in(0x2100, 0x21FF).empty());
  }
}

// Enable 0 leaves everything; any value other than 0 and 1 runs the state
// that $1C62 names and writes no matrix word (state 2 is the empty one).
TEST_F(Mode7MatrixTest, EnableWordChoosesTheStep) {
  for (uint16_t enable : {0x0000, 0x0002, 0x8000, 0x0100}) {
    SCOPED_TRACE(enable);
    matrix(enable, 0x0040, 0x0040, 30);
    set16(0x1C62, 2);
    snapshot();
    native_a4(0, 0);
    cpu->x = 0x4321;
    ASSERT_EQ(call_long(CODE_A4B4E1_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x4321);
    if (enable == 0) {
      expect_changes_within({});
    } else {
      EXPECT_EQ(cpu->a, 0xB541);  // the state starts with its own address in A
      EXPECT_TRUE(bridges.empty());
      expect_changes_within({{0x0000, 0x0001}});
    }
  }
}

// With 8-bit registers and the term pair handing over at once (the
// fixture's interpreter does nothing), the step stores the low bytes, and
// the negation's bytes read as EOR #$FF, SBC long,X, two ASLs of ROM bytes,
// BRA and BPL, up to the hand-over at the high byte of LDA #$0080.
TEST_F(Mode7MatrixTest, EightBitWholeScreenRunsOnToItsHandOver) {
  matrix(0x0001, 0x0010, 0x0020, 0);
  native(1, 1);
  cpu->a = 0x0000;
  ASSERT_EQ(call_long(CODE_A4B4E1_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 3u);
  EXPECT_EQ(bridges[0].target, 0xA4B566u);  // each pair after its ADC #$80
  EXPECT_EQ(bridges[1].target, 0xA4B566u);
  EXPECT_EQ(bridges[2].kind, 'e');
  EXPECT_EQ(bridges[2].target, 0xA4B574u);
  EXPECT_EQ(bridges[2].m, 1);
  EXPECT_EQ(bridges[2].a & 0xFF, 0x80);
  EXPECT_EQ(w8(0x0000), 0x00);  // STZ $00 at 8 bits
  EXPECT_EQ(w8(0x000E), 0x00);
  EXPECT_EQ(w8(0x1EC8), 0x00);  // STY: Y as the call left it
  expect_changes_within({{0x0000, 0x0000}, {0x000E, 0x000E}, {0x1EC8, 0x1ECA}, {0x1ECE, 0x1ECE}});
}

// Tilt 0 (sine byte 0, cosine byte $FF): every line gets s = 2|h|, the
// whole-screen matrix again (at 45 degrees $B5 in every term; a byte $FF,
// which the line step's multiply counts as 255, gives $FF where the
// whole-screen matrix has $100: the next test's centre line).
// The first call writes the 83 lines $B0 down to $5E of each table and
// returns with the pair complete: the selector flips, $7E:EF20 takes a
// copy, the state goes back to 0.
TEST_F(Mode7MatrixTest, FlatPlaneRepeatsTheWholeScreenMatrix) {
  plane(0, 0x0000, 64, 0x0080);
  ASSERT_EQ(step(), 0u);
  for (int line = 0x5E; line <= 0xB0; line++) {
    SCOPED_TRACE(line);
    EXPECT_EQ(entry(kTable1Even, kTable2Even, line), rotation(0x00B5, 0x00B5));
  }
  EXPECT_EQ(w16(0xEF00), 1);
  EXPECT_EQ(w16(0xEF20), 1);
  EXPECT_EQ(w16(0x1C62), 0);
  EXPECT_EQ(w16(0x1C80), kTable1Even);
  EXPECT_EQ(w16(0x1C82), kTable2Even);
  EXPECT_EQ(w16(0x1C74), 0x00B0);  // the start's line: the pair ended within the budget
  EXPECT_EQ(w16(0x1C72), 0x005E);
  expect_changes_within({{0x0000, 0x001F},
                         {0x1C62, 0x1C63},
                         {0x1C72, 0x1C75},
                         {0x1C80, 0x1C87},
                         {kTable1Even + 4 * 0x5E, kTable1Even + 4 * 0xB0 + 3},
                         {kTable2Even + 4 * 0x5E, kTable2Even + 4 * 0xB0 + 3},
                         {0xEF00, 0xEF01},
                         {0xEF20, 0xEF21}});
  // The next start writes the other half.
  snapshot();
  ASSERT_EQ(step(), 0u);
  EXPECT_EQ(w16(0x1C80), kTable1Odd);
  EXPECT_EQ(w16(0x1C82), kTable2Odd);
  EXPECT_EQ(entry(kTable1Odd, kTable2Odd, 0x90), rotation(0x00B5, 0x00B5));
  EXPECT_EQ(w16(0xEF00), 0);
}

// Tilt 64 (both bytes $B5, cb/2 = $5A), scale word 0 (|h| = $80), angle 0
// (ca = $FF, sa = 0), centre on line $80: the centre's line has s = $100;
// 16 lines above it (d = 16): e = 11, Q = $800 / 79 = 25, T = 17, s = 290
// and M7A = 255 x 290 / 256 = 288; 16 lines below (d = -16): Q = $800 /
// 101 = 20, T = -14, s = 228, M7A = 227.
TEST_F(Mode7MatrixTest, TiltedPlaneGrowsAboveTheCentre) {
  plane(64, 0x0000, 0, 0x0080);
  ASSERT_EQ(step(), 0u);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x80), rotation(0x00FF, 0));
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x70), rotation(288, 0));
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x90), rotation(227, 0));
  // The scroll moves the centre: with $13B0 = $10 the line $70 is at d = 0.
  plane(64, 0x0000, 0, 0x0080, 0x0010);
  ASSERT_EQ(step(), 0u);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x70), rotation(0x00FF, 0));
}

// A tilt whose cosine byte is 0 (a quarter turn) gives cb/2 = 0: every line
// saturates to s = $7FFF. At angle 0: M7A = 255 x $7FFF / 256 = $7F7F.
// A negative plane scale (word + $80 negative) flips the sign of both
// terms on a saturated line, where bit 0 of the count of negatives decides.
TEST_F(Mode7MatrixTest, SaturatedLinesAndTheSignRule) {
  plane(128, 0x0000, 0, 0x0080);
  ASSERT_EQ(step(), 0u);
  // Lines at or above the centre (d >= 0) keep the sign, lines below it
  // (d < 0: one negative in the count) are flipped.
  for (int line : {0x5E, 0x80}) EXPECT_EQ(entry(kTable1Even, kTable2Even, line), rotation(0x7F7F, 0));
  for (int line : {0x81, 0xB0}) EXPECT_EQ(entry(kTable1Even, kTable2Even, line), rotation((uint16_t)-0x7F7F, 0));
  // h negative, d >= 0 (line $70): one negative, both terms flipped.
  // h negative, d < 0 (line $90): two negatives, none flipped.
  plane(128, 0xFE00, 64, 0x0080);
  ASSERT_EQ(step(), 0u);
  const uint16_t t = (uint16_t)((0xB5 * 0x7FFF) >> 8);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x70), rotation((uint16_t)-t, (uint16_t)-t));
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x90), rotation(t, t));
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x80), rotation((uint16_t)-t, (uint16_t)-t));  // d = 0 counts as positive
}

// A negative plane scale on a tilted plane: |h| = $180 and the line's sum
// h + T negative, so the sign of s's terms follows the sum alone.
TEST_F(Mode7MatrixTest, NegativePlaneScaleFlipsTheTerms) {
  plane(0, 0xFE00, 0, 0x0080);  // flat: h = -$180, s = $300
  ASSERT_EQ(step(), 0u);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x80), rotation((uint16_t)-((0xFF * 0x300) >> 8), 0));
  plane(0, 0x0100, 0, 0x0080);  // h = +$180
  ASSERT_EQ(step(), 0u);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x80), rotation((uint16_t)((0xFF * 0x300) >> 8), 0));
}

// The line step alone with more than 96 lines to go stops after 96 with
// the carry clear and $1C74 at the next line; the continue state then
// leaves the state and the selector alone, and the next call finishes.
TEST_F(Mode7MatrixTest, BudgetOfNinetySixLines) {
  plane(0, 0x0000, 0, 0x0080, 0, 1);
  set16(0x1C74, 0x00C0);
  set16(0x1C72, 0x0010);
  set16(0x1C80, kTable1Even);
  set16(0x1C82, kTable2Even);
  snapshot();
  native(0, 0);
  ASSERT_EQ(call_long(bank_24_B52A_M0X0), 0u);
  EXPECT_EQ(w16(0x1C74), 0x00C0 - 96);
  EXPECT_EQ(w16(0x1C62), 1);
  EXPECT_EQ(w16(0xEF00), 0);
  EXPECT_TRUE(unchanged(kTable1Even + 4 * 0x60, kTable1Even + 4 * 0x60 + 3));
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x61), rotation(0x00FF, 0));
  native(0, 0);
  ASSERT_EQ(call_long(bank_24_B52A_M0X0), 0u);
  EXPECT_EQ(entry(kTable1Even, kTable2Even, 0x10), rotation(0x00FF, 0));
  EXPECT_EQ(w16(0x1C62), 0);
  EXPECT_EQ(w16(0xEF00), 1);
  // The line step's own exit: carry clear after a budget stop, set at the end.
  set16(0x1C74, 0x00C0);
  native(0, 0);
  ASSERT_EQ(call_near(bank_24_B5D1_M0X0), 0u);
  EXPECT_EQ(cpu->flag_c, 0);
  native(0, 0);
  ASSERT_EQ(call_near(bank_24_B5D1_M0X0), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
}

}  // namespace
