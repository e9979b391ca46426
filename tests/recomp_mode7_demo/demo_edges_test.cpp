// The demonstration match on the canary-WRAM fixture: the pairing and base
// layout a counter gives (8 and above count as 0), the order of the set-up
// services and what A holds at each, successive demonstrations, the reset
// of the countdown, which frames count, and what the end leaves.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_demo/demo_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace demo_cart;

constexpr uint16_t kCounter = 0x1FF8;
constexpr uint16_t kBrightness = 0x1EA0, kCountdown = 0x0064, kEndState = 0x0036;

class DemoTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const Put put = [this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); };
    demo_cart::put(put);
    demo_cart::put_setup_tables(put);
    set16(0x1522, 0x0003);
    set8(0x004E, 0);
    set8(0x004F, 0);
    snapshot();
  }
  uint32_t run(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (int i = 0; i < w8(0x004F); i++) v.push_back(w8(0xE680 + i));
    return v;
  }
};

// Counter n: pairing and layout n (0 from 8 up), the counter advanced.
TEST_F(DemoTest, SetUpTakesTheCountersPairingAndLayout) {
  struct Row {
    uint16_t counter;
    int used;
    uint16_t next;
  };
  const Row rows[] = {{0, 0, 1}, {3, 3, 4}, {6, 6, 7}, {7, 7, 0}, {8, 0, 1}, {9, 0, 1}, {0xFFFF, 0, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.counter);
    SetUp();
    set16(kCounter, r.counter);
    ASSERT_EQ(run(CODE_A4B3E3_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.next);
    EXPECT_EQ(w16(kCounter), r.next);
    EXPECT_EQ(w16(0x0086), r.used);
    EXPECT_EQ(w16(0x0DA0), team1(r.used));
    EXPECT_EQ(w16(0x0EA0), team2(r.used));
    // The fixed words of the demonstration.
    EXPECT_EQ(w16(0x11EA), 0x0D00);
    // The control words, but for the home-ground and colour-clash bits
    // (0, 3 and 4) that the flags step sets after them.
    EXPECT_EQ(w16(0x0DA4) & ~0x0019, 0x8002);
    EXPECT_EQ(w16(0x0EA4) & ~0x0019, 0x0002);
    EXPECT_EQ(w16(0x0044), 1);
    EXPECT_EQ(w16(0x00A8), 0);
    EXPECT_EQ(w16(0x00C0), 0);
    EXPECT_EQ(w16(0x1E4C), 1);
    EXPECT_EQ(w16(0x11E6), 8);
    EXPECT_EQ(w16(0x1E54), 1);
    EXPECT_EQ(w16(0x0DE2), 0);
    EXPECT_EQ(w16(0x0EE2), 0);
    EXPECT_EQ(w16(0xDE07), 0);
    // The two 10-byte blocks.
    EXPECT_TRUE(all_bytes(0x2000, 0x2009, 0));
    EXPECT_TRUE(all_bytes(0x2010, 0x2019, 0));
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->d, 0);
  }
}

// The services in order, natively or in the interpreter: the block clear
// with A = 0 and 1, the side lists, the line-up fill with the A that the
// side lists returned (the list word $1522), then the others with nothing
// set up.
TEST_F(DemoTest, SetUpCallsItsServicesInOrder) {
  struct Call {
    uint32_t target;
    uint16_t a;
  };
  std::vector<Call> calls;
  const std::vector<uint32_t> services = {0x86C0DB, 0x85AA33, 0x83C6E6, 0x83C69A, 0x83C67A,
                                          0x83C593, 0x98FA2D, 0xA4BC1B, 0x83CBF2, 0x80CF2A};
  for (uint32_t t : services) callee_effect[t] = [&calls, t](CpuState *c) { calls.push_back({t, c->a}); };
  on_block = [&](uint32_t site) {
    for (uint32_t t : services)
      if (site == (t & 0x7FFFFF)) calls.push_back({t, cpu->a});
  };
  stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  set16(kCounter, 4);
  ASSERT_EQ(run(CODE_A4B3E3_M0X0), 0u);
  std::vector<uint32_t> order;
  for (const Call &c : calls) order.push_back(c.target);
  const std::vector<uint32_t> want = {0x86C0DB, 0x86C0DB, 0x85AA33, 0x83C6E6, 0x83C69A, 0x83C67A,
                                      0x83C593, 0x98FA2D, 0xA4BC1B, 0x83CBF2, 0x80CF2A};
  ASSERT_EQ(order, want);
  EXPECT_EQ(calls[0].a, 0);
  EXPECT_EQ(calls[1].a, 1);
  EXPECT_EQ(calls[3].a, 0x0003);
}

// Nothing else writes the counter: successive set-ups take consecutive
// pairings and layouts, round through 7 to 0.
TEST_F(DemoTest, SuccessiveDemonstrationsCycle) {
  set16(kCounter, 5);
  std::vector<uint16_t> layouts;
  for (int k = 0; k < 10; k++) {
    ASSERT_EQ(run(CODE_A4B3E3_M0X0), 0u);
    layouts.push_back(w16(0x0086));
    EXPECT_EQ(w16(0x0DA0), team1(w16(0x0086)));
  }
  EXPECT_EQ(layouts, (std::vector<uint16_t>{5, 6, 7, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(w16(kCounter), 7);
}

// The reset: blank brightness, no pause, 2,880 frames; A = 1.
TEST_F(DemoTest, ResetLoadsTheCountdown) {
  ASSERT_EQ(run(CODE_A4B3D3_M0X0), 0u);
  EXPECT_EQ(w16(kBrightness), 0);
  EXPECT_EQ(w16(0x0068), 0);
  EXPECT_EQ(w16(kCountdown), 0x0B40);
  EXPECT_EQ(w16(0x0044), 1);
  EXPECT_EQ(cpu->a, 1);
  expect_changes_within({{kBrightness, kBrightness + 1}, {0x0068, 0x0069}, {kCountdown, kCountdown + 1}, {0x0044, 0x0045}});
}

// Only frames whose whole brightness word is $000F count; the count that
// reaches 0 ends the demonstration (end state 1, sound $ED, the fade-out in
// palette slot 0 and an empty commentary queue).
TEST_F(DemoTest, IdleCountdownCountsOnlyFullBrightness) {
  struct Row {
    uint16_t brightness, countdown, after;
    bool ends;
  };
  const Row rows[] = {{0x000F, 2, 1, false},      {0x000F, 1, 0, true},  {0x010F, 1, 1, false},
                      {0x000E, 1, 1, false},      {0x0000, 1, 1, false}, {0x000F, 0, 0xFFFF, false},
                      {0x000F, 0x0B40, 0x0B3F, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "brightness $" << std::hex << r.brightness << " countdown $" << r.countdown);
    SetUp();
    set16(kBrightness, r.brightness);
    set16(kCountdown, r.countdown);
    set16(kEndState, 0);
    set16(0x17A2, 4);
    snapshot();
    ASSERT_EQ(run(CODE_A4B481_M0X0), 0u);
    EXPECT_EQ(w16(kCountdown), r.after);
    if (r.ends) {
      EXPECT_EQ(w16(kEndState), 1);
      EXPECT_EQ(sounds(), std::vector<uint8_t>{0xED});
      EXPECT_EQ(w16(0x11A0), 8);       // palette slot 0: the brightness fade-down
      EXPECT_EQ(w16(0x11A0 + 6), 15);  // from level 15
      EXPECT_EQ(w16(0x11A0 + 8), 1);   // one frame a step
      EXPECT_EQ(w16(0x17A2), 0);
      EXPECT_TRUE(all_bytes(0x14A0, 0x14CF, 0));
    } else {
      expect_changes_within({{kCountdown, kCountdown + 1}});
    }
  }
}

}  // namespace
