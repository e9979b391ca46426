// The end-of-frame colour cycle on the canary-WRAM fixture: single calls
// over the wait, the postponement and the phase wrap, the cycle over many
// frames, and which of the controller entries the dispatch table runs
// natively.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_update/ball_cycle.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "tests/recomp_ball_cycle/cycle_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kWait = 0x008C, kPhase = 0x008E, kSet = 0x00D2, kUploads = 0x11E0, kRequest = 0x0040;
constexpr uint32_t kColours = 0x2DFA;  // colours 253-255 of the working colour buffer

class ColourCycleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    cycle_cart::put([this](uint32_t at, uint8_t v) { rom_put(at, {v}); });
  }
  void step() {
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8380E0_M0X0), 0u);
  }
  bool shows(int p, int s) const {
    for (int c = 0; c < 3; c++)
      if (w16(kColours + 2 * c) != cycle_cart::colour(p, s, c)) return false;
    return true;
  }
};

TEST_F(ColourCycleTest, OneCall) {
  struct Row {
    const char *what;
    uint16_t wait, phase, set, uploads, request;
    uint16_t wait_after, phase_after, request_after;
    int shown_phase;  // -1: no colour written
  };
  const Row rows[] = {
      {"waiting", 3, 8, 0, 0, 0x0000, 2, 8, 0x0000, -1},
      {"due, last phase wraps", 0, 20, 0, 2, 0x0000, 6, 0, 0x8000, 5},
      {"due, middle phase, other request bits kept", 0, 8, 0, 0, 0x4041, 6, 12, 0xC041, 2},
      {"request bit already set", 0, 4, 0, 0, 0x8000, 6, 8, 0x8000, 1},
      {"postponed by three uploads", 0, 8, 0, 3, 0x0000, 0, 8, 0x0000, -1},
      {"postponed by a count with bit 15 set", 0, 8, 0, 0x8000, 0x0000, 0, 8, 0x0000, -1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    fill(kColours, kColours + 5, kCanary);
    set16(kWait, r.wait);
    set16(kPhase, r.phase);
    set16(kSet, r.set);
    set16(kUploads, r.uploads);
    set16(kRequest, r.request);
    snapshot();
    step();
    EXPECT_EQ(w16(kWait), r.wait_after);
    EXPECT_EQ(w16(kPhase), r.phase_after);
    EXPECT_EQ(w16(kRequest), r.request_after);
    if (r.shown_phase < 0) EXPECT_TRUE(unchanged(kColours, kColours + 5));
    else EXPECT_TRUE(shows(r.shown_phase, 0));
    expect_changes_within({{kWait, kPhase + 1}, {kRequest, kRequest + 1}, {kColours, kColours + 5}});
  }
}

// A non-zero colour-set word takes the second record of the phase; the last
// phase's second record lies at $89:FFFC, so its second and third colours
// come from the start of bank $8A, the first 8 KB of work RAM.
TEST_F(ColourCycleTest, SecondColourSetAndARecordAtTheEndOfItsBank) {
  set16(kWait, 0);
  set16(kPhase, 8);
  set16(kSet, 1);
  set16(kUploads, 0);
  step();
  EXPECT_TRUE(shows(2, 1));
  set16(kWait, 0);
  set16(kPhase, 20);
  set16(0x0000, 0x2222);
  set16(0x0002, 0x3333);
  step();
  EXPECT_EQ(w16(kColours), 0x1234);
  EXPECT_EQ(w16(kColours + 2), 0x2222);
  EXPECT_EQ(w16(kColours + 4), 0x3333);
  EXPECT_EQ(w16(kPhase), 0);
}

// The start leaves wait 5 and phase 0 and writes no colour; the first
// change comes at the sixth call after it and then one every seven; the six
// phases repeat every 42 calls. A frame with three uploads at a due change
// puts it off by one.
TEST_F(ColourCycleTest, PhasesOverManyFrames) {
  set16(kWait, 0);
  set16(kPhase, 16);
  set16(kSet, 0);
  set16(kUploads, 0);
  set16(kRequest, 0);
  fill(kColours, kColours + 5, kCanary);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_8380D9_M0X0), 0u);
  EXPECT_EQ(w16(kWait), 5);
  EXPECT_EQ(w16(kPhase), 0);
  EXPECT_EQ(w16(kRequest), 0);
  EXPECT_TRUE(all_bytes(kColours, kColours + 5, kCanary));
  std::vector<int> change_calls;
  for (int call = 1; call <= 6 + 42; call++) {
    set16(kRequest, 0);
    step();
    if (w16(kRequest) & 0x8000) {
      change_calls.push_back(call);
      EXPECT_TRUE(shows((int)(change_calls.size() - 1) % 6, 0)) << "call " << call;
    }
  }
  ASSERT_EQ(change_calls.size(), 7u);
  for (size_t k = 0; k < change_calls.size(); k++) EXPECT_EQ(change_calls[k], 6 + 7 * (int)k);
  EXPECT_EQ(w16(kPhase), 4);

  // The next change is due at the seventh call from here; uploads put it off.
  for (int call = 1; call <= 6; call++) step();
  set16(kUploads, 3);
  set16(kRequest, 0);
  step();
  EXPECT_EQ(w16(kRequest), 0);
  EXPECT_EQ(w16(kWait), 0);
  set16(kUploads, 0);
  step();
  EXPECT_EQ(w16(kRequest), 0x8000);
  EXPECT_TRUE(shows(1, 0));
  EXPECT_EQ(w16(kWait), 6);
}

// The controller entries have native variants only for 8-bit registers:
// with any other flags the dispatch table sends a call to the interpreter.
TEST(ControlEntries, NativeOnlyWithEightBitRegisters) {
  uint32_t n = 0;
  const DispatchEntry *t = recomp_game_table(&n);
  for (uint32_t addr : {0x0381BBu, 0x0381CDu, 0x038414u, 0x038500u}) {
    SCOPED_TRACE(addr);
    const DispatchEntry *e = nullptr;
    for (uint32_t k = 0; k < n; k++)
      if (t[k].address == addr) e = &t[k];
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->variants[0], nullptr);  // M0X0
    EXPECT_EQ(e->variants[1], nullptr);  // M0X1
    EXPECT_EQ(e->variants[2], nullptr);  // M1X0
    EXPECT_NE(e->variants[3], nullptr);  // M1X1
  }
}

}  // namespace
