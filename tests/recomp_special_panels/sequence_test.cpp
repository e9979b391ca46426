// The special match sequence on the canary-WRAM fixture: the countdown
// step's packed-decimal arithmetic and its count at zero, a clock's digits
// in the queue, and the kind handlers' outcomes by the result word.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/special_matches/special_matches.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_special_panels/panels_cart.h"

namespace {

constexpr uint16_t kEntries = 0x2000, kData = 0x2400;

class SequenceTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    panels_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0048, kEntries);
    set16(0x004A, kData);
  }
  // One countdown step of clock 2 (JSR from bank $A4).
  void step(uint16_t min_sec, uint16_t fraction) {
    set16(0x14F4, min_sec);
    set16(0x14F6, fraction);
    cpu->pb = 0xA4;
    ASSERT_EQ(call_near(bank_24_8B3E_M0X0), 0u);
  }
};

// The step takes 0.0166 s off in decimal; below a second a borrow leaves
// the clock at zero and counts; the decimal flag is clear afterwards.
TEST_F(SequenceTest, CountdownStepInPackedDecimal) {
  struct Row {
    const char *name;
    uint16_t min_sec, fraction, want_min_sec, want_fraction;
    uint16_t count;  // $1CE8 after, from 7
  };
  const Row rows[] = {
      {"30.0000", 0x0030, 0x0000, 0x0029, 0x9834, 7},
      {"0:01.0100", 0x0001, 0x0100, 0x0000, 0x9934, 7},
      {"1:00.0000", 0x0100, 0x0000, 0x0059, 0x9834, 7},
      {"10:00.0000", 0x1000, 0x0000, 0x0959, 0x9834, 7},
      {"0:00.0166", 0x0000, 0x0166, 0x0000, 0x0000, 7},
      {"0:00.0038", 0x0000, 0x0038, 0x0000, 0x0000, 8},
      {"zero", 0x0000, 0x0000, 0x0000, 0x0000, 8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x1CE8, 7);
    step(r.min_sec, r.fraction);
    EXPECT_EQ(w16(0x14F4), r.want_min_sec);
    EXPECT_EQ(w16(0x14F6), r.want_fraction);
    EXPECT_EQ(w16(0x1CE8), r.count);
    EXPECT_EQ(cpu->flag_d, 0);
  }
}

// From 30 s the clock reaches 0:00.0038 after 1,807 steps and zero with the
// first count at the 1,808th; the count wraps from $FFFF.
TEST_F(SequenceTest, ThirtySecondsTake1808Steps) {
  set16(0x1CE8, 0);
  set16(0x14F4, 0x0030);
  set16(0x14F6, 0x0000);
  for (int k = 0; k < 1807; k++) step(w16(0x14F4), w16(0x14F6));
  EXPECT_EQ(w16(0x14F4), 0x0000);
  EXPECT_EQ(w16(0x14F6), 0x0038);
  EXPECT_EQ(w16(0x1CE8), 0);
  step(w16(0x14F4), w16(0x14F6));
  EXPECT_EQ(w16(0x14F6), 0x0000);
  EXPECT_EQ(w16(0x1CE8), 1);
  set16(0x1CE8, 0xFFFF);
  step(0, 0);
  EXPECT_EQ(w16(0x1CE8), 0);
}

// Clock 1 at 12:34.5678: two row entries of eight words at $5B16 and $5B36:
// 1, 2, separator, 3, 4, separator, 5, 6, the bottom row flipped.
TEST_F(SequenceTest, ClockDigitsRows) {
  set16(0x14F0, 0x1234);
  set16(0x14F2, 0x5678);
  cpu->pb = 0xA4;
  ASSERT_EQ(call_long(CODE_A48CB6_M0X0), 0u);
  ASSERT_EQ(w16(0x0048), kEntries + 20);
  EXPECT_EQ(w16(0x004A), kData + 32);
  const int digits[8] = {1, 2, -1, 3, 4, -1, 5, 6};
  for (int row = 0; row < 2; row++) {
    EXPECT_EQ(w16(kEntries + 10 * row + 4), row ? 0x5B36 : 0x5B16);
    EXPECT_EQ(w16(kEntries + 10 * row + 8), 16);
    for (int k = 0; k < 8; k++) {
      const uint16_t word = w16(kData + 16 * row + 2 * k);
      if (digits[k] < 0) {
        EXPECT_EQ(word, row ? 0xA0BF : 0x20BF);
      } else {
        EXPECT_EQ(word, row ? panels_cart::shown_bottom(digits[k]) : panels_cart::shown_top(digits[k]));
      }
    }
  }
}

// The handlers by the result word: state and timer afterwards, and the
// stoppage word an ending sets.
TEST_F(SequenceTest, KindHandlerOutcomes) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t result, state, timer, stoppage;
  };
  const Row rows[] = {
      {"A nothing", bank_24_8AC0_M0X0, 0x0000, 4, 0x1111, 0},
      {"A bit 15 alone", bank_24_8AC0_M0X0, 0x8000, 4, 0x1111, 0},
      {"A one", bank_24_8AC0_M0X0, 0x0001, 6, 0x0020, 0},
      {"A failure", bank_24_8AC0_M0X0, 0x4000, 5, 0x0168, 6},
      {"B both bits", bank_24_8AF1_M0X0, 0xC000, 5, 0x0168, 6},
      {"B one", bank_24_8AF1_M0X0, 0x0001, 6, 0x0020, 0},
      {"C one runs clock 2", bank_24_8B08_M0X0, 0x0001, 4, 0x1111, 0},
      {"C success", bank_24_8B08_M0X0, 0x8000, 5, 0x0168, 6},
      {"C failure", bank_24_8B08_M0X0, 0x4000, 5, 0x0168, 6},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x1CE0, 4);
    set16(0x1CE2, 0x1111);
    set16(0x00BA, 0);
    set16(0xD70C, r.result);
    set16(0x14F4, 0x0012);
    set16(0x14F6, 0x0000);
    set8(0x004E, 0);
    set8(0x004F, 0);
    set16(0x1D00, 0);
    set16(0x1D34, 0);
    cpu->pb = 0xA4;
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x1CE0), r.state);
    EXPECT_EQ(w16(0x1CE2), r.timer);
    EXPECT_EQ(w16(0x00BA), r.stoppage);
    if (r.fn == bank_24_8B08_M0X0 && r.state == 4) {
      EXPECT_EQ(w16(0x14F4), 0x0011);  // 12 s less 0.0166
    }
  }
}

}  // namespace
