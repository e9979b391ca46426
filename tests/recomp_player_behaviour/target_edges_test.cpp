// The predicted ball point, the reference-point facing, the target position
// (with the hook sites' registers taken by the stores), the opponent-ahead
// test, the run heading, the short handlers, the one-shot continuation and
// the interpreted updates on the canary fixture.
#include <gtest/gtest.h>

#include "port/bridge/gameplay.h"
#include "tests/recomp_player_behaviour/behaviour_fixture.h"

namespace {

using behaviour_world::kPage;
using behaviour_world::World;
using namespace player_behaviour;

// Each test lays out a World, runs one native routine on it and reads back the player's page, the
// registers and the recorded bridge events. The expected values are worked out by hand, so these
// tests hold without an interpreted run beside them.
class TargetEdgesTest : public BehaviourFixture {
 protected:
  // The site hook is set through a global call, so it is taken off here even when a test ends
  // early on a failed ASSERT; otherwise the next test would run with it.
  void TearDown() override {
    recomp_set_site_hook(nullptr);
    BehaviourFixture::TearDown();
  }
};

TEST_F(TargetEdgesTest, BallAimStoresTheViewFormWithWrapAndBoxEight) {
  World w;
  // With no velocity a frame count of any size adds nothing, so both leads below must give the
  // same point. The y sum wraps, $FFF0 + $0020 = $0010, while the stored x is $10 below its sum:
  // $0500 + $0100 - $0010 = $05F0.
  w.ball_vx = w.ball_vy = 0;  // the predicted point is the ball's
  w.ball_x = 0x0500;
  w.ball_y = 0xFFF0;
  w.view_ox = 0x0100;
  w.view_oy = 0x0020;
  // Both bytes start out different from the expected $0008, which shows that the whole word is
  // written and not just its low half.
  w.box_select = 0xC0FF;
  for (uint16_t lead : {0x0010, 0x0040}) {  // the second lead passes the count: n wraps
    w.work_76 = lead;
    world(w);
    EXPECT_EQ(run(bank_04_9C7F_M0X0), 0u);
    EXPECT_EQ(page(kTargetY), 0x0010);
    EXPECT_EQ(page(kTargetX), 0x05F0);
    EXPECT_EQ(page(kBoxSelect), 0x0008);
  }
}

// Bits $2000 and $4000 of `flags` skip the side test: the old heading
// decides the turn.
TEST_F(TargetEdgesTest, EndFacingWithTheOldHeadingByTurnWordAndActive) {
  // The last three columns are the state afterwards. A turn gives the direction the old heading 5
  // and clears the direction bits; without one the direction stays 2 and the turn code is stored
  // as it was read. Bit $0010 is added to `flags` in every row.
  const struct {
    const char *name;
    uint16_t flags, active, code;
    uint16_t direction, bits, flags_after;
  } rows[] = {
      {"bit $2000: $0800 kept, turned", 0x2800, 1, 0x0000, 5, 0, 0x2810},
      {"bit $4000: turned", 0x4000, 1, 0x0003, 5, 0, 0x4010},
      {"bit 15: no turn", 0x2000, 1, 0x8003, 2, 0x8003, 0x2010},
      {"active 2: no turn", 0x4000, 2, 0x0003, 2, 0x0003, 0x4010},
      {"active 0: no turn", 0x4000, 0, 0x0003, 2, 0x0003, 0x4010},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.flags = r.flags;
    w.active = r.active;
    w.heading = 5;
    w.direction = 2;
    world(w);
    // A nonzero word first, so that the zero expected below can only come from the routine's own
    // store.
    set_page(kWork82, 0x1234);
    // The facing difference is (5 - 2) AND 7 = 3, for which the shared table holds $0403; the
    // row's own code takes its place here, so one pair of facings serves every row.
    turn_codes(r.code);
    EXPECT_EQ(run(bank_04_C820_M0X0), 0u);
    EXPECT_EQ(page(kHeading), 5);
    EXPECT_EQ(page(kDirection), r.direction);
    EXPECT_EQ(page(kDirectionBits), r.bits);
    EXPECT_EQ(page(kFlags), r.flags_after);
    EXPECT_EQ(page(kWork82), 0);
    // No bridge event means that the routine finished natively and never went out to the side
    // test.
    EXPECT_TRUE(bridges.empty());
  }
}

// The side test $80:E770 ends in RTS although $84:C82E reaches it by JSL:
// its return stays in bank $80 and lands at $80:C832, with the JSL's bank
// byte still on the stack.
TEST_F(TargetEdgesTest, EndFacingSideTestReturnsIntoBankEighty) {
  // The default `flags` of 0 leaves $2000 and $4000 clear, so the side test is taken. The
  // four-byte JSL at $C82E pushes $C831 under bank $84; RTS pulls that word alone and adds one,
  // which gives $C832.
  World w;
  world(w);
  EXPECT_EQ(run(bank_04_C820_M0X0), 0u);
  const BridgeEvent *e = event_to(0x80C832);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, 'x');
  EXPECT_EQ(page(kWork82), 0);
}

// A goes to the box selector, X and Y to the target. With bit 0 of `flags` set the point is
// measured from the far ends: $1000 - $0100 = $0F00 and $0800 - $0050 = $07B0, and the point as
// given is kept in the aim words.
TEST_F(TargetEdgesTest, TargetStoreMirrorsForTheSideAtTheLength) {
  for (uint16_t flags : {0x0000, 0x0001}) {
    World w;
    w.flags = flags;
    world(w);
    cpu->a = 0x0042;
    cpu->x = 0x0100;
    cpu->y = 0x0050;
    EXPECT_EQ(run(bank_04_C631_M0X0), 0u);
    EXPECT_EQ(page(kBoxSelect), 0x0042);
    if (flags) {
      EXPECT_EQ(page(kAimX), 0x0100);
      EXPECT_EQ(page(kAimY), 0x0050);
      EXPECT_EQ(page(kTargetX), w.length - 0x0100);
      EXPECT_EQ(page(kTargetY), w.width - 0x0050);
      EXPECT_EQ(cpu->a, w.width - 0x0050);
    } else {
      // On the side that is not mirrored the aim words must stay untouched, since no unmirrored
      // copy is needed there.
      EXPECT_TRUE(unchanged(kPage + kAimX, kPage + kAimY + 1));
      EXPECT_EQ(page(kTargetX), 0x0100);
      EXPECT_EQ(page(kTargetY), 0x0050);
      EXPECT_EQ(cpu->a, 0x0000);  // `flags` >> 1
    }
    // X and Y come back as they went in on both sides, although A is used up by the stores.
    EXPECT_EQ(cpu->x, 0x0100);
    EXPECT_EQ(cpu->y, 0x0050);
  }
}

// The band around the goal centre is half open: with H = $0400 it runs from $0380 to $047F, and
// the rows sit on both edges and one step outside each. Away from the goal, x is the line plus
// $0100, so $0100 gives $0200, and $0F00 gives $1000, past the end line at $0F00.
TEST_F(TargetEdgesTest, TargetChoiceByTheSelectionTheBandAndTheLine) {
  const World base;
  const uint16_t L = base.length, W = base.width, H = base.half_width;
  const struct {
    const char *name;
    uint16_t team_number, control, view_y, line_far, ref_y, flags;
    uint16_t tx, ty;
  } rows[] = {
      {"zero selection: goal centre", 0x0200, 0x4000, 0x0100, 0x0100, 0, 0, L, H},
      {"zero selection, mirrored", 0x0200, 0x4000, 0x0100, 0x0100, 0, 1, 0, (uint16_t)(W - H)},
      {"band low edge: goal", 0, 0, (uint16_t)(H - 0x80), 0x0100, 0, 0, L, H},
      {"band high edge: goal", 0, 0, (uint16_t)(H + 0x7F), 0x0100, 0, 0, L, H},
      {"below the band: touchline 0", 0, 0, (uint16_t)(H - 0x81), 0x0100, 0x8000, 0, 0x0200, 0},
      {"above the band: far touchline", 0, 0, (uint16_t)(H + 0x80), 0x0100, 0x0000, 0, 0x0200, W},
      {"line past $12B4, mirrored: own view y", 0, 0x4000, 0x0123, 0x0F00, 0, 1, (uint16_t)(L - 0x1000), 0x0123},
      {"line past $12B4: own view y", 0, 0x4000, 0x0123, 0x0F00, 0, 0, 0x1000, 0x0123},
  };
  // In the mirrored row past the line the player's own view y is expected back as $0123, not as
  // $0800 - $0123 = $06DD: a y taken from the view must survive the store's mirroring, whereas the
  // goal and the line's x are turned round.
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.team_number = r.team_number;
    w.control = r.control;
    w.view_y = r.view_y;
    w.line_far_own = r.line_far;
    w.ref_y = r.ref_y;
    w.flags = r.flags;
    world(w);
    EXPECT_EQ(run(bank_04_C5CE_M0X0), 0u);
    EXPECT_EQ(page(kTargetX), r.tx);
    EXPECT_EQ(page(kTargetY), r.ty);
    EXPECT_EQ(page(kBoxSelect), 0x1234) << "the choice leaves the box selector";
  }
}

// The hook sites $84:C638 / $84:C63D: the stores take X and Y as the
// site's hook leaves them; from the run heading the word at S + 1 is the
// return address $BC40 of the call at $84:BC3E.
TEST_F(TargetEdgesTest, HookSitesGiveTheStoresTheirRegisters) {
  // The hook is a lambda without captures, so what it sees has to go into statics. They are
  // cleared on each pass, or the values of the first side could satisfy the checks of the second.
  static uint32_t seen_site;
  static uint16_t seen_return;
  for (uint16_t flags : {0x0000, 0x0001}) {
    SCOPED_TRACE(flags);
    World w;
    w.flags = flags;
    w.line = 0x0000;  // not past the line: the target choice
    w.ahead_on = 0;
    world(w);
    seen_site = 0;
    seen_return = 0;
    recomp_set_site_hook([](CpuState *c, uint32_t site) {
      if (site != 0x04C638 && site != 0x04C63D) return;
      seen_site = site;
      // S points at the next free byte, so the last word pushed starts at S + 1. The JSR at $BC3E
      // is three bytes long and pushes the address of its last one, $BC40.
      seen_return = bus_read16(c, 0, (uint16_t)(c->s + 1));
      c->x = 0x0111;
      c->y = 0x0222;
    });
    EXPECT_EQ(run(bank_04_BC2D_M0X0, 0, 0, false), 0u);
    EXPECT_EQ(seen_site, flags ? 0x04C63Du : 0x04C638u);
    EXPECT_EQ(seen_return, 0xBC40);
    // The hook's registers are taken before the mirroring, so side 1 stores $1000 - $0111 = $0EEF
    // and $0800 - $0222 = $05DE.
    EXPECT_EQ(page(kTargetX), flags ? w.length - 0x0111 : 0x0111);
    EXPECT_EQ(page(kTargetY), flags ? w.width - 0x0222 : 0x0222);
  }
}

// With the outfield option on, the game bridge's change at the hook site
// moves the target the run heading chooses; the stores write the moved one.
TEST_F(TargetEdgesTest, OutfieldChangeAtTheHookSiteMovesTheStoredTarget) {
  for (uint16_t flags : {0x0000, 0x0001}) {
    SCOPED_TRACE(flags);
    World w;
    w.flags = flags;
    w.ahead_on = 0;
    // The half width is a word of its own and has to follow the width: left at $0400 it would put
    // the goal centre on the far touchline of this narrower pitch.
    w.width = 0x0400;
    w.half_width = 0x0200;
    world(w);
    // The first run has neither the hook nor the formation and gives the game's own target to
    // compare with. The world is then laid out afresh, because this run has already written to it.
    EXPECT_EQ(run(bank_04_BC2D_M0X0), 0u);
    const uint16_t game_x = page(kTargetX), game_y = page(kTargetY);
    w.formation = true;
    world(w);
    GameplaySettings on = {0, 0, 1, 0};
    gameplay_settings_store(&on);
    // The counters outlast a run, so they are reset here for the count of one below to belong to
    // this run alone.
    gameplay_reset_for_tests();
    recomp_set_site_hook([](CpuState *c, uint32_t site) { GameplayKeeper(c, site, 1); });
    EXPECT_EQ(run(bank_04_BC2D_M0X0, 0, 0, false), 0u);
    // Hook and settings are both global. They go back to off inside the loop because the next pass
    // begins with a run that must be free of the change.
    recomp_set_site_hook(nullptr);
    GameplaySettings off = {};
    gameplay_settings_store(&off);
    EXPECT_EQ(gameplay_counters()->player_changes, 1u);
    EXPECT_TRUE(page(kTargetX) != game_x || page(kTargetY) != game_y);
  }
}

TEST_F(TargetEdgesTest, OpponentTestOffReadsNothingAndKeepsXAndTheCarry) {
  World w;
  w.ahead_on = 0;
  world(w);
  // The registers are set by hand because X and the carry need known values before the call. The
  // snapshot follows them and the world, so that any write outside the stack zone shows up as a
  // change.
  native(0, 0);
  cpu->x = 0x2222;
  cpu->flag_c = 1;
  cpu->pb = 0x84;
  cpu->d = kPage;
  snapshot();
  EXPECT_EQ(call_near(bank_04_C67D_M0X0), 0u);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->y, behaviour_world::kTeam1);
  EXPECT_EQ(cpu->x, 0x2222);
  EXPECT_EQ(cpu->flag_c, 1);
  expect_changes_within({stack_zone});
}

// The first page word is used unless it is zero, then the second. The line word comes from the
// other team's record, and $01C0 is the first value that selects the far table. Heading 5 there
// gives $FFF0 - $50 = $FFA0 and 4 * 5 = $14.
TEST_F(TargetEdgesTest, OpponentTestPicksThePageAndTheOffsetTable) {
  const struct {
    const char *name;
    uint16_t opp_a, line_far_other, heading;
    uint16_t page_want, table, offset_x, offset_y;
  } rows[] = {
      // The tables of behaviour_world.h: near (16h, 8h), far ($FFF0 - 16h, 4h).
      {"+$EC, $01BF: near table", 0x1300, 0x01BF, 3, 0x1300, kAheadOffsetsNear, 0x0030, 0x0018},
      {"+$EC zero: +$C0", 0x0000, 0x01BF, 3, 0x1400, kAheadOffsetsNear, 0x0030, 0x0018},
      {"$01C0: far table", 0x1300, 0x01C0, 5, 0x1300, kAheadOffsetsFar, 0xFFA0, 0x0014},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.opp_a = r.opp_a;
    w.line_far_other = r.line_far_other;
    w.heading = r.heading;
    world(w);
    EXPECT_EQ(run(bank_04_C67D_M0X0), 0u);
    EXPECT_EQ(page(kOpponentPage), r.page_want);
    EXPECT_EQ(cpu->x, r.page_want);
    // The routine leaves the address of the chosen table in the aim x word, which makes the choice
    // visible apart from the offsets read through it.
    EXPECT_EQ(page(kAimX), r.table);
    EXPECT_EQ(page(kBoxOffsetX), r.offset_x);
    EXPECT_EQ(page(kBoxOffsetY), r.offset_y);
  }
}

// A record is two words, so heading 3 lies 3 * 4 = $0C bytes into the table: $D007 + $0C = $D013.
// Y is left at the record and A holds its second word.
TEST_F(TargetEdgesTest, OffsetPairOfHeadingThreeComesFromD013) {
  World w;
  world(w);
  rom_word(0x81D013, 0x4321);
  rom_word(0x81D015, 0x8765);
  native(0, 0);
  cpu->a = 3;
  cpu->y = kAheadOffsetsNear;
  cpu->pb = 0x84;
  cpu->d = kPage;
  EXPECT_EQ(call_near(bank_04_E94E_M0X0), 0u);
  EXPECT_EQ(page(kBoxOffsetX), 0x4321);
  EXPECT_EQ(page(kBoxOffsetY), 0x8765);
  EXPECT_EQ(cpu->y, 0xD013);
  EXPECT_EQ(cpu->a, 0x8765);
}

// The sums wrap within the eight facings: (6 + 5) AND 7 = 3 and (2 + 7) AND 7 = 1. In the last row
// the deviation is 0 and the half turn alone gives 6 XOR 4 = 2.
TEST_F(TargetEdgesTest, RunHeadingDeviatesModuloEightAndTurnsAwayFromTheOwnGoalLine) {
  const struct {
    const char *name;
    uint16_t idle, view_x, ahead_on;
    uint8_t deviation, facing, back;
    uint16_t want;
  } rows[] = {
      {"heading 6, deviation 5: 3", 0x0004, 0x0500, 0, 5, 6, 0x00, 3},
      {"heading 2, deviation 7: 1", 0x0009, 0x0500, 0, 7, 2, 0x00, 1},
      {"near the own goal line, pointing back: XOR 4", 0x0004, 0x0040, 0, 0, 6, 0x80, 2},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.idle = r.idle;
    w.view_x = r.view_x;
    w.ahead_on = r.ahead_on;
    world(w);
    facings(r.facing);
    // The whole deviation table gets one value, so the entry that $0078 picks does not matter. The
    // correction bytes are levelled in the same way, leaving bit 7 of the row's `back` to decide
    // about the half turn.
    rom_put(0x81C961, std::vector<uint8_t>(0x12, r.deviation));
    rom_put(0x819B33, std::vector<uint8_t>(0x10, 0));
    rom_put(0x819B22, std::vector<uint8_t>(0x10, r.back));
    EXPECT_EQ(run(bank_04_BC2D_M0X0), 0u);
    EXPECT_EQ(page(kHeading), r.facing) << "the heading keeps the undeviated facing";
    EXPECT_EQ(cpu->a, r.want);
  }
}

TEST_F(TargetEdgesTest, RunHeadingPastTheLineTargetsTheCornerWithAAsTheSelector) {
  for (uint16_t flags : {0x0000, 0x0001}) {
    World w;
    w.flags = flags;
    // The world places the line at $0500 - $0090 = $0470, or at $0590 for the mirrored side, so
    // the line check answers $0090 in both. The corner is the full length and width, and mirroring
    // takes each to 0.
    w.line = 0x0001;  // $90 past the line
    world(w);
    EXPECT_EQ(run(bank_04_BC2D_M0X0), 0u);
    EXPECT_EQ(page(kBoxSelect), 0x0090);
    EXPECT_EQ(page(kTargetX), flags ? 0 : w.length);
    EXPECT_EQ(page(kTargetY), flags ? 0 : w.width);
  }
}

TEST_F(TargetEdgesTest, SideBitsReturnEarlyOrHandOverWithTheHalvesSwapped) {
  const struct {
    const char *name;
    uint8_t side_byte, side_bits;
    uint16_t slot;
    bool hands_over;
  } rows[] = {
      {"byte +$9D bit 7", 0x80, 0x81, 3, false},
      {"team byte bit 7 clear", 0x00, 0x7F, 3, false},
      {"goalkeeper", 0x00, 0x81, 0, false},
      {"hand-over", 0x00, 0x81, 3, true},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.side_byte = r.side_byte;
    w.side_bits = r.side_bits;
    w.slot = r.slot;
    for (uint16_t team : {behaviour_world::kTeam1, behaviour_world::kTeam2}) {
      w.team = team;  // the low byte is 0 for either side: $00CF is read
      world(w);
      native(1, 1);
      // The two halves differ so that the swap can be seen: $5A AND 3 = 2 ends up in the low half
      // of the A handed over, below the $81 read from the team byte.
      cpu->a = 0x5AC3;
      cpu->pb = 0x84;
      cpu->d = kPage;
      // The events of the pass before are dropped, or an old hand-over would be found in a row
      // that returns early.
      bridges.clear();
      EXPECT_EQ(call_near(bank_04_E043_M1X1), 0u);
      const BridgeEvent *e = event_to(0x84E055);
      ASSERT_EQ(e != nullptr, r.hands_over);
      if (e) {
        EXPECT_EQ(e->a, 0x8102);  // the byte read above, the entry's high half AND 3 below
        EXPECT_EQ(e->xr, 3);
        EXPECT_EQ(e->y, 0);
      }
    }
  }
}

TEST_F(TargetEdgesTest, TeamBitsHandOverAfterTheSideBitsWhateverTheyDo) {
  World w;
  // Bit 7 of this byte makes the side bits return early, which the last check confirms by finding
  // no hand-over at $E055; the team bits must reach theirs all the same.
  w.side_byte = 0x80;
  w.active_high = 0x0700;
  world(w);
  EXPECT_EQ(run(bank_04_CBE9_M1X1, 1, 1), 0u);
  const BridgeEvent *e = event_to(0x84CBF2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->a & 0xFF, 0x03);
  EXPECT_EQ(e->y, 0x00);
  EXPECT_EQ(event_to(0x84E055), nullptr);
}

// The doubling is done in eight bits: $81 becomes $02 with the carry set, so it picks the same
// entry as $01. X is the byte offset from $D1EE, which makes 2 the word at $D1F0 and 4 the one at
// $D1F2.
TEST_F(TargetEdgesTest, CaseDispatchDoublesTheCaseAndKeepsBitSevenInTheCarry) {
  const struct {
    uint16_t play_end;
    uint32_t target;
    uint16_t x;
    int carry;
  } rows[] = {{0x01, 0x84EA00, 2, 0}, {0x81, 0x84EA00, 2, 1}, {0x02, 0x84FE60, 4, 0}};
  for (const auto &r : rows) {
    World w;
    w.play_end = r.play_end;
    world(w);
    native(1, 1);
    cpu->pb = 0x84;
    cpu->d = kPage;
    bridges.clear();
    EXPECT_EQ(call_long(CODE_84CB59_M1X1), 0u);
    const BridgeEvent *e = event_to(r.target);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->xr, r.x);
    EXPECT_EQ(e->p & 1, r.carry);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(TargetEdgesTest, CaseZeroAndTheInterpretedUpdatesRunTheirOwnBytes) {
  World w;
  // Doubled in eight bits, $80 leaves offset 0, and the word found there is the jump's own operand
  // $D1EE. The jump therefore lands on its operand, and those bytes run as code.
  w.play_end = 0x80;
  world(w);
  rom_put(0x84D1EE, {0xEE, 0xD1});  // the jump's operand, entry 0
  native(1, 1);
  cpu->pb = 0x84;
  cpu->d = kPage;
  EXPECT_EQ(call_long(CODE_84CB59_M1X1), 0u);
  const BridgeEvent *e = event_to(0x84D1EE);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, 's');
  // These native entries each hand over once to the cartridge code at their own address, and the
  // stack must be level again when they come back.
  const struct {
    RecompFn fn;
    uint32_t at;
  } stubs[] = {{bank_04_BC6F_M0X0, 0x84BC6F},
               {bank_04_BC91_M0X0, 0x84BC91},
               {bank_04_C197_M0X0, 0x84C197},
               {bank_04_C85D_M0X0, 0x84C85D}};
  for (const auto &s : stubs) {
    SCOPED_TRACE(s.at);
    EXPECT_EQ(run(s.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 's');
    EXPECT_EQ(bridges[0].target & 0xFFFFFF, s.at);
    EXPECT_EQ(bridges[0].size, 2);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// A continuation is dropped only when both conditions hold: play is stopped and this page is the
// restarting player's. The stored address is cleared in every row, the dropped one included, so it
// cannot run on a later call.
TEST_F(TargetEdgesTest, ContinuationRunsOnceUnlessDroppedForTheRestartingPlayer) {
  const struct {
    const char *name;
    uint16_t resume, hold, restart_player;
    bool continues;
  } rows[] = {
      {"none", 0x0000, 0, 0x0900, false},
      {"another player: runs", 0xC000, 0, 0x0900, true},
      {"the restarting player while play is stopped: dropped", 0xC000, 0, kPage, false},
      {"play goes on: runs for the restarting player", 0xC000, 1, kPage, true},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.resume = r.resume;
    w.play_hold = r.hold;
    w.restart_player = r.restart_player;
    world(w);
    run(bank_04_B9D7_M0X0);
    EXPECT_EQ(page(kResumeAddress), 0);
    const BridgeEvent *e = event_to(0x84C000);
    EXPECT_EQ(e != nullptr, r.continues);
    if (e) {
      EXPECT_EQ(e->kind, 'x');
      EXPECT_EQ(cpu->x, 0x9002) << "the caller's return address, taken off";
    }
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace
