// The edge cases of the ball-line check and the offside-line search on the
// canary-WRAM fixture.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_line_and_screens/ball_lines.h"
#include "tests/recomp_ball_lines/ball_lines_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace ball_lines_cart;

constexpr uint16_t kFirst1 = 0x1100;  // team 1's pages $1000-$1A00
constexpr uint16_t kPlayer1 = 0x1300;
constexpr uint16_t kFirst2 = 0x0600;  // team 2's pages $0500-$0F00
constexpr uint16_t kPlayer2 = 0x0800;

class BallLinesEdges : public GameFixture {
 protected:
  // Both teams with their players on the pitch of the cartridge header, the
  // check's words set to a frame of team 1 with its player tracking.
  void world() {
    pitch(wram.data());
    team(wram.data(), kTeam1, false, false, kFirst1);
    team(wram.data(), kTeam2, true, false, kFirst2);
    const uint16_t xs[11] = {0x0080, 0x0300, 0x0240, 0x0400, 0x0240, 0x0600, 0x0700, 0x0520, 0x0380, 0x0900, 0x0200};
    players(wram.data(), kFirst1, 0x07FF, xs);
    players(wram.data(), kFirst2, 0x07FF, xs);
    set16(0x0076, 0x0001);
    set16(0x0078, 0x3456);
    set16(0x00E8, 0);
    set16(0x00C2, 0);
    set16(0x00A4, 0);
    set16(0x00A6, kPlayer1);
    set16(kPlayer1 + 0x9A, kTeam1);
    set16(kPlayer1 + 0x6E, 0);
    set16(kPlayer2 + 0x9A, kTeam2);
    set16(kPlayer2 + 0x6E, 0);
    set16(0x11F9, 0x0000);
    set16(0x11FE, 0x0500);
    set16(0x042A, 0x0300);
    set16(0x042C, kCentreY);
    set16(0x1BAC, 0);
    set8(kTeam1 + 0x76, 1);
    set8(kTeam2 + 0x76, 1);
  }
  uint32_t check() {
    native(0, 0);
    return call_long(CODE_A4A2C0_M0X0);
  }
};

// Odd frames work on team 1 and leave $12D6 alone; even frames work on
// team 2 and recompute it first; either way D stays on the team page.
TEST_F(BallLinesEdges, FrameParityChoosesTheTeam) {
  struct Row {
    uint16_t frames, d;
    bool ref_y;
  } rows[] = {{0x0001, kTeam1, false}, {0x0003, kTeam1, false}, {0x0002, kTeam2, true}, {0x0100, kTeam2, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frames);
    world();
    set16(0x0076, r.frames);
    set16(0x12D6, 0x5A5A);
    set16(0x042C, 0x0100);  // below the outer line: $12D6 = centre - $40
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(cpu->d, r.d);
    EXPECT_EQ(w16(0x12D6), r.ref_y ? (uint16_t)(kCentreY - 0x40) : 0x5A5A);
  }
}

// The search runs on counter values 2-7 of every eight while the match
// type is below 4, and never for the special types.
TEST_F(BallLinesEdges, SearchGateByFrameAndMatchType) {
  for (uint16_t type : {0, 3, 4, 5}) {
    for (uint16_t frame = 0; frame < 16; frame++) {
      SCOPED_TRACE(testing::Message() << "type " << type << " frame " << frame);
      world();
      set16(0x00E8, type);
      set16(0x0076, frame);
      const uint16_t page = (frame & 1) ? kTeam1 : kTeam2;
      set16(page + 0xC4, 0x5A5A);
      set16(page + 0x44, 0x5A5A);
      EXPECT_EQ(check(), 0u);
      const bool searched = type < 4 && (frame & 6) != 0;
      EXPECT_EQ(w16(page + 0x44), searched ? 0 : 0x5A5A);
      EXPECT_EQ(w16(page + 0xC4) != 0x5A5A, searched);
    }
  }
}

// The reference y by the ball's y on a pitch with centre $0300 and width
// $0600 (rows 1-5), and on a narrow pitch of width $0200 where the lower
// band's value is no longer below the width and the upper band's is not
// below it either.
TEST_F(BallLinesEdges, ReferenceYBands) {
  struct Row {
    const char *name;
    uint16_t width, y, expect;  // 0x5A5A: not stored
  } rows[] = {
      {"far below", kWidth, 0x0000, kCentreY - 0x40},
      {"at $12C8", kWidth, kCentreY - 0xC0, kCentreY - 0x40},
      {"lower band", kWidth, kCentreY - 0xA0, kCentreY - 0x20},
      {"just under $12C6", kWidth, kCentreY - 0x81, kCentreY - 0x01},
      {"at $12C6", kWidth, kCentreY - 0x80, kCentreY},
      {"central", kWidth, kCentreY + 0x7F, kCentreY},
      {"at $12CA", kWidth, kCentreY + 0x80, 0x5A5A},
      {"upper band", kWidth, kCentreY + 0xBF, 0x5A5A},
      {"at $12CC", kWidth, kCentreY + 0xC0, kCentreY + 0x40},
      {"far above", kWidth, 0x0700, kCentreY + 0x40},
      {"narrow: lower band", 0x0200, kCentreY - 0xA0, 0x5A5A},
      {"narrow: upper band", 0x0200, kCentreY + 0xA0, kCentreY + 0x20},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world();
    set16(0x12A4, r.width);
    set16(0x042C, r.y);
    set16(0x12D6, 0x5A5A);
    snapshot();
    native(0, 0);
    EXPECT_EQ(call_near(bank_24_A3D6_M0X0), 0u);
    EXPECT_EQ(w16(0x12D6), r.expect);
    expect_changes_within({{0x12D6, 0x12D7}});
  }
}

// The line word follows the ball's x on the side the player's flag names:
// within $200 behind the ball, unchanged while it already is.
TEST_F(BallLinesEdges, LineTracksTheBall) {
  struct Row {
    uint16_t side, ball, line;
    bool stored;
  } rows[] = {
      {0, 0x0300, 0x0500, false}, {0, 0x02FF, 0x04FF, true}, {0, 0x0501, 0x0501, true}, {0, 0x0500, 0x0500, true},
      {1, 0x06FF, 0x0500, false}, {1, 0x0700, 0x0500, true}, {1, 0x0701, 0x0501, true}, {1, 0x0500, 0x0500, true},
      {1, 0x0480, 0x0480, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "side " << r.side << " ball " << r.ball);
    world();
    set16(kPlayer1 + 0x6E, r.side);
    set16(0x042A, r.ball);
    set16(kTeam1 + 0xE8, 0x5A5A);
    set16(kTeam1 + 0xF4, 0x1111);
    set16(kTeam1 + 0xF6, 0x0007);
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(w16(0x11FE), r.line);
    EXPECT_EQ(w16(kTeam1 + 0xE8), r.stored ? r.line : 0x5A5A);  // team 1 defends x = 0
    EXPECT_EQ(w16(kTeam1 + 0xF6), 0x0008);
    EXPECT_EQ(w16(kTeam1 + 0xF4), 0x1111);
    EXPECT_NE(w8(kTeam1 + 0xA4) & 0x80, 0);
  }
}

// Who holds the ball: another team's player clears this team's flag and its
// words; no player with a phase pending leaves the team's words alone; the
// clock standing resets the line by the team's direction.
TEST_F(BallLinesEdges, HolderCases) {
  {
    SCOPED_TRACE("the other team's player");
    world();
    set16(0x00A6, kPlayer2);
    set8(kTeam1 + 0xA4, 0xFF);
    set16(0x11FE, 0x0321);
    set16(kTeam1 + 0xF4, 0x1111);
    set16(kTeam1 + 0xFC, 0x2222);
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(w8(kTeam1 + 0xA4), 0x7F);
    EXPECT_EQ(w16(kTeam1 + 0xE8), 0x0321);
    EXPECT_EQ(w16(kTeam1 + 0xF4), 0);
    EXPECT_EQ(w16(kTeam1 + 0xF6), 0);
    EXPECT_EQ(w16(kTeam1 + 0xFC), 0);
  }
  {
    SCOPED_TRACE("no player, phase pending");
    world();
    set16(0x00A6, 0);
    set16(0x00A4, 0x0D00);
    set16(0x0076, 0x0041);  // the copies of steps 4 and 5 still happen
    set8(kTeam1 + 0x76, 0);
    snapshot();
    EXPECT_EQ(check(), 0u);
    expect_changes_within({{0x19DC, 0x19DD}, {kTeam1 + 0xCE, kTeam1 + 0xCF}, {kTeam1 + 0xFA, kTeam1 + 0xFB}});
    EXPECT_EQ(w16(0x19DC), 0x0056);
    EXPECT_EQ(w16(kTeam1 + 0xCE), 0x3456) << "frame $41: bits 1-5 clear";
  }
  struct Row {
    uint16_t frames, page, line;
  } rows[] = {{0x0001, kTeam1, kHalf - 0x100}, {0x0000, kTeam2, kHalf + 0x100}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "the clock stands, team page " << r.page);
    world();
    set16(0x0076, r.frames);
    set16(kPlayer1 + 0x9A, r.page);
    set8(0x11FA, 0x80);
    set16(r.page + 0xF6, 0x0004);
    EXPECT_EQ(check(), 0u);
    EXPECT_EQ(w16(0x11FE), r.line);
    EXPECT_EQ(w16(r.page + 0xE8), kHalf - 0x100) << "the line measured from the team's goal";
    EXPECT_EQ(w16(r.page + 0xF6), 0x0005);
  }
}

// $00C2 non-zero with this team holding the ball's player: the target word
// is read at $A4:A36A + 2 x $00C2 at each dispatch; past entry 14 it comes
// from the code bytes after the table, and $00C2 = $8000 takes entry 0, the
// jump's own operand. Entry 1 is the line reset, run natively.
TEST_F(BallLinesEdges, DispatchTableIndexesByTheWord) {
  for (int k = 1; k <= 14; k++) rom_word(0xA4A36A + 2 * k, entry(k));
  rom_put(0xA4A36A, {0x6A, 0xA3});        // the jump's operand
  rom_put(0xA4A388, {0x12, 0xB3, 0x6B});  // the bytes of the routine at $A4:A388
  struct Row {
    uint16_t c2;
    uint32_t target;  // 0: entry 1, run natively
  } rows[] = {{1, 0}, {2, 0xA4A3A0}, {7, 0xA4A3C9}, {14, 0xA4A388}, {15, 0xA4B312}, {0x8000, 0xA4A36A}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.c2);
    world();
    set16(0x00C2, r.c2);
    set8(kTeam1 + 0xA4, 0x80);
    bridges.clear();
    EXPECT_EQ(check(), 0u);
    if (r.target == 0) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(w16(0x11FE), kHalf - 0x100);
    } else {
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_EQ(bridges[0].kind, 'e');
      EXPECT_EQ(bridges[0].target, r.target);
      EXPECT_EQ(bridges[0].entry_s, kStartS - 3);
    }
  }
  // The flag is the one earlier frames left: clear, the team's words are
  // refreshed as for another team's player.
  world();
  set16(0x00C2, 2);
  set8(kTeam1 + 0xA4, 0x00);
  set16(0x11FE, 0x0444);
  bridges.clear();
  EXPECT_EQ(check(), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(w16(kTeam1 + 0xE8), 0x0444);
  EXPECT_EQ(w16(kTeam1 + 0xF6), 0);
}

// ---- The offside-line search ---------------------------------------------------------------

class PlayerSearchEdges : public BallLinesEdges {
 protected:
  // Team 1 (lowest x) or team 2 (highest x) with the given active pages and
  // x values, the ball at `ball`, the clock standing when `stands`.
  uint32_t search(uint16_t page, uint16_t active, const uint16_t (&xs)[11], uint16_t ball, bool stands) {
    world();
    const uint16_t first = page == kTeam1 ? kFirst1 : kFirst2;
    players(wram.data(), first, active, xs);
    set16(0x042A, ball);
    set8(0x11FA, stands ? 0x80 : 0x00);
    native(0, 0);
    cpu->d = page;
    return call_near(bank_24_A442_M0X0);
  }
  static uint16_t page_of(uint16_t team_page, int i) {
    return (uint16_t)((team_page == kTeam1 ? kFirst1 : kFirst2) - 0x100 + 0x100 * i);
  }
};

// Ties, one player and none: who takes the first and second places.
TEST_F(PlayerSearchEdges, RearmostPlaces) {
  const uint16_t ties[11] = {0x0600, 0x0300, 0x0700, 0x0300, 0x0800, 0x0500, 0x0500, 0x0500, 0x0500, 0x0500, 0x0500};
  const uint16_t high_ties[11] = {0x0100, 0x0800, 0x0200, 0x0800, 0x0200, 0x0300, 0x0300, 0x0300, 0x0300, 0x0300, 0x0300};
  struct Row {
    const char *name;
    uint16_t page, active;
    const uint16_t *xs;
    uint16_t rear_x, second_x;
    int rear_i, second_i;  // -1: page 0
  } rows[] = {
      {"equal lowest x", kTeam1, 0x001F, ties, 0x0300, 0x0300, 1, 3},
      {"equal highest x", kTeam2, 0x001F, high_ties, 0x0800, 0x0800, 3, 1},
      {"one active, lowest", kTeam1, 0x0004, ties, 0x0700, kLength, 2, -1},
      {"one active, highest", kTeam2, 0x0004, high_ties, 0x0200, 0x0000, 2, -1},
      {"none active, lowest", kTeam1, 0x0000, ties, kLength, kLength, -1, -1},
      {"none active, highest", kTeam2, 0x0000, high_ties, 0x0000, 0x0000, -1, -1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    uint16_t xs[11];
    for (int i = 0; i < 11; i++) xs[i] = r.xs[i];
    EXPECT_EQ(search(r.page, r.active, xs, 0x0500, false), 0u);
    EXPECT_EQ(w16(r.page + 0x40), r.rear_x);
    EXPECT_EQ(w16(r.page + 0x42), r.second_x);
    EXPECT_EQ(w16(r.page + 0x46), r.rear_i < 0 ? 0 : page_of(r.page, r.rear_i));
    EXPECT_EQ(w16(r.page + 0x48), r.second_i < 0 ? 0 : page_of(r.page, r.second_i));
    EXPECT_EQ(w16(r.page + 0xC6), w16(r.page + 0x48));
    EXPECT_EQ(w16(r.page + 0xF8), r.second_x);
    EXPECT_EQ(w16(r.page + 0x44), 0);
    EXPECT_EQ(w16(r.page + 0x4A), page_of(r.page, 10));
    EXPECT_EQ(cpu->d, r.page);
  }
}

// The line from the second-rearmost x, the ball and the halfway line
// ($0500 here), with the clock running and standing.
TEST_F(PlayerSearchEdges, LineFromSecondBallAndHalfway) {
  struct Row {
    const char *name;
    uint16_t page, second, ball;
    bool stands;
    uint16_t line;
  } rows[] = {
      {"lowest: the ball nearer", kTeam1, 0x0300, 0x0280, false, 0x0280},
      {"lowest: the player nearer", kTeam1, 0x0300, 0x0350, false, 0x0300},
      {"lowest: past halfway", kTeam1, 0x0600, 0x0700, false, kHalf},
      {"lowest, clock stands: ball not beyond", kTeam1, 0x0300, 0x0280, true, kHalf},
      {"lowest, clock stands: ball beyond", kTeam1, 0x0300, 0x0400, true, 0x0300},
      {"highest: the ball nearer", kTeam2, 0x0600, 0x0700, false, 0x0700},
      {"highest: before halfway", kTeam2, 0x0300, 0x0200, false, kHalf},
      {"highest, clock stands: ball ignored", kTeam2, 0x0600, 0x0700, true, 0x0600},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // Page 0 rearmost, page 1 second; the rest inactive.
    const bool low = r.page == kTeam1;
    uint16_t xs[11] = {};
    xs[0] = low ? (uint16_t)(r.second - 0x10) : (uint16_t)(r.second + 0x10);
    xs[1] = r.second;
    EXPECT_EQ(search(r.page, 0x0003, xs, r.ball, r.stands), 0u);
    EXPECT_EQ(w16(r.page + 0xF8), r.second);
    EXPECT_EQ(w16(r.page + 0xC4), r.line);
    EXPECT_EQ(cpu->a, r.line);
  }
}

// Both teams' searches keep the caller's D; with 8-bit registers no search
// runs and nothing of the team pages changes.
TEST_F(PlayerSearchEdges, BothTeams) {
  world();
  set16(kTeam1 + 0xC4, 0x5A5A);
  set16(kTeam2 + 0xC4, 0x5A5A);
  native(0, 0);
  cpu->d = 0x0300;
  EXPECT_EQ(call_long(CODE_A4A428_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0x0300);
  EXPECT_NE(w16(kTeam1 + 0xC4), 0x5A5A);
  EXPECT_NE(w16(kTeam2 + 0xC4), 0x5A5A);

  world();
  snapshot();
  native(1, 1);
  cpu->d = 0x0300;
  EXPECT_EQ(call_long(CODE_A4A428_M1X1), 0u);
  EXPECT_EQ(cpu->d, 0x0300);
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({});
}

}  // namespace
