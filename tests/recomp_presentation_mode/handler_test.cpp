// The presentation mode's handler and closing step on the canary-WRAM
// fixture: the choice of the step by the table word and the flags, the
// step's return through the linkage of the mode's long jump, and the
// closing step's countdown and mode request.
#include <gtest/gtest.h>

#include "recomp/modes/modes.h"
#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace presentation_cart;

class HandlerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); }, [](uint32_t) { return false; });
    mode(wram.data(), kIdle);
    put16(wram.data(), 0xDE13, 0x5A3C);
    snapshot();
  }
};

// The handler's jump: a step with a native variant for the flags runs
// natively; a listed step under mixed flags (the idle step, the opening
// load) and a word that names no step run in the interpreter at their offset of the
// program bank, with the handler's linkage. With 8-bit registers the
// offset's high byte is what $0001 held.
TEST_F(HandlerTest, TheTableWordAndTheFlagsChooseHowTheStepRuns) {
  struct Row {
    const char *name;
    RecompFn fn;
    int m, x;
    uint8_t submode, high;
    uint32_t entered;  // 0: nothing runs in the interpreter
  };
  const Row rows[] = {
      {"idle, native", bank_0A_D47C_M0X0, 0, 0, kIdle, 0, 0},
      {"opening load under M0X1", bank_0A_D47C_M0X0, 0, 1, kOpening, 0, 0x8AD579},
      {"foreign word", bank_0A_D47C_M0X0, 0, 0, kForeign, 0, 0x8AF000},
      {"idle under M0X1", bank_0A_D47C_M0X0, 0, 1, kIdle, 0, 0x8ADCBA},
      {"idle under M1X0", bank_0A_D47C_M1X1, 1, 0, kIdle, 0xDC, 0x8ADCBA},
      {"8-bit idle", bank_0A_D47C_M1X1, 1, 1, kIdle, 0xDC, 0},
      {"8-bit low byte $BA under another high byte", bank_0A_D47C_M1X1, 1, 1, kIdle, 0x12, 0x8A12BA},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    mode(wram.data(), r.submode, r.high);
    native(r.m, r.x);
    cpu->pb = 0x8A;
    EXPECT_EQ(call_long(r.fn), 0u);
    // Under mixed flags the empty call runs in the interpreter too; with
    // 8-bit registers the director goes on there as well.
    int jumps = 0;
    for (const BridgeEvent &b : bridges) {
      if (b.site != 0x0AD497) continue;
      jumps++;
      EXPECT_EQ(b.kind, 'e');
      EXPECT_EQ(b.target, r.entered);
      EXPECT_EQ(b.entry_s, kStartS - 3);
      EXPECT_EQ(b.size, 3);
    }
    EXPECT_EQ(jumps, r.entered ? 1 : 0);
    // The empty call and the director left the stack as they found it;
    // the director counted its wait down where it ran natively (it has no
    // variant for M1X0).
    if (!(r.m == 1 && r.x == 0)) {
      EXPECT_EQ(w16(0x17A6), 4);
    }
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

// Reached by the mode's long jump, the step's RTL ends the whole chain at
// the dispatcher's caller.
TEST_F(HandlerTest, TheStepReturnsThroughTheLongJumpsLinkage) {
  for (int m = 0; m <= 1; m++) {
    SCOPED_TRACE(m);
    SetUp();
    mode(wram.data(), kIdle, 0xDC);
    native(m, m);
    EXPECT_EQ(call_long(m ? bank_00_B2DE_M1X1 : bank_00_B2DE_M0X0), 0u);
    for (const BridgeEvent &b : bridges) EXPECT_NE(b.site, 0x0AD497u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->pb, 0x8A);
    TearDown();
  }
}

// The closing step: a count that is 0, or $8001 and up, goes negative at
// once and the mode change to $0B is requested in the same frame, with the
// option word passed on; $8000 and small counts only count down.
TEST_F(HandlerTest, TheClosingStepRequestsModeBWhenTheCountGoesNegative) {
  struct Row {
    uint16_t count;
    bool requests;
  };
  const Row rows[] = {{0x0000, true}, {0x8001, true}, {0xFFFF, true}, {0x8000, false}, {0x0001, false},
                      {0x0100, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    SetUp();
    put16(wram.data(), 0x19B4, r.count);
    put16(wram.data(), 0x0072, 0x0021);
    snapshot();
    native(0, 0);
    cpu->pb = 0x8A;
    EXPECT_EQ(call_long(bank_0A_DCA6_M0X0), 0u);
    EXPECT_EQ(w16(0x19B4), (uint16_t)(r.count - 1));
    if (r.requests) {
      EXPECT_EQ(w16(0x1408), 0x5A3C);
      EXPECT_EQ(w16(0x0070), 0x000B);
      EXPECT_EQ(w16(0x0066), 1);
      EXPECT_EQ(w16(0x0072), 0);
      EXPECT_EQ(w16(0x0074), 0);
      EXPECT_EQ(w16(0x0076), 0);
    } else {
      expect_changes_within({{0x19B4, 0x19B5}});
    }
    EXPECT_TRUE(bridges.empty());
    TearDown();
  }
}

// With 8-bit registers the closing step counts the low byte; when that
// goes negative it passes one byte of the option word on and hands over
// at the load of the mode number.
TEST_F(HandlerTest, TheEightBitClosingStepHandsOverAtTheModeNumber) {
  put16(wram.data(), 0x19B4, 0x0300);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8A;
  call_long(bank_0A_DCA6_M1X1);
  EXPECT_EQ(w16(0x19B4), 0x03FF);
  EXPECT_EQ(w8(0x1408), 0x3C);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x8ADCB4u);
  EXPECT_EQ(cpu->a & 0xFF, 0x0B);
  expect_changes_within({{0x1408, 0x1408}, {0x19B4, 0x19B4}});
}

}  // namespace
