// The bounce damping on the canary-WRAM fixture. The ball-state package's
// velocity routines that it calls or jumps on into run with their effect
// (negation, three quarters of x with its sign kept, y halved towards zero,
// the x damper's ending) while they have no native code; the results are
// checked against a model of the damping over a grid of settings, bounce
// flags, states and velocities, and at the values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "recomp/ball_update/ball_damping.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kVelX = 0x0422, kVelY = 0x0426;  // fraction word, then integer word
constexpr uint32_t kState = 0x0430, kRow = 0x0456, kFlags = 0x046E, kSetting = 0x1E4C;

uint32_t neg(uint32_t v) { return 0u - v; }
// The dampers on a magnitude: each halving truncates.
uint32_t three_quarters(uint32_t m) { return (m >> 1) + ((m >> 1) >> 1); }
uint32_t seven_eighths(uint32_t m) { return (m >> 1) + ((m >> 1) >> 1) + (((m >> 1) >> 1) >> 1); }
uint32_t half(uint32_t m) { return m >> 1; }
// A signed velocity damped by its magnitude (bit 31: negative).
uint32_t signed_damp(uint32_t v, uint32_t (*f)(uint32_t)) { return (v >> 31) ? neg(f(neg(v))) : f(v); }

class BounceDampingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    callee_effect[0x839045] = [this](CpuState *) { put32(kVelX, neg(get32(kVelX))); };
    callee_effect[0x839059] = [this](CpuState *) { put32(kVelY, neg(get32(kVelY))); };
    callee_effect[0x839003] = [this](CpuState *) { put32(kVelX, signed_damp(get32(kVelX), three_quarters)); };
    callee_effect[0x8393F2] = [this](CpuState *) { put32(kVelY, signed_damp(get32(kVelY), half)); };
    // The x damper's ending: A to the fraction, $0000 plus the integer word
    // with the carry to the integer word.
    callee_effect[0x839033] = [this](CpuState *c) {
      set16(kVelX, c->a);
      set16(kVelX + 2, (uint16_t)(w16(0x0000) + w16(kVelX + 2) + c->flag_c));
    };
  }
  uint32_t get32(uint32_t at) const { return (uint32_t)w16(at + 2) << 16 | w16(at); }
  void put32(uint32_t at, uint32_t v) {
    set16(at, (uint16_t)v);
    set16(at + 2, (uint16_t)(v >> 16));
  }
  void bounce(uint16_t setting, uint16_t flags, uint16_t state, uint16_t row, uint32_t vx, uint32_t vy) {
    set16(kSetting, setting);
    set16(kFlags, flags);
    set16(kState, state);
    set16(kRow, row);
    put32(kVelX, vx);
    put32(kVelY, vy);
    native(0, 0);
    cpu->x = 0x0400;
    snapshot();
    ASSERT_EQ(call_near(bank_03_898D_M0X0), 0u);
    expect_changes_within({{0x0000, 0x0003}, {kVelX, kVelY + 3}, {kRow, kRow + 1}});
    EXPECT_EQ(cpu->x, 0x0400);
  }
};

TEST_F(BounceDampingTest, ChoiceOfDampingOverAGrid) {
  const uint32_t velocities[] = {0, 1, 0x00010000, 0x00028001, 0x7FFFFFFF, 0xFFFE0000, 0xFFFE8000, 0xFFFFFFFF,
                                 0x80000000};
  for (uint16_t setting : {0, 1, 2, 3}) {
    for (uint16_t flags : {0x0000, 0x0001, 0xFFFE}) {
      for (uint16_t state : {0, 2, 5, 14}) {
        // The choice as the routine makes it.
        const bool first = (flags & 1) == 0;
        enum { kThree, kSeven, kHalf } kind = kThree;
        if (setting != 0) {
          if (first && state == 2) kind = kThree;
          else if (first && state == 5) kind = kSeven;
          else kind = setting == 2 ? kHalf : kThree;
        }
        for (uint32_t vx : velocities) {
          const uint32_t vy = ~vx ^ 0x00010000;
          SCOPED_TRACE(testing::Message() << "setting " << setting << " flags " << flags << " state " << state
                                          << " vx " << std::hex << vx);
          bounce(setting, flags, state, 11, vx, vy);
          uint32_t (*f)(uint32_t) = kind == kThree ? three_quarters : kind == kSeven ? seven_eighths : half;
          EXPECT_EQ(get32(kVelX), signed_damp(vx, f));
          EXPECT_EQ(get32(kVelY), signed_damp(vy, f));
          EXPECT_EQ(w16(kRow), kind == kHalf ? 5 : 7);
        }
      }
    }
  }
}

// The cases worked out by hand.
TEST_F(BounceDampingTest, WorkedCases) {
  // Seven eighths of -2.0: -1.75.
  bounce(1, 0, 5, 11, 0xFFFE0000, 0);
  EXPECT_EQ(get32(kVelX), 0xFFFE4000u);
  // State 2 is tested before the setting: three quarters, not one half.
  bounce(2, 0, 2, 11, 0x00020000, 0x00020000);
  EXPECT_EQ(get32(kVelX), 0x00018000u);
  EXPECT_EQ(get32(kVelY), 0x00018000u);
  EXPECT_EQ(w16(kRow), 7);
  // A later bounce with setting 2 halves -1.5 to -0.75, and the row to 5.
  bounce(2, 1, 5, 11, 0xFFFE8000, 0);
  EXPECT_EQ(get32(kVelX), 0xFFFF4000u);
  EXPECT_EQ(w16(kRow), 5);
  // One fraction unit vanishes under every damper, either sign.
  for (uint16_t setting : {0, 2}) {
    for (uint16_t state : {5, 7}) {
      bounce(setting, 0, state, 0, 0x00000001, 0xFFFFFFFF);
      EXPECT_EQ(get32(kVelX), 0u);
      EXPECT_EQ(get32(kVelY), 0u);
    }
  }
  // The row word is unsigned: $FFFF becomes $7FFF + $3FFF.
  bounce(0, 0, 0, 0xFFFF, 0, 0);
  EXPECT_EQ(w16(kRow), 0xBFFE);
}

// The dampers alone on non-negative magnitudes, truncating each halving.
TEST_F(BounceDampingTest, Dampers) {
  struct Row {
    RecompFn fn;
    uint32_t at;
    uint32_t (*f)(uint32_t);
  };
  for (const Row &r : {Row{bank_03_8F1B_M0X0, kVelX, seven_eighths}, Row{bank_03_8F59_M0X0, kVelY, seven_eighths},
                       Row{bank_03_8FDD_M0X0, kVelY, three_quarters}}) {
    for (uint32_t v : {0u, 1u, 7u, 0x00010000u, 0x00070007u, 0x7FFFFFFFu}) {
      SCOPED_TRACE(testing::Message() << std::hex << r.at << " " << v);
      put32(r.at, v);
      native(0, 0);
      ASSERT_EQ(call_near(r.fn), 0u);
      EXPECT_EQ(get32(r.at), r.f(v));
    }
  }
  // $83:8F0D keeps the sign.
  for (uint32_t v : {0xFFF00001u, 0x80000000u, 0x00100001u}) {
    put32(kVelX, v);
    native(0, 0);
    ASSERT_EQ(call_near(bank_03_8F0D_M0X0), 0u);
    EXPECT_EQ(get32(kVelX), signed_damp(v, seven_eighths)) << std::hex << v;
  }
}

}  // namespace
