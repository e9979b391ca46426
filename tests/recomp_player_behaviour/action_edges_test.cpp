// The action choice of family A and the action starts of family B on the
// canary fixture: the one-step turn's wrap and its three ways, the gates and
// the choice test by turn class, `status`, facing, `slot` and the sign of
// $0078, the outcomes' actions, movement and animation records, the jump and
// restart starts by the restarting player and $0078, and the run's heading
// adjustment, records and restart data.
#include <gtest/gtest.h>

#include "tests/recomp_player_behaviour/behaviour_fixture.h"

namespace {

using behaviour_world::kPage;
using behaviour_world::World;
using namespace player_behaviour;

// World values go to work RAM and the pinned tables to cartridge ROM, so world(w) does not undo
// turn_codes, facings or angle_classes from an earlier row. A table override holds until the same
// test replaces it, which is why rows that depend on one set it again each time round.
class ActionEdgesTest : public BehaviourFixture {};

// A zero turn code leaves the way to the sign of $0078; any other code decides by itself, with bit
// 15 tested ahead of bit 10: $8400 has both set and direction 3 stays 3.
TEST_F(ActionEdgesTest, OneStepTurnWrapsAndFollowsTheTurnCode) {
  const struct {
    uint16_t direction, code, idle, want;
  } rows[] = {
      {0, 0x0000, 0x8000, 7},                          // zero code, $0078 negative: -1, 0 wraps to 7
      {7, 0x0000, 0x0000, 0},                          // zero code, $0078 positive: +1, 7 wraps to 0
      {3, 0x8400, 0x8000, 3},                          // bit 15: never turns
      {3, 0x8004, 0x0000, 3}, {3, 0x0401, 0x8000, 4},  // bit 10: +1 whatever $0078 holds
      {0, 0x0001, 0x0000, 7},                          // non-zero without bit 10: -1
  };
  for (const auto &r : rows) {
    // Direction and code are packed into one number so that a failure names its row: direction 3
    // with code $8400 prints as 230400, which is $38400.
    SCOPED_TRACE(r.direction * 0x10000 + r.code);
    World w;
    w.direction = r.direction;
    w.idle = r.idle;
    // No row wants direction 5, so a turn that also wrote its result to the heading would show.
    w.heading = 5;
    world(w);
    turn_codes(r.code);
    EXPECT_EQ(run(bank_04_A3EB_M0X0), 0u);
    EXPECT_EQ(page(kDirection), r.want);
    EXPECT_EQ(page(kDirectionBits), r.code);
    EXPECT_EQ(page(0x32), 0x0308);
    EXPECT_EQ(page(kHeading), 5) << "the one-step turn leaves the heading";
    // The pointer refers to the fixture's own list or its bridged slot, and the next run clears or
    // refills these, so it is looked up afresh in each row.
    const AnimStart *e = anim_start(0x84E60C);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->a, 0xD7DD);
    EXPECT_EQ(e->y, 0xE3B2);
  }
}

// $00A4 holds the page of the player whose phase is pending. It becomes 0 when that is the page in
// D; the other page, $0900, must survive the same call.
TEST_F(ActionEdgesTest, OneStepTurnClearsOnlyItsOwnPendingPhase) {
  for (uint16_t pending : {kPage, (uint16_t)0x0900}) {
    World w;
    w.pending = pending;
    world(w);
    EXPECT_EQ(run(bank_04_A3EB_M0X0), 0u);
    EXPECT_EQ(word(0x00A4), pending == kPage ? 0 : pending);
  }
}

// The low four bits of the code are the class. Gate A sends classes 0 and 1 on to the choice, and
// class 2 too when status bit 1 is set; gate B turns classes 0 and 2 back, the latter even with
// that bit. The choice then gives the run ($0338) only for facing 0 or 4, a non-zero slot and
// $0078 not negative; failing one of these gives $0310.
TEST_F(ActionEdgesTest, GatesAndChoiceTestPickTheAction) {
  const struct {
    const char *name;
    RecompFn entry;
    uint16_t code, status, direction, slot, idle, action;
  } rows[] = {
      {"A: class 1 to the choice, facing 4: run", bank_04_A36D_M0X0, 0x0401, 0, 4, 3, 0x0000, 0x0338},
      {"A: class 0, facing 0: run", bank_04_A36D_M0X0, 0x0000, 0, 0, 3, 0x7FFF, 0x0338},
      {"A: goalkeeper", bank_04_A36D_M0X0, 0x0401, 0, 4, 0, 0x0000, 0x0310},
      {"A: $0078 negative", bank_04_A36D_M0X0, 0x0401, 0, 4, 3, 0x8000, 0x0310},
      {"A: facing 1", bank_04_A36D_M0X0, 0x0401, 0, 1, 3, 0x0000, 0x0310},
      {"A: facing 6", bank_04_A36D_M0X0, 0x0401, 0, 6, 3, 0x0000, 0x0310},
      {"A: class 2: back", bank_04_A36D_M0X0, 0x0002, 0, 4, 3, 0x0000, 0x0328},
      {"A: class 15: back", bank_04_A36D_M0X0, 0x000F, 0, 4, 3, 0x0000, 0x0328},
      {"A: class 2 with status bit 1: choice", bank_04_A36D_M0X0, 0x0002, 2, 4, 3, 0x0000, 0x0338},
      {"B: class 0: back", bank_04_A3B5_M0X0, 0x0000, 0, 4, 3, 0x0000, 0x0328},
      {"B: class 2: back", bank_04_A3B5_M0X0, 0x0402, 2, 4, 3, 0x0000, 0x0328},
      {"B: class 3 to the choice, facing 0: run", bank_04_A3B5_M0X0, 0x0003, 0, 0, 3, 0x0000, 0x0338},
      {"B: class 15, facing 2", bank_04_A3B5_M0X0, 0x000F, 0, 2, 3, 0x0000, 0x0310},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.status = r.status;
    w.direction = r.direction;
    w.slot = r.slot;
    w.idle = r.idle;
    world(w);
    turn_codes(r.code);
    // With each entry of the facing table at 6 and the remap an identity, the heading comes out as
    // 6 whatever direction the routine looks up. The rows that go back start at facing 4, so there
    // a turn to the heading can be told from a kept facing.
    facings(6);
    no_remap();
    EXPECT_EQ(run(r.entry), 0u);
    EXPECT_EQ(page(0x32), r.action);
    EXPECT_EQ(page(kHeading), 6);
    const AnimStart *e = anim_start(r.action == 0x0338 ? 0x84E60C : 0x84E6AC);
    ASSERT_NE(e, nullptr);
    switch (r.action) {
      case 0x0338:
        EXPECT_EQ(e->a, 0xE240);
        EXPECT_EQ(e->y, 0x001C);
        EXPECT_EQ(page(kDirection), r.direction);
        break;
      case 0x0310:
        EXPECT_EQ(e->a, 0xDA07);
        EXPECT_EQ(e->y, 0x6714);
        EXPECT_EQ(page(kWork70), 2);
        break;
      default:
        EXPECT_EQ(e->a, 0xDB05);
        EXPECT_EQ(e->y, 0xEADD);
        // Whole and fraction words form one signed value: $FFFE with fraction 0 is -2.
        EXPECT_EQ(page(kVerticalVel), 0xFFFE);
        EXPECT_EQ(page(kVerticalVelFrac), 0x0000);
        EXPECT_EQ(page(kModeBits) & 3, 1) << "the first free extra sprite";
        // Gate B turns to the heading first; gate A keeps the facing.
        EXPECT_EQ(page(kDirection), r.entry == bank_04_A3B5_M0X0 ? 6 : r.direction);
        break;
    }
  }
}

TEST_F(ActionEdgesTest, CommentaryEventRunsWithTheDirectPageZero) {
  World w;
  world(w);
  turn_codes(0x000F);
  EXPECT_EQ(run(bank_04_A3AB_M0X0), 0u);
  // Interpreted (a bridged call) or native (its entry block).
  const BridgeEvent *e = event_to(0x86D656);
  // The request leaves a trace in just one of two places, depending on how it ran. The second half
  // of the test also guards the next line, which reads request_ds[0] only when there is no bridge
  // event.
  ASSERT_TRUE(e != nullptr || request_ds.size() == 1);
  EXPECT_EQ(e ? e->d : request_ds[0], 0);
  // The routine has to put the player's page back after the request, since its later writes, such
  // as the action at +$32, go through D.
  EXPECT_EQ(cpu->d, kPage);
  EXPECT_EQ(page(0x32), 0x0310);
}

TEST_F(ActionEdgesTest, StandReleasesTheExtraSprite) {
  World w;
  // The low two bits of the mode word are 2 here, and the word at $1C20 is the one freed. Bit 8 is
  // set to show that only those two bits are cleared: $0102 becomes $0100.
  w.mode_bits = 0x0102;
  world(w);
  put16(wram, 0x1C20, 0x5592);
  EXPECT_EQ(run(bank_04_A430_M0X0), 0u);
  EXPECT_EQ(page(0x32), 0x0300);
  EXPECT_EQ(word(0x1C20), 0);
  EXPECT_EQ(page(kModeBits), 0x0100);
  const AnimStart *e = anim_start(0x84E60C);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->a, 0xD7DD);
}

// The restart start $03C8 needs both conditions; a negative $0078 alone, as in the last row, still
// gives the jump $0370. Bit 15 of $11FA follows the restarting player only, so it is also set when
// he jumps.
TEST_F(ActionEdgesTest, JumpOrRestartStartByTheRestartingPlayerAndTheSignOf0078) {
  const struct {
    bool restarting;
    uint16_t idle, action;
    bool ball_held;
  } rows[] = {
      {true, 0x8000, 0x03C8, true},
      {true, 0x7FFF, 0x0370, true},
      {true, 0x0000, 0x0370, true},
      {false, 0x8000, 0x0370, false},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.idle + (r.restarting ? 0x10000 : 0));
    World w;
    w.idle = r.idle;
    w.restart_player = r.restarting ? kPage : 0x0900;
    w.mode_bits = 0x0100;
    world(w);
    // The site hook in run() applies this answer where the restart start resumes after the turn
    // step. Carry clear means that A, here 3, is taken as the new heading.
    turn_answer = [](CpuState *c) {
      c->flag_c = 0;
      c->a = 3;
    };
    EXPECT_EQ(run(bank_04_A736_M0X0), 0u);
    EXPECT_EQ(page(0x32), r.action);
    EXPECT_EQ((word(0x11FA) & 0x8000) != 0, r.ball_held);
    EXPECT_EQ(page(kModeBits) & 0x0100, 0x0100);
    if (r.action == 0x0370) {
      // Together the two words are -3 + 0.5, an upward or downward step of 2.5 with negative sign.
      EXPECT_EQ(page(kVerticalVelFrac), 0x8000);
      EXPECT_EQ(page(kVerticalVel), 0xFFFD);
      const AnimStart *e = anim_start(0x84E600);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->a, 0xDF49);
      EXPECT_EQ(e->y, 0xDF4D);
    } else {
      EXPECT_EQ(page(kHeading), 3) << "turned by the adjustment";
      const AnimStart *e = anim_start(0x84E60C);
      ASSERT_NE(e, nullptr);
      // The turn codes are not pinned in this test, so the record itself is left open and only its
      // presence in both registers is checked.
      EXPECT_EQ(e->a, e->y);
    }
  }
}

TEST_F(ActionEdgesTest, RestartStartKeepsTheFacingOnCarrySetAndPicksTheBallOffsets) {
  const struct {
    uint16_t code, offsets, record;
  } rows[] = {{0x0400, kBallOffsetsA, 0xD16E}, {0x0003, kBallOffsetsB, 0xD1C5}};
  for (const auto &r : rows) {
    World w;
    w.idle = 0x8000;
    w.restart_player = kPage;
    w.direction = 5;
    world(w);
    turn_codes(r.code);
    // Carry set tells the caller to ignore A. $77 lies outside the headings 0 to 7, so it could
    // not pass for the kept facing 5.
    turn_answer = [](CpuState *c) {
      c->flag_c = 1;
      c->a = 0x77;
    };
    EXPECT_EQ(run(bank_04_A736_M0X0), 0u);
    EXPECT_EQ(page(kHeading), 5);
    EXPECT_EQ(page(kWork76), r.offsets);
    const AnimStart *e = anim_start(0x84E60C);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->a, r.record);
  }
}

// Classes 0 to 2 step the table facing F by two, class 3 by one, and class 4 takes the player's
// own direction instead (5, not F 2). Angle $40 steps up; $00 and $C0 step down, so $C0 gives 3 -
// 2 = 1 although it shares the record of $40. Results wrap in three bits: 7 + 1 gives 0 and 1 - 2
// gives 7.
TEST_F(ActionEdgesTest, RunHeadingAdjustsByTheTurnClassAndTheAngleClass) {
  const struct {
    const char *name;
    uint16_t code;
    uint8_t angle, facing;
    uint16_t direction, heading, record;
  } rows[] = {
      {"class 3, angle $40, F 7: up one to 0", 0x0003, 0x40, 7, 5, 0, 0xDE20},
      {"class 0, angle 0, F 1: down two to 7", 0x0000, 0x00, 1, 3, 7, 0xDE30},
      {"class 4: the facing stays", 0x0004, 0x40, 2, 5, 5, 0xDE20},
      {"class 1, angle $C0: down, record by bit 6", 0x0001, 0xC0, 3, 0, 1, 0xDE20},
      {"class 2, angle $40, F 6: up two to 0", 0x0402, 0x40, 6, 1, 0, 0xDE20},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.direction = r.direction;
    world(w);
    turn_codes(r.code);
    angle_classes(r.angle);
    facings(r.facing);
    EXPECT_EQ(run(bank_04_A7C3_M0X0), 0u);
    EXPECT_EQ(page(kHeading), r.heading);
    EXPECT_EQ(page(kWork7A), r.angle);
    EXPECT_EQ(page(kHeight), 0);
    EXPECT_EQ(page(kWork70), 4);
    EXPECT_EQ(page(0x32), 0x0380);
    const AnimStart *e = anim_start(0x84E600);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->a, 0xDE18);
    EXPECT_EQ(e->y, r.record);
  }
}

TEST_F(ActionEdgesTest, RunOfTheRestartingPlayerKeepsItsTurnData) {
  // d = (heading - facing) AND 7 picks the sign word of DB:$9629: 0 gives
  // a clear bit 15 (+1), 6 a set one (-1).
  const struct {
    uint8_t facing;
    uint16_t code, direction, heading, turn;
  } rows[] = {{4, 0x0004, 4, 4, 0x0001}, {7, 0x0003, 2, 0, 0xFFFF}};
  // In the second row class 3 with angle $40 lifts F 7 to heading 0, and (0 - 2) AND 7 is 6, hence
  // $FFFF. In the first, class 4 keeps heading 4 equal to the direction, so the difference is 0.
  for (const auto &r : rows) {
    World w;
    w.direction = r.direction;
    w.restart_player = kPage;
    world(w);
    turn_codes(r.code);
    angle_classes(0x40);
    facings(r.facing);
    EXPECT_EQ(run(bank_04_A7C3_M0X0), 0u);
    EXPECT_EQ(page(kHeading), r.heading);
    EXPECT_EQ(page(kWork76), r.direction * 4) << "the other object's page is overwritten";
    EXPECT_EQ(page(kWork78), r.turn);
    EXPECT_EQ(page(0x32), 0x0378);
  }
}

// The rows cover the four combinations: $00A4 is cleared only when it names this player and the
// hold word is 0. The tables stay as the fixture set them, because the heading plays no part in
// what is checked.
TEST_F(ActionEdgesTest, RunClearsThePendingPhaseOnlyForItsPlayerWhilePlayRuns) {
  const struct {
    uint16_t pending, hold, want;
  } rows[] = {{kPage, 0, 0}, {kPage, 1, kPage}, {0x0900, 0, 0x0900}, {0x0900, 1, 0x0900}};
  for (const auto &r : rows) {
    World w;
    w.pending = r.pending;
    w.play_hold = r.hold;
    world(w);
    EXPECT_EQ(run(bank_04_A7C3_M0X0), 0u);
    EXPECT_EQ(word(0x00A4), r.want);
  }
}

}  // namespace
