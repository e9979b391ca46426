// The team-mate selection, the withdrawal and the ball-side tests on the
// canary-WRAM fixture: which slots each call writes, and nothing else.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_select.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kTeam = 0x0D00;
constexpr uint16_t kMe = 0x0600;
constexpr uint16_t kBallX = 0x0300;

struct Slots {
  uint16_t near, near_d, run, run_d, side, side_d;
};

class SelectEdgesTest : public GameFixture {
 protected:
  // A team-1 player page: slot number, pitch x, weighted distance, flags.
  void player(uint16_t page, uint16_t slot, uint16_t pitch_x, uint16_t dist, uint16_t flags = 0x0100,
              uint16_t status = 0x0000) {
    set16(page + 0x68, slot);
    set16(page + 0x2A, pitch_x);
    set16(page + 0x7C, dist);
    set16(page + 0x6E, flags);
    set16(page + 0x60, status);
    set16(page + 0x9A, kTeam);
  }
  void slots(const Slots &s, uint16_t control = 0x0000) {
    set16(kTeam + 0xC0, s.near);
    set16(kTeam + 0xC2, s.near_d);
    set16(kTeam + 0xD8, s.run);
    set16(kTeam + 0xDA, s.run_d);
    set16(kTeam + 0xEC, s.side);
    set16(kTeam + 0xEE, s.side_d);
    set16(kTeam + 0xA4, control);
    set16(0x042A, kBallX);
  }
  Slots now() const {
    return {w16(kTeam + 0xC0), w16(kTeam + 0xC2), w16(kTeam + 0xD8),
            w16(kTeam + 0xDA), w16(kTeam + 0xEC), w16(kTeam + 0xEE)};
  }
  // The player at D (slot 3, passing the ball-side test) enters `dist`.
  uint32_t select(uint16_t dist) {
    native(0, 0);
    cpu->d = kMe;
    cpu->a = dist;
    return call_long(CODE_80E34E_M0X0);
  }
  void expect_slots(const Slots &want, const char *what) {
    Slots s = now();
    EXPECT_EQ(s.near, want.near) << what;
    EXPECT_EQ(s.near_d, want.near_d) << what;
    EXPECT_EQ(s.run, want.run) << what;
    EXPECT_EQ(s.run_d, want.run_d) << what;
    EXPECT_EQ(s.side, want.side) << what;
    EXPECT_EQ(s.side_d, want.side_d) << what;
  }
};

// All three comparisons branch on carry set: an equal distance never takes
// a slot over, a smaller one does; $FFFF never takes a withdrawn slot and
// anything below it does.
TEST_F(SelectEdgesTest, OnlyAStrictlySmallerDistanceTakesASlot) {
  struct Row {
    const char *what;
    Slots before;
    uint16_t dist;
    Slots after;
  };
  const Row rows[] = {
      {"equal nearest and runner-up", {0x0700, 0x0100, 0x0800, 0x0100, 0x0900, 0x0100}, 0x0100,
       {0x0700, 0x0100, 0x0800, 0x0100, 0x0900, 0x0100}},
      {"one below the nearest", {0x0700, 0x0100, 0x0800, 0x0200, 0x0900, 0x0100}, 0x00FF,
       {kMe, 0x00FF, 0x0700, 0x0150, kMe, 0x00FF}},
      {"equal runner-up only", {0x0700, 0x0080, 0x0800, 0x0100, 0x0900, 0x0080}, 0x0100,
       {0x0700, 0x0080, 0x0800, 0x0100, 0x0900, 0x0080}},
      {"below the runner-up", {0x0700, 0x0080, 0x0800, 0x0100, 0x0900, 0x0080}, 0x00FF,
       {0x0700, 0x0080, kMe, 0x00FF, 0x0900, 0x0080}},
      {"FFFF against withdrawn slots", {0x0700, 0xFFFF, 0x0800, 0xFFFF, 0x0000, 0xFFFF}, 0xFFFF,
       {0x0700, 0xFFFF, 0x0800, 0xFFFF, 0x0000, 0xFFFF}},
      {"FFFE against withdrawn slots", {0x0700, 0xFFFF, 0x0800, 0xFFFF, 0x0000, 0xFFFF}, 0xFFFE,
       {kMe, 0xFFFE, 0x0700, 0x0150, kMe, 0xFFFE}},
  };
  for (const Row &r : rows) {
    SetUp();
    player(kMe, 3, kBallX, 0xCCCC);
    player(0x0700, 4, kBallX + 0x40, 0x0150, 0x0104);
    player(0x0800, 5, kBallX + 0x40, 0x0200);
    player(0x0900, 6, kBallX, 0x0100);
    slots(r.before);
    snapshot();
    ASSERT_EQ(select(r.dist), 0u);
    expect_slots(r.after, r.what);
    EXPECT_EQ(w16(kMe + 0x7C), r.dist) << r.what;
  }
}

// The nearest holder's bit 2: set on the taker, cleared on the displaced
// page; a page word of 0 (as the set-up leaves it) clears bit 2 of $006E,
// and page 0 then also counts as the recorded runner-up, whose distance
// becomes the taker's.
TEST_F(SelectEdgesTest, TakingTheNearestSlotMovesTheHolderBit) {
  player(kMe, 3, kBallX + 0x40, 0xCCCC, 0x0100);
  player(0x0700, 4, kBallX + 0x40, 0x0150, 0x0105);
  slots({0x0700, 0x0100, 0x0800, 0x0100, 0x0000, 0xFFFF});
  ASSERT_EQ(select(0x0040), 0u);
  EXPECT_EQ(w16(kMe + 0x6E), 0x0104);
  EXPECT_EQ(w16(0x076E), 0x0101);

  SetUp();
  player(kMe, 3, kBallX + 0x40, 0xCCCC, 0x0100);
  slots({0x0000, 0xFFFF, 0x0000, 0xFFFF, 0x0000, 0xFFFF});
  set16(0x006E, 0x0F0F);
  snapshot();
  ASSERT_EQ(select(0x0040), 0u);
  EXPECT_EQ(w16(0x006E), 0x0F0B);
  expect_slots({kMe, 0x0040, 0x0000, 0x0040, 0x0000, 0xFFFF}, "from page 0");
  expect_changes_within({{0x006E, 0x006F},
                         {kMe + 0x6E, kMe + 0x6F},
                         {kMe + 0x7C, kMe + 0x7D},
                         {kTeam + 0xC0, kTeam + 0xC3},
                         {kTeam + 0xDA, kTeam + 0xDB},
                         {0x0100, 0x01FF}});
}

// A displaced holder becomes runner-up only below the runner-up distance;
// when it already is the runner-up, that slot takes the new holder's
// distance.
TEST_F(SelectEdgesTest, DisplacedHolderAndTheRunnerUpSlot) {
  struct Row {
    const char *what;
    uint16_t run, run_d, shown;
    uint16_t want_run, want_run_d;
  };
  const Row rows[] = {
      {"below", 0x0800, 0x0200, 0x01FF, 0x0700, 0x01FF},
      {"equal", 0x0800, 0x0200, 0x0200, 0x0800, 0x0200},
      {"already runner-up", 0x0700, 0x0120, 0x0300, 0x0700, 0x0040},
  };
  for (const Row &r : rows) {
    SetUp();
    player(kMe, 3, kBallX + 0x40, 0xCCCC);
    player(0x0700, 4, kBallX + 0x40, r.shown, 0x0104);
    slots({0x0700, 0x0100, r.run, r.run_d, 0x0000, 0xFFFF});
    ASSERT_EQ(select(0x0040), 0u);
    expect_slots({kMe, 0x0040, r.want_run, r.want_run_d, 0x0000, 0xFFFF}, r.what);
  }
  // The nearest holder that is also the runner-up leaves the runner-up slot.
  SetUp();
  player(kMe, 3, kBallX + 0x40, 0xCCCC, 0x0100);
  slots({kMe, 0x0100, kMe, 0x0100, 0x0000, 0xFFFF});
  ASSERT_EQ(select(0x0500), 0u);
  expect_slots({kMe, 0x0500, kMe, 0xFFFF, 0x0000, 0xFFFF}, "holder and runner-up");
  EXPECT_EQ(w16(kMe + 0x6E), 0x0104);
}

// A ball-side holder that no longer passes is removed before the player at
// D is tested, also when it is the player at D.
TEST_F(SelectEdgesTest, FailingBallSideHolderIsRemovedFirst) {
  struct Row {
    const char *what;
    uint16_t holder, holder_x, my_x;
    uint16_t want_side, want_side_d;
  };
  const Row rows[] = {
      {"holder fails, D passes", 0x0900, kBallX + 8, kBallX + 7, kMe, 0x0400},
      {"holder fails, D fails", 0x0900, kBallX + 8, kBallX + 8, 0x0000, 0xFFFF},
      {"D is the failing holder", kMe, kBallX + 8, kBallX + 8, 0x0000, 0xFFFF},
      {"holder passes", 0x0900, kBallX + 7, kBallX + 7, 0x0900, 0x0010},
  };
  for (const Row &r : rows) {
    SetUp();
    player(0x0900, 6, r.holder_x, 0x0010);
    player(kMe, 3, r.my_x, 0xCCCC);
    slots({0x0700, 0x0100, 0x0800, 0x0200, r.holder, 0x0010});
    ASSERT_EQ(select(0x0400), 0u);
    Slots s = now();
    EXPECT_EQ(s.side, r.want_side) << r.what;
    EXPECT_EQ(s.side_d, r.want_side_d) << r.what;
  }
}

// The ball-side tests at their margins: N = 1 passes. Bit 15 of the control
// word reverses the sense.
TEST_F(SelectEdgesTest, BallSideMargins) {
  struct Row {
    bool page_in_a;
    uint16_t control;
    int offset;  // page pitch x - ball pitch x
    bool pass;
  };
  const Row rows[] = {
      {true, 0x0000, 7, true},      {true, 0x0000, 8, false},   {true, 0x0000, -200, true},
      {true, 0x8000, -7, true},     {true, 0x8000, -8, false},  {true, 0x8000, 200, true},
      {false, 0x7FFF, 15, true},    {false, 0x7FFF, 16, false}, {false, 0x8000, -15, true},
      {false, 0x8000, -16, false},
  };
  for (const Row &r : rows) {
    SetUp();
    native(0, 0);
    set16(kTeam + 0xA4, r.control);
    set16(0x042A, kBallX);
    set16(0x072A, (uint16_t)(kBallX + r.offset));
    set16(kMe + 0x2A, (uint16_t)(kBallX + r.offset));
    cpu->y = kTeam;
    snapshot();
    if (r.page_in_a) {
      cpu->a = 0x0700;
      ASSERT_EQ(call_long(CODE_80E408_M0X0), 0u);
      EXPECT_EQ(cpu->x, 0x0700);
    } else {
      cpu->d = kMe;
      ASSERT_EQ(call_long(CODE_80E424_M0X0), 0u);
    }
    EXPECT_EQ(cpu->flag_n, r.pass ? 1 : 0) << r.page_in_a << " " << r.control << " " << r.offset;
    expect_changes_within({{0x0100, 0x01FF}});
  }
}

// `status` bit 5: only the withdrawal runs, after the distance is stored;
// page words and flags stay.
TEST_F(SelectEdgesTest, WithdrawingPlayerOnlyMarksItsSlots) {
  player(kMe, 3, kBallX, 0xCCCC, 0x0104, 0x0020);
  slots({kMe, 0x0100, 0x0800, 0x0200, kMe, 0x0010});
  snapshot();
  ASSERT_EQ(select(0x0040), 0u);
  expect_slots({kMe, 0xFFFF, 0x0800, 0x0200, kMe, 0xFFFF}, "withdrawn");
  EXPECT_EQ(w16(kMe + 0x7C), 0x0040);
  EXPECT_EQ(cpu->y, kTeam);
  expect_changes_within({{kMe + 0x7C, kMe + 0x7D}, {kTeam + 0xC2, kTeam + 0xC3}, {kTeam + 0xEE, kTeam + 0xEF},
                         {0x0100, 0x01FF}});
}

// With 8-bit registers the withdrawal's stores read as subtractions: it
// writes nothing.
TEST_F(SelectEdgesTest, EightBitWithdrawalWritesNothing) {
  native(1, 1);
  cpu->d = kMe;
  set16(kMe + 0x9A, kTeam);
  set8(0x00EC, 0x00);
  set8(0x00C0, 0x00);
  set8(0x00D8, 0x00);
  snapshot();
  ASSERT_EQ(call_long(CODE_80E3CE_M1X1), 0u);
  EXPECT_EQ(cpu->y, 0x00);
  expect_changes_within({{0x0100, 0x01FF}});
}

// Slot 0: no slot is touched; bit 15 of +$6C takes the end-line box's
// carry and bits 0-14 stay.
TEST_F(SelectEdgesTest, SlotZeroKeepsTheBoxCarryInBit15) {
  struct Row {
    uint16_t px, bits, want;
  };
  for (const Row &r : {Row{0x0800, 0x1234, 0x9234}, Row{0x0010, 0xF234, 0x7234}}) {
    SetUp();
    player(kMe, 0, r.px, 0xCCCC, 0x0100);
    set16(kMe + 0x2C, 0x0380);
    set16(kMe + 0x6C, r.bits);
    set16(0x12A2, 0x1400);
    set16(0x12D8, 0x0380);
    slots({0x0700, 0x0100, 0x0800, 0x0200, 0x0900, 0x0010});
    snapshot();
    ASSERT_EQ(select(0x0040), 0u);
    EXPECT_EQ(w16(kMe + 0x6C), r.want);
    EXPECT_EQ(cpu->flag_c, 0);
    expect_changes_within({{kMe + 0x6C, kMe + 0x6D}, {kMe + 0x7C, kMe + 0x7D}, {kMe + 0x40, kMe + 0x41},
                           {0x0100, 0x01FF}});
  }
}

// The 8-bit heads hand over where their one-byte immediates end.
TEST_F(SelectEdgesTest, EightBitHeadsHandOver) {
  struct Row {
    RecompFn fn;
    uint8_t control;
    uint32_t pc;
  };
  const Row rows[] = {
      {CODE_80E34E_M1X1, 0x00, 0x80E358}, {CODE_80E350_M1X1, 0x00, 0x80E358}, {CODE_80E408_M1X1, 0x00, 0x80E414},
      {CODE_80E408_M1X1, 0x80, 0x80E41F}, {CODE_80E424_M1X1, 0x00, 0x80E435}, {CODE_80E424_M1X1, 0x80, 0x80E440},
  };
  for (const Row &r : rows) {
    SetUp();
    native(1, 1);
    cpu->d = kMe;
    set16(kMe + 0x68, 0x0003);
    set8(0x00A4, r.control);
    cpu->a = 0x4410;
    bridges.clear();
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(cpu->a >> 8, 0x44);
  }
}

}  // namespace
