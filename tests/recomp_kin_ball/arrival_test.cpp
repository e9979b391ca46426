// The ball's arrival divides and predicted coordinates on the canary-WRAM
// fixture over the emulated machine (its divider and PPU multiplier answer):
// the frame counts with the divider's zero-divisor result, the early
// returns, the 8-bit forms, and the predicted coordinates with their signs,
// rounding and wrap.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_ball.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

constexpr uint16_t kObject = 0x0600;
constexpr uint16_t kLength = 0x0480, kWidth = 0x0300;

class ArrivalTest : public MachineGameTest {
 protected:
  // The ball's 16.16 velocities from their 8.8 middle words, its pitch x
  // and y; its x and y; the pitch size; the object's y, pitch x and flags.
  void ball(uint16_t vx, uint16_t vy, uint16_t px, uint16_t py) {
    set8(0x0422, 0x40);
    set16(0x0423, vx);
    set8(0x0425, (vx & 0x8000) ? 0xFF : 0x00);
    set8(0x0426, 0xC0);
    set16(0x0427, vy);
    set8(0x0429, (vy & 0x8000) ? 0xFF : 0x00);
    set16(0x042A, px);
    set16(0x042C, py);
    set16(0x0408, 0x0250);
    set16(0x040C, 0x0200);
    set16(0x12A2, kLength);
    set16(0x12A4, kWidth);
  }
  void object(uint16_t y, uint16_t px, uint16_t flags) {
    set16(kObject + 0x0C, y);
    set16(kObject + 0x2A, px);
    set16(kObject + 0x6E, flags);
  }
  uint32_t run(RecompFn fn, int m, int x, uint16_t a = 0x1111, uint16_t xr = 0x2222, uint16_t y = 0x3333) {
    native(m, x);
    cpu->d = kObject;
    cpu->a = a;
    cpu->x = xr;
    cpu->y = y;
    bridges.clear();
    regs.clear();
    snapshot();
    return call_long(fn);
  }
};

// Y = ((distance x 16) mod 65536) / ((rate >> 4) mod 256), $FFFF for a zero
// divisor; A = 0 and N, Z from Y; X = the ball page. Only the divider's
// registers are touched.
TEST_F(ArrivalTest, FramesAreTheDividedDistance) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t vx, vy, px, py, obj_y, obj_px, flags;
    uint16_t frames;
  };
  const Row rows[] = {
      {"side line, width - 1.5", CODE_80D80F_M0X0, 0, 0x0180, 0, 0x0100, 0, 0, 0, 0x2000 / 0x18},
      {"side line 0, -1.5: ones' complement", CODE_80D80F_M0X0, 0, 0xFE80, 0, 0x0100, 0, 0, 0, 0x1000 / 0x17},
      {"-1.0 gives the divisor 15", CODE_80D80F_M0X0, 0, 0xFF00, 0, 0x0100, 0, 0, 0, 0x1000 / 15},
      {"+1.0 gives the divisor 16", CODE_80D80F_M0X0, 0, 0x0100, 0, 0x0100, 0, 0, 0, 0x2000 / 16},
      {"rate below 1/16: zero divisor", CODE_80D80F_M0X0, 0, 0x000F, 0, 0x0100, 0, 0, 0, 0xFFFF},
      {"rate 16 units wraps to 0", CODE_80D80F_M0X0, 0, 0x1000, 0, 0x0100, 0, 0, 0, 0xFFFF},
      {"rate $1010: divisor 1", CODE_80D80F_M0X0, 0, 0x1010, 0, 0x02F0, 0, 0, 0, 0x0100},
      {"distance 0", CODE_80D80F_M0X0, 0, 0x0100, 0, kWidth, 0, 0, 0, 0},
      {"object y, ball moving down", CODE_80D82F_M0X0, 0, 0x0120, 0, 0, 0x0300, 0, 0, 0x1000 / 0x12},
      {"object y, ball moving up", CODE_80D82F_M0X0, 0, 0xFF00, 0, 0, 0x0100, 0, 0, 0x1000 / 15},
      {"pitch x, bit set", CODE_80D84E_M0X0, 0x0200, 0x0080, 0x0200, 0, 0, 0x0400, 1, 0x2000 / 0x18},
      {"pitch x, bit clear", CODE_80D84E_M0X0, 0x0080, 0x0200, 0x0400, 0, 0, 0x0200, 0, 0x2000 / 0x18},
      {"pitch x, rate -$0080: divisor $F8", CODE_80D84E_M0X0, 0x0100, 0x0180, 0x0200, 0, 0, 0x0400, 1, 0x2000 / 0xF8},
      {"end line, bit set", CODE_80D878_M0X0, 0x0300, 0x0100, 0x0200, 0, 0, 0, 1, 0x2800 / 0x20},
      {"end line, bit clear", CODE_80D878_M0X0, 0x0100, 0x0300, 0x0200, 0, 0, 0, 0, 0x2000 / 0x20},
      {"end line, rate 0", CODE_80D878_M0X0, 0x0180, 0x0180, 0x0200, 0, 0, 0, 1, 0xFFFF},
      {"end line passed by 1: dividend $FFF0", CODE_80D878_M0X0, 0x0300, 0x0100, kLength + 1, 0, 0, 0, 1, 0xFFF0 / 0x20},
      {"distance 4096 loses its top bits", CODE_80D878_M0X0, 0x0100, 0x0300, 0x1000, 0, 0, 0, 0, 0},
      {"inner line, bit set", CODE_80D8BF_M0X0, 0x0300, 0x0100, 0x0200, 0, 0, 0, 1, 0x2780 / 0x20},
      {"inner line, bit clear", CODE_80D8BF_M0X0, 0x0100, 0x0300, 0x0208, 0, 0, 0, 0, 0x2000 / 0x20},
      {"inner line, rate -$0080", CODE_80D8BF_M0X0, 0x0100, 0x0180, 0x0208, 0, 0, 0, 1, 0x2700 / 0xF8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    ball(r.vx, r.vy, r.px, r.py);
    object(r.obj_y, r.obj_px, r.flags);
    ASSERT_EQ(run(r.fn, 0, 0), 0u);
    EXPECT_EQ(cpu->y, r.frames);
    EXPECT_EQ(cpu->a, 0x0000);
    EXPECT_EQ(cpu->flag_n, (r.frames & 0x8000) != 0);
    EXPECT_EQ(cpu->flag_z, r.frames == 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->x, r.fn == CODE_80D8BF_M0X0 ? 0x2222 : 0x0400);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(writes_in(0x2100, 0x21FF).size(), 0u);
    if (r.fn == CODE_80D8BF_M0X0) {
      EXPECT_EQ(w16(kObject + 0x40), r.flags & 1 ? kLength - 8 : 8);
      expect_changes_within({{kObject + 0x40u, kObject + 0x41u}});
    } else {
      EXPECT_TRUE(changes().empty());
    }
  }
}

// A line behind the ball returns at once with N set, A = the negative
// distance and Y = the rate; $80:D878 returns for a ball moving away with
// A = the rate and Y unchanged. $80:D8BF has written D+$40 all the same.
TEST_F(ArrivalTest, EarlyReturnsLeaveTheirOperands) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t vx, vy, px, py, obj_y, flags;
    uint16_t a, y, line;
  };
  const Row rows[] = {
      {"side line behind", CODE_80D80F_M0X0, 0, 0x0180, 0, 0x0340, 0, 0, 0xFFC0, 0x0180, 0},
      {"side line 0 behind", CODE_80D80F_M0X0, 0, 0xFF00, 0, 0xFFF0, 0, 0, 0xFFF0, 0x00FF, 0},
      {"object y passed, moving down", CODE_80D82F_M0X0, 0, 0x0120, 0, 0, 0x0100, 0, 0xFF00, 0x0120, 0},
      {"object y passed, moving up", CODE_80D82F_M0X0, 0, 0xFF00, 0, 0, 0x0300, 0, 0xFF00, 0x00FF, 0},
      {"end line, moving away", CODE_80D878_M0X0, 0x0100, 0x0300, 0x0200, 0, 0, 1, 0xFE00, 0x3333, 0},
      {"end line 0, moving away", CODE_80D878_M0X0, 0x0300, 0x0100, 0x0200, 0, 0, 0, 0xFE00, 0x3333, 0},
      {"inner line passed", CODE_80D8BF_M0X0, 0x0300, 0x0100, kLength - 7, 0, 0, 1, 0xFFFF, 0x0200, kLength - 8},
      {"inner line 0 passed", CODE_80D8BF_M0X0, 0x0100, 0x0300, 7, 0, 0, 0, 0xFFFF, 0x0200, 8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    ball(r.vx, r.vy, r.px, r.py);
    object(r.obj_y, 0, r.flags);
    ASSERT_EQ(run(r.fn, 0, 0), 0u);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_TRUE(cpu->flag_n);
    EXPECT_EQ(count_writes(0x4206), 0);
    if (r.line) {
      EXPECT_EQ(w16(kObject + 0x40), r.line);
      expect_changes_within({{kObject + 0x40u, kObject + 0x41u}});
    } else {
      EXPECT_TRUE(changes().empty());
    }
  }
}

// With 8-bit registers: LDX #$00 and the stray TSB/AND stand where the
// velocity load was. $80:D84E and $80:D878 always run their bit-set path
// and divide with one dividend byte (the high byte $4205 keeps an earlier
// value) and an 8-bit Y; they return with M = 0 and X = 1.
TEST_F(ArrivalTest, EightBitFormsDivideWithTheirBytes) {
  ball(0, 0, 0, 0);
  object(0, 0x0431, 0x0000);  // bit 0 clear: the bit-set path runs all the same
  set16(0x0027, 0x0010);      // DB:$0027 with X = 0: the stray y velocity
  set16(0x002A, 0x0010);      // DB:$002A: the stray pitch x
  set8(kObject + 0xA5, 0x00);
  set16(kObject + 0xBD, 0x1E10);  // ORA ($BD),Y with Y = 4 reads $1E14
  set8(0x1E10 + 0x04, 0x85);
  set8(kStartS - 3, 0xFF);  // AND $00,S reads the byte below the return address
  // An earlier division left $12 in the dividend's high byte.
  bus_write8(cpu, 0, 0x4205, 0x12);
  ASSERT_EQ(run(CODE_80D84E_M1X1, 1, 1, 0x6600, 0x22, 0x04), 0u);
  // A = $85 AND $FF; SBC $0027 gives the rate $75 (divisor 7); the distance
  // $31 - $10 = $21 shifted in 8 bits is $10: the dividend $1210.
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 1);
  EXPECT_EQ(cpu->a, 0x0000);
  EXPECT_EQ(cpu->y, (0x1210 / 7) & 0xFF);
  EXPECT_EQ(last_write(0x4204), 0x10);
  EXPECT_EQ(count_writes(0x4205), 0);
  EXPECT_EQ(last_write(0x4206), 0x07);
  EXPECT_TRUE(bridges.empty());
}

// The other 8-bit forms hand over where their readings meet a 16-bit
// immediate's high byte: $80:D80F/$80:D82F on the negative path, $80:D8BF
// on both (D+$40 not yet written).
TEST_F(ArrivalTest, EightBitFormsHandOverAtTheHighBytes) {
  struct Row {
    RecompFn fn;
    uint16_t a, flags;
    uint32_t pc;
  };
  const Row rows[] = {
      {CODE_80D80F_M1X1, 0x1280, 0, 0x80D82B},
      {CODE_80D82F_M1X1, 0x1280, 0, 0x80D847},
      {CODE_80D8BF_M1X1, 0x1200, 1, 0x80D8D2},
      {CODE_80D8BF_M1X1, 0x1200, 0, 0x80D8E6},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc);
    ball(0x0300, 0x0100, 0x0200, 0x0100);
    object(0x0300, 0, r.flags);
    set16(kObject + 0x00, 0x1E00);  // [$00] -> $7E:1E00: AND keeps bit 7
    set8(kObject + 0x02, 0x7E);
    set8(0x1E00, 0xFF);
    ASSERT_EQ(run(r.fn, 1, 1, r.a, 0x22, 0x33), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(count_writes(0x4206), 0);
    EXPECT_EQ(w16(kObject + 0x40), 0xA5A5);
  }
}

// A = coordinate + s x floor(|v| x f / 256): v the 8.8 velocity, f the low
// byte of Y as a signed factor, s the sign of the velocity's whole-unit
// word; wraps at 16 bits; X = the ball page; the factor and the magnitude
// stay in the multiplier's registers.
TEST_F(ArrivalTest, PredictedCoordinates) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t v, frames, base;
    uint16_t want;
  };
  const Row rows[] = {
      {"0 frames", CODE_80D8F3_M0X0, 0x0180, 0, 0x0100, 0x0100},
      {"$0100 frames: factor 0", CODE_80D8F3_M0X0, 0x0180, 0x0100, 0x0100, 0x0100},
      {"-1.5 for 10 frames", CODE_80D8F3_M0X0, 0xFE80, 10, 0x0100, 0x0100 - 15},
      {"-1.5 for 200 frames: factor -56", CODE_80D8F3_M0X0, 0xFE80, 200, 0x0100, 0x0100 + 84},
      {"no velocity", CODE_80D8F3_M0X0, 0x0000, 77, 0x0123, 0x0123},
      {"-0.5 for 3 frames rounds towards 0", CODE_80D8F3_M0X0, 0xFF80, 3, 0x0100, 0x0100 - 1},
      {"+0.5 for 3 frames", CODE_80D8F3_M0X0, 0x0080, 3, 0x0100, 0x0100 + 1},
      {"-$8000 reads as -32768", CODE_80D8F3_M0X0, 0x8000, 1, 0x0100, 0x0100 + 0x80},
      {"wraps at 16 bits", CODE_80D8F3_M0X0, 0x0200, 0x10, 0xFFF0, 0x0010},
      {"x: +1.5 for 10 frames", CODE_80D923_M0X0, 0x0180, 10, 0x0250, 0x0250 + 15},
      {"x: -1.5 for 200 frames", CODE_80D923_M0X0, 0xFE80, 200, 0x0250, 0x0250 + 84},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    const bool x_axis = r.fn == CODE_80D923_M0X0;
    ball(x_axis ? r.v : 0x0300, x_axis ? 0x0300 : r.v, 0x0777, x_axis ? 0x0555 : r.base);
    set16(0x0408, x_axis ? r.base : 0x0666);
    ASSERT_EQ(run(r.fn, 0, 0, 0x1111, 0x2222, r.frames), 0u);
    EXPECT_EQ(cpu->a, r.want);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_EQ(cpu->y, r.frames);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(last_write(0x211C), (uint8_t)r.frames);
    EXPECT_EQ(count_writes(0x211B), 2);
    EXPECT_EQ(count_writes(0x211C), 2);
    EXPECT_TRUE(changes().empty());
  }
}

// With an 8-bit index the indexed operands read DB:$0028 for the sign and
// DB:$002C (or $0008) for the base; the 8-bit forms come back with M = 0.
TEST_F(ArrivalTest, EightBitIndexReadsTheLowPage) {
  struct Row {
    RecompFn fn;
    int m;
    uint16_t a;
  };
  const Row rows[] = {{CODE_80D8F3_M0X1, 0, 0x1C40}, {CODE_80D8F3_M1X1, 1, 0x5540}, {CODE_80D923_M1X1, 1, 0x6610}};
  for (const Row &r : rows) {
    ball(0x0180, 0x0180, 0x0777, 0x0555);
    set16(kObject + 0x00, 0x1E00);  // [$00] -> $7E:1E00
    set8(kObject + 0x02, 0x7E);
    set16(0x1E00, 0x00F1);
    set16(0x0024, 0x0000);  // signs: positive
    set16(0x0028, 0x0000);
    set16(0x002C, 0x0040);  // bases
    set16(0x0008, 0x0030);
    ASSERT_EQ(run(r.fn, r.m, 1, r.a, 0x22, 0x00), 0u);  // 0 frames: the offset is 0
    EXPECT_EQ(cpu->a, r.fn == CODE_80D923_M1X1 ? 0x0030 : 0x0040);
    EXPECT_EQ(cpu->x, 0x00);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 1);
    EXPECT_TRUE(bridges.empty());
  }
}

}  // namespace
