// The target point held on the pitch on the canary-WRAM fixture, with the
// ball's arrival divides and predicted coordinates running natively on the
// ball page (the divider and the PPU multiplier answer from the bytes
// written): unsigned tests against the length and the width, the two
// end-line choices, the halves by bit 15, the side-line x through the view
// transform; the byte tests of the 8-bit reading and its two hand-overs.
#include <gtest/gtest.h>

#include <functional>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;

constexpr uint16_t kOwnX = 0x0155, kOwnY = 0x0066;
constexpr uint16_t kInnerX = kLength - 8, kBallY = 0x0111, kBallX = 0x0234;

class TargetPointTest : public KinPitchFixture {
 public:
  void SetUp() override {
    KinPitchFixture::SetUp();
    // The divider: the last dividend and divisor written ($FFFF for 0); the
    // PPU multiplier: the last two multiplicand bytes times the factor.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr == 0x4214 || addr == 0x4215) {
        const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
        const uint8_t divisor = last_write(0x4206, 0);
        const uint16_t q = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
        *value = (uint8_t)(addr == 0x4214 ? q : q >> 8);
        return true;
      }
      if (addr == 0x2135 || addr == 0x2136) {
        uint8_t bytes[2] = {0, 0};
        int n = 0;
        for (auto it = regs.rbegin(); it != regs.rend() && n < 2; ++it)
          if (it->kind == 'w' && it->addr == 0x211B) bytes[1 - n++] = it->value;
        const int32_t product = (int16_t)(bytes[0] | bytes[1] << 8) * (int8_t)last_write(0x211C, 0);
        *value = (uint8_t)(product >> (addr == 0x2135 ? 8 : 16));
        return true;
      }
      return false;
    };
  }
  // The ball: x and y velocities (8.8 middle words, whole words after
  // them), pitch x and y, and its x. The velocity along the predicted axis
  // is 0 in these rows, so the predictions are the ball's own coordinates.
  void ball(uint16_t vx, uint16_t vy, uint16_t px, uint16_t py = kBallY) {
    set16(0x0423, vx);
    set8(0x0425, (vx & 0x8000) ? 0xFF : 0x00);
    set16(0x0427, vy);
    set8(0x0429, (vy & 0x8000) ? 0xFF : 0x00);
    set16(0x042A, px);
    set16(0x042C, py);
    set16(0x0408, kBallX);
  }
  // After enter(): the target, the slot, the own position and the flags
  // (bit 0: the end at the pitch length); then the call.
  uint32_t hold(int m, uint16_t tx, uint16_t ty, uint16_t slot) {
    setf16(0x50, tx);
    setf16(0x52, ty);
    setf16(0x68, slot);
    setf16(0x2A, kOwnX);
    setf16(0x2C, kOwnY);
    setf16(0x6E, 0x0001);
    snapshot();
    return call_long(m ? CODE_80CFDD_M1X1 : CODE_80CFDD_M0X0);
  }
};

// The ball states of the rows: which lines it reaches. The inner line and
// the end line are the ones at the pitch length (flags bit 0 set).
void reaches_end(TargetPointTest *t) { t->ball(0x0100, 0, 0x0200); }        // rate 1.0, 512 units
void short_of_inner(TargetPointTest *t) { t->ball(0x0100, 0, 0x0500); }     // past the inner line
void moving_back(TargetPointTest *t) { t->ball(0, 0x0100, 0x0200); }        // x velocity - y velocity < 0
void no_y_velocity(TargetPointTest *t) { t->ball(0, 0, 0x0200); }           // the side-line divide by 0
void towards_y0(TargetPointTest *t) { t->ball(0, 0xFF00, 0x0200); }         // reaches pitch y 0
void end_back_side_on(TargetPointTest *t) { t->ball(0, 0x0100, 0x0200, 0x0100); }  // reaches the width

TEST_F(TargetPointTest, MovesTheTargetOntoTheLinesItLiesBeyond) {
  struct Row {
    const char *what;
    uint16_t tx, ty, slot;
    void (*scene)(TargetPointTest *);
    uint16_t half_length;
    uint16_t want_x, want_y;
  };
  const uint16_t side_x = (uint16_t)(kBallX + kOriginX - 0);
  const Row rows[] = {
      {"inside", 0x03FF, 0x027F, 0, reaches_end, kHalfLength, 0x03FF, 0x027F},
      {"x at the length, first page, ball short: own position", 0x0400, 0x0100, 0, short_of_inner, kHalfLength, kOwnX,
       kOwnY},
      {"negative x, first page: the inner line", 0x8123, 0x0100, 0, reaches_end, kHalfLength, kInnerX, kBallY},
      {"end line, ball away, lower half", 0xF000, 0x0100, 0x0500, moving_back, kHalfLength, 0x0000, 0x0100},
      {"end line, ball arrives", 0x0500, 0x0100, 0x1000, reaches_end, kHalfLength, kLength, kBallY},
      {"end line at half the length", 0x0400, 0x0100, 0x0500, moving_back, 0x0400, kLength, 0x0100},
      {"side line at the width, ball short", 0x0100, 0x0280, 0, no_y_velocity, kHalfLength, 0x0100, kWidth},
      {"negative y, ball arrives", 0x0100, 0xFFF0, 0, towards_y0, kHalfLength, side_x, 0x0000},
      {"both lines", 0x0450, 0x0300, 0x0600, end_back_side_on, kHalfLength, (uint16_t)(kBallX + kOriginX - kWidth),
       kWidth},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    enter(0, 0);
    r.scene(this);
    set16(0x12F2, r.half_length);
    ASSERT_EQ(hold(0, r.tx, r.ty, r.slot), 0u);
    EXPECT_EQ(f16(0x50), r.want_x);
    EXPECT_EQ(f16(0x52), r.want_y);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());  // the callees ran natively, whole
  }
}

// With 8-bit registers the tests compare bytes; a path that reaches a
// LDY #$0000 leaves for the interpreter just after its LDY #$00. The 8-bit
// inner-line divide hands its rest to the interpreter (a stand-in here that
// answers "short"); the 8-bit end-line divide runs whole, on the stray
// operands its bytes read with X = 0, and returns with a 16-bit
// accumulator, so the predicted y is then stored as a word.
TEST_F(TargetPointTest, EightBitReadingComparesBytes) {
  struct Row {
    const char *what;
    uint16_t tx, ty, slot;
    std::function<void(TargetPointTest *)> scene;
    uint32_t pc;  // 0: the routine's own RTL
    uint16_t want_x, want_y;  // low bytes; the high bytes stay unless the row says
  };
  const Row rows[] = {
      {"both bytes below", 0x057F, 0x018F, 0, nullptr, 0, 0x057F, 0x018F},
      {"x byte beyond, first page, ball short", 0x0090, 0x0010, 0,
       [](TargetPointTest *t) {
         t->callee_effect[0x80D8D2] = [](CpuState *c) { c->flag_n = 1; };
       },
       0, 0x0000 | (uint8_t)kOwnX, 0x0000 | (uint8_t)kOwnY},
      {"x byte beyond, later page", 0x0090, 0x0010, 0x0225,
       [](TargetPointTest *t) {
         // LDA $68 = $25; ORA (ptr),Y reads 0 from the cartridge; AND $00,S
         // keeps $25 (the canary $A5); SBC $0027: the rate $25 (divisor 2);
         // $12A2's byte - $002A's = 1: dividend $0010; 8 frames. Then the
         // predicted y with X = 0: $002C + 0 (no sign in $0028).
         t->set16(0x0027, 0x0000);
         t->set16(0x002A, 0x007F);
         t->set16(0x0028, 0x0000);
         t->set16(0x002C, kBallY);
       },
       0x80D00E, 0x0090, kBallY},
      {"y byte beyond", 0x0010, 0x0090, 0, nullptr, 0x80D024, 0x0010, 0x0090},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    enter(1, 1);
    callee_effect.clear();
    set16(0x12A2, 0x0480);
    set16(0x12A4, 0x0290);
    no_y_velocity(this);
    if (r.scene) r.scene(this);
    setf16(0x50, r.tx);
    setf16(0x52, r.ty);
    setf16(0x68, r.slot);
    setf16(0x2A, kOwnX);
    setf16(0x2C, kOwnY);
    setf16(0x6E, 0x0001);
    ASSERT_EQ(call_long(CODE_80CFDD_M1X1), 0u);
    EXPECT_EQ(f16(0x50), r.want_x);
    EXPECT_EQ(f16(0x52), r.want_y);
    if (r.pc) {
      ASSERT_FALSE(bridges.empty());
      EXPECT_EQ(bridges.back().kind, 'e');
      EXPECT_EQ(bridges.back().target & 0x7FFFFF, r.pc & 0x7FFFFF);
      EXPECT_EQ(bridges.back().y, 0x00);
    } else {
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

}  // namespace
