// The ball interception test on the canary-WRAM fixture: each rejected
// condition returns carry clear (and before the first evaluation writes
// nothing), the first evaluation keeps the direction and the shared reach
// limit, the hardware divide of the required speed (its zero divisor
// included) and the team's speed limits; then the 8-bit entry's prefix and
// the descriptor-page entries.
#include <gtest/gtest.h>

#include "recomp/dispatch_table.h"
#include "recomp/object_aiming/aim_contact.h"
#include "tests/recomp_aim_contact/aim_contact_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;
constexpr uint16_t kOtherPage = 0x1000;
constexpr uint16_t kStubDirection = 0x0011;  // the direction to the ball while it is interpreted

// Whether a routine has a native body for 16-bit registers (the direction
// routines belong to another package; with a native body their result
// comes from its code rather than from the effect set here).
bool native_m0x0(uint32_t addr) {
  uint32_t n = 0;
  const DispatchEntry *t = recomp_game_table(&n);
  for (uint32_t k = 0; k < n; k++)
    if (t[k].address == (addr & 0x7FFFFF)) return t[k].variants[0] != nullptr;
  return false;
}

class InterceptionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_contact_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // Every relative direction in one angle class ($0A), whose limit is $0140:
    // the limit does not depend on the directions the other package finds.
    set_class_limit(0x0140);
    // The hardware divider from the writes to $4204-$4206.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr < 0x4214 || addr > 0x4217) return false;
      const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
      const uint8_t divisor = last_write(0x4206, 0);
      const uint16_t q = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
      const uint16_t r = divisor ? (uint16_t)(dividend % divisor) : dividend;
      const uint16_t v = addr < 0x4216 ? q : r;
      *value = (addr & 1) ? (uint8_t)(v >> 8) : (uint8_t)v;
      return true;
    };
    callee_effect[0x80F46D] = [](CpuState *c) { c->a = kStubDirection; };
    callee_effect[0x80F431] = [](CpuState *c) { c->a = 0x0019; };
  }
  void set_class_limit(uint16_t limit) {
    std::vector<uint8_t> classes(0x42, 0x0A);
    rom_put(0x819702, classes);
    rom_word(0x8194CB + 0x0A, limit);
  }
  // A player at `page` whose zone box holds the ball's next position.
  void player(uint16_t page, uint16_t flags, uint16_t distance) {
    set16(page + 0x8C, 0x0800);
    set16(page + 0x8E, 0x0300);
    set16(page + 0x6C, flags);
    set16(page + 0x7C, distance);
    set16(page + 0x9A, 0x0D00);
    set16(page + 0x08, 0x0100);
    set16(page + 0x0C, 0x0100);
  }
  // The ball: state, height, frame words; the probe; $00C8, $0078, level.
  void ball(uint16_t state, uint16_t height, uint16_t from, uint16_t to) {
    set16(0x0430, state);
    set16(0x0410, height);
    set16(0x046C, from);
    set16(0x047C, to);
    set16(0x1BBA, 0x0700);
    set16(0x1BBC, 0x0280);
    set16(0x00C8, 0x0600);
    set16(0x0078, 0x0000);
    set16(0x0DE2, 1);
  }
  uint32_t run(uint16_t page) {
    native(0, 0);
    cpu->d = page;
    regs.clear();
    bridges.clear();
    return call_long(CODE_80EDF8_M0X0);
  }
};

// Conditions that end the test before anything is written: the box, the
// page in $00C8, the ball state's flags, a high ball not high enough.
TEST_F(InterceptionTest, EarlyRejectionsWriteNothing) {
  struct Row {
    const char *what;
    uint16_t probe_x, carrier, state, height;
  };
  const Row rows[] = {
      {"ball's next position outside the box", 0x0980, 0x0600, aim_contact_cart::kStateOpen, 0},
      {"the page held in $00C8", 0x0700, kPage, aim_contact_cart::kStateOpen, 0},
      {"state closed", 0x0700, 0x0600, aim_contact_cart::kStateNone, 0},
      {"bit 6 without bit 7", 0x0700, 0x0600, aim_contact_cart::kStateHighOnly, 0xF000},
      {"high ball at -64", 0x0700, 0x0600, aim_contact_cart::kStateHigh, 0xFFC0},
      {"high ball at 0", 0x0700, 0x0600, aim_contact_cart::kStateHigh, 0x0000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    player(kPage, 0x0000, 0x0010);
    ball(r.state, r.height, 0x0010, 0x0018);
    set16(0x1BBA, r.probe_x);
    set16(0x00C8, r.carrier);
    set16(0x12D2, 0x7777);
    snapshot();
    EXPECT_EQ(run(kPage), 0u);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_TRUE(bridges.empty());
    EXPECT_TRUE(writes_in(0x4204, 0x4206).empty());
    expect_changes_within({stack_zone});
  }
}

// A high ball goes on from -65 down, and past the wrap of height + $40.
TEST_F(InterceptionTest, HighBallGoesOnBelowMinus64) {
  for (uint16_t h : {0xFFBF, 0x8000, 0x7FC0}) {
    SCOPED_TRACE(h);
    player(kPage, 0x0080, 0x0010);
    ball(aim_contact_cart::kStateHigh, h, 0x0010, 0x0018);
    set16(0x12D2, 0x0100);
    snapshot();
    EXPECT_EQ(run(kPage), 0u);
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_EQ(w16(kPage + 0x6C), 0x0090);
  }
}

// The first evaluation writes bit 7, the direction and the limit even when
// the player then turns out too far; the next call skips all three.
TEST_F(InterceptionTest, FirstEvaluationKeepsItsValuesWhenItFails) {
  player(kPage, 0x0001, 0x0140);  // the distance equals the limit: too far
  ball(aim_contact_cart::kStateOpen, 0, 0x0010, 0x0018);
  set16(0x12D2, 0x7777);
  snapshot();
  EXPECT_EQ(run(kPage), 0u);
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(w16(kPage + 0x6C), 0x0081);
  EXPECT_EQ(w16(0x12D2), 0x0140);
  EXPECT_LE(w16(kPage + 0x7E), 0x003F);
  if (!native_m0x0(0x80F46D)) {
    EXPECT_EQ(w16(kPage + 0x7E), kStubDirection);
  }
  EXPECT_TRUE(writes_in(0x4204, 0x4206).empty());
  expect_changes_within({stack_zone, {kPage + 0x40, kPage + 0x4B}, {kPage + 0x6C, kPage + 0x6D},
                         {kPage + 0x7E, kPage + 0x7F}, {0x12D2, 0x12D3}});

  // Again, now close enough: the kept limit, no direction call.
  const uint16_t dir = w16(kPage + 0x7E);
  set16(kPage + 0x7C, 0x013F);
  set_class_limit(0x0020);
  EXPECT_EQ(run(kPage), 0u);
  EXPECT_EQ(w16(kPage + 0x7E), dir);
  EXPECT_EQ(w16(0x12D2), 0x0140);
  for (const BridgeEvent &b : bridges) EXPECT_NE(b.target & 0x7FFFFF, 0x00F46Du);
}

// One limit word for all players: a second player's first evaluation
// replaces it, and the first player is then measured against it.
TEST_F(InterceptionTest, SharedLimitFollowsTheLastFirstEvaluation) {
  player(kPage, 0x0000, 0x0010);
  player(kOtherPage, 0x0000, 0x0010);
  ball(aim_contact_cart::kStateOpen, 0, 0x0010, 0x0018);
  EXPECT_EQ(run(kPage), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(w16(0x12D2), 0x0140);
  set_class_limit(0x0008);
  EXPECT_EQ(run(kOtherPage), 0u);
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(w16(0x12D2), 0x0008);
  EXPECT_EQ(w16(kOtherPage + 0x6C), 0x0080);
  set_class_limit(0x0140);
  EXPECT_EQ(run(kPage), 0u);  // bit 7 set: compared against $0008
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(w16(kPage + 0x6C), 0x0090);  // bit 4 stays from the first call
}

// The required speed: (distance / 2) in the high byte over the low byte of
// the frame difference, on the divider; the team's level and bit 1 of
// $0078 pick the limit; equal passes.
TEST_F(InterceptionTest, RequiredSpeedAgainstTheTeamLimit) {
  struct Row {
    const char *what;
    uint16_t distance, from, to, level, random;
    uint8_t dividend_high, divisor;
    uint16_t speed;
    bool reach;
  };
  const Row rows[] = {
      {"$0123 gives the dividend $9100", 0x0123, 0x0000, 0x0091, 3, 0x0000, 0x91, 0x91, 0x0100, true},
      {"speed equal to the limit passes", 0x0020, 0x0000, 0x0008, 1, 0x0000, 0x10, 0x08, 0x0200, true},
      {"speed one step above fails", 0x0022, 0x0000, 0x0008, 1, 0x0000, 0x11, 0x08, 0x0220, false},
      {"frame difference $0100: divisor 0, quotient $FFFF", 0x0020, 0x0000, 0x0100, 3, 0x0000, 0x10, 0x00, 0xFFFF,
       true},
      {"divisor 0 against a lower limit", 0x0020, 0x0000, 0x0100, 2, 0x0000, 0x10, 0x00, 0xFFFF, false},
      {"frame difference $0101 divides by 1", 0x0002, 0x0000, 0x0101, 0, 0x0000, 0x01, 0x01, 0x0100, true},
      {"bit 1 of $0078 clear: first word", 0x0038, 0x0010, 0x0018, 2, 0xFFFD, 0x1C, 0x08, 0x0380, false},
      {"bit 1 of $0078 set: second word", 0x0038, 0x0010, 0x0018, 2, 0x0002, 0x1C, 0x08, 0x0380, true},
      {"second word of level 0", 0x0038, 0x0010, 0x0018, 0, 0xFFFE, 0x1C, 0x08, 0x0380, false},
  };
  // Limits (cartridge): level 0 $0100/$0180, 1 $0200/$0280, 2 $0300/$0380, 3 $FFFF/$0040.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    player(kPage, 0x0080, r.distance);
    ball(aim_contact_cart::kStateOpen, 0, r.from, r.to);
    set16(0x12D2, 0x0200);
    set16(0x0DE2, r.level);
    set16(0x0078, r.random);
    snapshot();
    EXPECT_EQ(run(kPage), 0u);
    EXPECT_EQ(last_write(0x4204), 0x00);
    EXPECT_EQ(last_write(0x4205), r.dividend_high);
    EXPECT_EQ(last_write(0x4206), r.divisor);
    EXPECT_EQ(w16(kPage + 0x40), r.speed);
    EXPECT_EQ(w16(kPage + 0x42), r.random & 2);
    const bool reach = r.reach;
    EXPECT_EQ(cpu->flag_c, reach ? 1 : 0);
    EXPECT_EQ(w16(kPage + 0x6C), reach ? 0x0090 : 0x0080);
    expect_changes_within({stack_zone, {kPage + 0x40, kPage + 0x43}, {kPage + 0x6C, kPage + 0x6D}});
  }
}

// With 8-bit registers: the zone box's own 8-bit form hands over (its
// effect here leaves the carry), then the low byte of D against the byte
// $00C8, then the state's flag byte and BIT #$80 up to $80:EE0C.
TEST_F(InterceptionTest, EightBitEntryRunsItsPrefix) {
  struct Row {
    const char *what;
    uint8_t box_carry;
    uint16_t carrier;
    bool hands_over;
    uint8_t z;
  };
  const Row rows[] = {
      {"outside the box", 1, 0x0600, false, 0},
      {"low byte of D equals the byte $00C8", 0, 0x0700, false, 0},
      {"state open", 0, 0x0601, true, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    player(kPage, 0x0000, 0x0010);
    ball(aim_contact_cart::kStateOpen, 0, 0x0010, 0x0018);
    set16(0x00C8, r.carrier);
    snapshot();
    native(1, 1);
    cpu->d = kPage;
    cpu->a = 0x0540;  // TCS in the box's 8-bit form
    bridges.clear();
    callee_effect[0x80D96C] = [&r](CpuState *c) { c->flag_c = r.box_carry; };
    EXPECT_EQ(call_long(CODE_80EDF8_M1X1), 0u);
    ASSERT_GE(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00D96Cu);
    EXPECT_EQ(bridges.size(), r.hands_over ? 2u : 1u);
    if (r.hands_over) {
      EXPECT_EQ(bridges[1].target & 0x7FFFFF, 0x00EE0Cu);
      EXPECT_EQ(bridges[1].y & 0xFF, aim_contact_cart::kStateOpen);
      EXPECT_EQ(bridges[1].a & 0xFF, 0x80);  // the state's flag byte
      EXPECT_EQ(bridges[1].p & 0x02, 0x00);  // BIT #$80: Z clear
    } else {
      EXPECT_EQ(cpu->flag_c, 0);
      EXPECT_EQ(cpu->s, kStartS);
    }
    expect_changes_within({stack_zone});
  }
}

// The descriptor-page entries: D from the record's first byte with B as
// its high byte, the record address kept in $1458, and D (and for the
// second entry Y) still on the stack at the hand-over.
TEST_F(InterceptionTest, DescriptorEntriesLeaveDAndYPushed) {
  native(1, 1);
  cpu->d = 0x0300;
  cpu->a = 0x1200;
  cpu->y = 0x20;
  set8(0x0020, 0x40);
  set8(0x0023, 0xC3);
  set8(0x124F, 0x9C);
  set8(0x0018, 0x77);
  snapshot();
  EXPECT_EQ(call_long(CODE_80F584_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F591u);
  EXPECT_EQ(bridges[0].d, 0x1240);
  EXPECT_EQ(bridges[0].a, 0x12C3);
  EXPECT_EQ(bridges[0].s, (uint16_t)(bridges[0].entry_s - 2));
  EXPECT_EQ(w8(bridges[0].entry_s), 0x03);  // D, high byte first
  EXPECT_EQ(w8(bridges[0].entry_s - 1), 0x00);
  EXPECT_EQ(w8(0x1458), 0x20);
  EXPECT_EQ(w8(0x1459), GameFixture::kCanary);

  native(1, 1);
  cpu->d = 0x0300;
  cpu->a = 0x1200;
  cpu->y = 0x55;
  bridges.clear();
  EXPECT_EQ(call_long(CODE_80F5F2_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F602u);
  EXPECT_EQ(bridges[0].d, 0x1240);
  EXPECT_EQ(bridges[0].y, 0x20);
  EXPECT_EQ(bridges[0].a, 0x129C);
  EXPECT_EQ(bridges[0].s, (uint16_t)(bridges[0].entry_s - 3));
  EXPECT_EQ(w8(bridges[0].entry_s), 0x03);
  EXPECT_EQ(w8(bridges[0].entry_s - 1), 0x00);
  EXPECT_EQ(w8(bridges[0].entry_s - 2), 0x20);  // Y
  EXPECT_EQ(w8(0x0018), 0x00);
  EXPECT_EQ(w8(0x0019), GameFixture::kCanary);
  expect_changes_within({stack_zone, {0x0018, 0x0018}, {0x1458, 0x1458}});
}

}  // namespace
