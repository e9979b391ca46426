// The height step and the contact damping on the canary-WRAM fixture: the
// ground contact and its thresholds (rest below 0.75 pixel a frame, 7/8 on a
// first contact at 1 to under 4 pixels a frame in a flagged state, half
// otherwise, a logical halving of a negative word), heights at and above the
// ground, and what the bounce leaves in the move probe. The interpreted
// callees act through their effects: the state-1 entry handler writes the
// probe and the height fraction, the sprite step loses X, the movement step
// runs natively and publishes by the cartridge's table.
#include <gtest/gtest.h>

#include <cstdint>

#include "recomp/ball_update/ball_height.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using height_cart::Drop;

constexpr uint16_t kOnce = 0xA5A6;  // a stand-in's mark after one run (canary word + 1)

// The contact damping as the routines describe it: the 32-bit velocity
// halved logically, or v/2 + v/4 + v/8 (each term from the one before).
uint32_t damped(uint32_t v, bool flagged_state, bool bounced) {
  const uint16_t integer = (uint16_t)(v >> 16);
  if (integer == 0 || integer >= 4 || bounced || !flagged_state) return v >> 1;
  const uint32_t h1 = v >> 1, h2 = h1 >> 1, h3 = h2 >> 1;
  return h1 + h2 + h3;
}

class HeightStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    height_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return true; });
    // The entry handler of state 1: reached through the dispatcher $83:956E
    // and its table (height_cart), at an address the interpreter runs.
    const auto entry_handler = [this](CpuState *) {
      set16(0x1F10, (uint16_t)(w16(0x1F10) + 1));
      set16(0x1B90, 0x1234);
      set16(0x040E, 0x1234);
    };
    callee_effect[0x83FD00] = entry_handler;
    callee_effect[0x80FD00] = entry_handler;  // the fixture runs the bank-$83 code with PB = $80
    callee_effect[0x83956E] = entry_handler;
    // The movement step runs natively: every state publishes its landing
    // point with the marker word.
    for (int st = 0; st < 16; st++) rom_word(0x81A7B3 + 2 * st, 0x0002);
  }
  uint32_t get32(uint32_t at) const { return (uint32_t)w16(at + 2) << 16 | w16(at); }
  void put32(uint32_t at, uint32_t v) {
    set16(at, (uint16_t)v);
    set16(at + 2, (uint16_t)(v >> 16));
  }
  void run(const Drop &d) {
    native(0, 0);
    height_cart::put_drop(wram.data(), d);
    cpu->x = 0x0400;
    set16(0x1F10, 0xA5A5);  // the stand-ins' marks: not run yet
    set16(0x041A, 0xA5A5);  // the sprite restart's frame count: not set yet
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_near(bank_03_882A_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0400);
  }
  uint32_t lift() const { return get32(0x0434); }
  uint32_t height() const { return get32(0x040E); }
};

// Without a contact only the height changes; a zero integer is no contact,
// whatever the fraction; negative heights count as above the ground.
TEST_F(HeightStepTest, NoContactStoresTheHeight) {
  struct Row {
    uint32_t height, lift, after;
  };
  const Row rows[] = {
      {0xFFFF8000, 0x0000C000, 0x00004000},  // integer 0, fraction $4000
      {0xFFFF0000, 0x0000FFFF, 0xFFFFFFFF},  // one fraction unit above the ground
      {0xFFFE0000, 0x00020000, 0x00000000},  // exactly on the ground
      {0xFFFE0000, 0x00020001, 0x00000001},  // ... plus one fraction unit
      {0xFFF00000, 0xFFFE0001, 0xFFEE0001},  // rising
      {0x00000000, 0x00000000, 0x00000000},  // at rest on the ground
      {0x7FFF0000, 0x80010000, 0x00000000},  // the sign change on the integer word
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.height << " + " << r.lift);
    run(Drop{r.height, r.lift});
    EXPECT_EQ(height(), r.after);
    EXPECT_EQ(lift(), r.lift);
    EXPECT_EQ(w16(0x0466), 2);
    expect_changes_within({{0x040E, 0x0411}});
    EXPECT_TRUE(bridges.empty());
  }
}

// Every contact, by arrival speed, state and bounce flag: counted, damped,
// then at rest or bouncing.
TEST_F(HeightStepTest, ContactsRestOrBounce) {
  struct Row {
    const char *name;
    uint32_t height, lift;
    uint16_t state, flags;
  };
  const Row rows[] = {
      {"0.75 bounces", 0x00008000, 0x0000C000, 0, 0},
      {"just under 0.75 rests", 0x00008000, 0x0000BFFF, 0, 0},
      {"2.5, first contact, flagged state", 0xFFFF0000, 0x00028000, height_cart::kKeepState, 0},
      {"2.5 after a bounce", 0xFFFF0000, 0x00028000, height_cart::kKeepState, 1},
      {"2.5 in a state not flagged", 0xFFFF0000, 0x00028000, 4, 0},
      {"exactly 4, flagged", 0xFFFF0000, 0x00040000, height_cart::kKeepState, 0},
      {"just under 4, flagged", 0xFFFF0000, 0x0003FFFF, height_cart::kKeepState, 0},
      {"just under 1, flagged", 0x00008000, 0x0000FFFF, height_cart::kKeepState, 0},
      {"7.0: a fast rebound", 0xFFFF0000, 0x00070000, 0, 0},
      {"one fraction unit, from the ground", 0x0000FFFF, 0x00000001, height_cart::kKeepState, 0},
      {"negative velocity below the ground", 0x00050000, 0xFFFF0000, height_cart::kKeepState, 0},
      {"ground contact from -2", 0xFFFE0000, 0x00030000, 0, 2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const bool flagged = r.state == height_cart::kKeepState || r.state == height_cart::kBothState;
    const uint32_t d = damped(r.lift, flagged, r.flags & 1);
    const bool rest = (d >> 16) == 0 && (d & 0xFFFF) < 0x6000;
    run(Drop{r.height, r.lift, r.state, r.flags});
    EXPECT_EQ(w16(0x0466), 3);
    // The landing clear $83:9168 (native): the marks' bits 2 to 8 and the
    // clearance flags of the canary words gone.
    EXPECT_EQ(w16(0x17B4), 0xA401) << "$83:9168 ran";
    EXPECT_EQ(w16(0x19D0), 0xA425) << "$83:9168 ran";
    EXPECT_EQ(height(), 0u);
    if (rest) {
      EXPECT_EQ(lift(), d);
      EXPECT_EQ(w16(0x0430), 1);
      EXPECT_EQ(w16(0x1F10), kOnce) << "the entry handler ran";
      // What the entry handler wrote to the probe and the height is gone.
      EXPECT_EQ(w16(0x1B90), 0);
      EXPECT_EQ(w16(0x1BAC), 0);
      EXPECT_EQ(w16(0x046E), r.flags);
      EXPECT_EQ(w16(0x007E), 0x0009);
      continue;
    }
    EXPECT_EQ(lift(), 0u - d);
    EXPECT_EQ(w16(0x0430), r.state);
    EXPECT_EQ(w16(0x046E), r.flags | 1);
    EXPECT_EQ(w16(0x007E), 1) << "cleared, then the movement step counted the next hop";
    // A rebound slower than 3 pixels a frame switches the probe off again.
    const bool slow = (uint16_t)((0u - d) >> 16) >= 0xFFFD;
    EXPECT_EQ(w16(0x1B90), slow ? 0 : 0x5588);
    EXPECT_EQ(w16(0x1BAC), slow ? 0 : 1);
  }
}

// The worked values: 2.5 damped to 2.1875 and reversed to $FFFD.D000, which
// the sound sees (sound 31, first bounce); after a bounce $FFFE.C000 and
// sound 32; the sprite step only on a first bounce in a state flagged at
// $9CCF, with A = 1, Y = 4 and X kept.
TEST_F(HeightStepTest, WorkedBounces) {
  run(Drop{0xFFFF0000, 0x00028000, height_cart::kKeepState, 0});
  EXPECT_EQ(lift(), 0xFFFDD000u);
  EXPECT_EQ(w8(0x004F), 1);
  EXPECT_EQ(w8(0xE680), 0x1F);
  run(Drop{0xFFFF0000, 0x00028000, height_cart::kKeepState, 1});
  EXPECT_EQ(lift(), 0xFFFEC000u);
  EXPECT_EQ(w8(0xE680), 0x20);

  for (uint16_t flags : {0, 1}) {
    for (uint16_t state : {height_cart::kSpriteState, height_cart::kBothState, height_cart::kKeepState}) {
      SCOPED_TRACE(testing::Message() << "state " << state << " flags " << flags);
      run(Drop{0xFFFF0000, 0x00028000, state, flags});
      const bool sprite = flags == 0 && state != height_cart::kKeepState;
      // The sprite restart $83:9C47 (native) leaves its reload and frame
      // count in the page: A = 1, Y = 4.
      EXPECT_EQ(w16(0x0418) == 1 && w16(0x041A) == 4 && w16(0x041C) == 0, sprite);
    }
  }
}

// The contact damping alone over a grid of velocities, states and flags,
// against the model; it touches nothing but the velocity and its scratch.
TEST_F(HeightStepTest, ContactDampingGrid) {
  const uint32_t velocities[] = {0x00000000, 0x00000001, 0x0000FFFF, 0x00010000, 0x00017FFF, 0x00028000,
                                 0x0003FFFF, 0x00040000, 0x7FFFFFFF, 0x80000000, 0xFFFF0000, 0xFFFFFFFF};
  for (uint16_t state : {0, 4, 5, 7}) {
    for (uint16_t flags : {0x0000, 0x0001, 0xFFFE}) {
      for (uint32_t v : velocities) {
        SCOPED_TRACE(testing::Message() << "state " << state << " flags " << flags << " v " << std::hex << v);
        native(0, 0);
        height_cart::put_drop(wram.data(), Drop{0, v, state, flags});
        cpu->x = 0x0400;
        snapshot();
        ASSERT_EQ(call_near(bank_03_8941_M0X0), 0u);
        EXPECT_EQ(lift(), damped(v, state == 5 || state == 7, flags & 1));
        expect_changes_within({{0x0000, 0x0003}, {0x0434, 0x0437}});
      }
    }
  }
}

}  // namespace
