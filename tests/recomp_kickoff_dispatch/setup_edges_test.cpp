// The set-up dispatch and its steps on the canary-WRAM fixture: the set-up
// services of other packages that have native bodies run natively, the
// routines without one are recorded calls (the per-player bodies, the
// match-event reset, the placement jump $83:F36D, ...), so the tests see which team kicks off, what the steps
// write themselves and the order of the calls against the kinds.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_kickoff_dispatch/kickoff_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using kickoff_cart::Scene;

constexpr uint32_t kPlacement = 0x83F36D;
constexpr uint32_t kEventReset = 0x86D407;
constexpr uint32_t kRestartBody = 0x83CB8D;  // the body of the wrapper $83:CB88

class SetupEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    kind_at_placement.clear();
    kickoff_cart::put_cart([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                           [](uint32_t) { return false; });
    // The bytes behind the step table (the kind-6 step's LDA #$0500).
    rom_put(0xA4D827, {0xA9, 0x00, 0x05, 0xAE, 0xC6, 0x00});
    // The set-up kind as the placement jump and the ball-owner rows see it.
    // The placement jump is native: its entry block is noted as the call it
    // is, with the kind it finds.
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) { note(site); };
  }
  void note(uint32_t site) {
    if (site != (kPlacement & 0x7FFFFF)) return;
    kind_at_placement.push_back(w16(0x00C0));
    bridges.push_back(BridgeEvent{'c', kPlacement & 0xFFFFFF, site, 3, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a,
                                  cpu->x, cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
  }

  void scene(const Scene &s) {
    kickoff_cart::scene(wram.data(), s);
    snapshot();
  }

  // The set-up as the kick-off initialisation's fall-through enters it:
  // JSL-framed, A = the kind, program bank $A4.
  uint32_t dispatch(uint16_t kind, int m = 0, int x = 0) {
    native(m, x);
    cpu->a = kind;
    cpu->pb = 0xA4;
    return call_long(m ? CODE_A4D804_M1X1 : CODE_A4D804_M0X0);
  }

  bool team1_kicks() const { return (w16(0x0DA4) & 0x0004) != 0; }
  bool team2_kicks() const { return (w16(0x0EA4) & 0x0004) != 0; }

  // The recorded calls to `target`, in order, as indexes into `bridges`.
  std::vector<size_t> calls_to(uint32_t target) const {
    std::vector<size_t> v;
    for (size_t i = 0; i < bridges.size(); i++)
      if (bridges[i].kind == 'c' && (bridges[i].target & 0x7FFFFF) == (target & 0x7FFFFF)) v.push_back(i);
    return v;
  }

  std::vector<uint16_t> kind_at_placement;
};

// Which team kicks off, by kind: the mark (bit 2 of the control word) in
// exactly one team and $11EA afterwards. Kind 12 runs the queued kind as
// if it had been asked for; kind 14 runs it with the kind still 14, so the
// kick-off step keeps the team recorded in $11EA.
TEST_F(SetupEdges, KickingTeamByKind) {
  struct Row {
    const char *name;
    uint16_t kind, queued, recorded, carrier;
    bool team1;
    uint16_t recorded_after;
  };
  const Row rows[] = {
      {"kind 0 keeps the recorded team 2", 0, 0, 0x0E00, 0x0700, false, 0x0E00},
      {"kind 0 keeps the recorded team 1", 0, 0, 0x0D00, 0x1200, true, 0x0D00},
      {"kind 7, carrier $1000: team 1", 7, 0, 0x0E00, 0x1000, true, 0x0E00},
      {"kind 7, carrier $0F00: team 2", 7, 0, 0x0D00, 0x0F00, false, 0x0D00},
      {"kind 8, carrier $1000: team 2", 8, 0, 0x0D00, 0x1000, false, 0x0D00},
      {"kind 8, carrier $0F00: team 1", 8, 0, 0x0E00, 0x0F00, true, 0x0E00},
      {"kind 9 from team 1", 9, 0, 0x0D00, 0x0700, false, 0x0E00},
      {"kind 9 from team 2", 9, 0, 0x0E00, 0x0700, true, 0x0D00},
      {"kind 10", 10, 0, 0x0E00, 0x1000, false, 0x0E00},
      {"kind 11", 11, 0, 0x0D00, 0x0F00, true, 0x0D00},
      {"kind 12 as kind 7", 12, 7, 0x0E00, 0x1000, true, 0x0E00},
      {"kind 13 as kind 8", 13, 8, 0x0E00, 0x1000, false, 0x0E00},
      {"kind 14 queued 7 keeps the recorded team", 14, 7, 0x0E00, 0x1000, false, 0x0E00},
      {"kind 14 queued 9 keeps the recorded team", 14, 9, 0x0D00, 0x1000, true, 0x0D00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Scene s;
    s.kind = r.kind;
    s.queued = r.queued;
    s.kicking_team = r.recorded;
    s.carrier = r.carrier;
    scene(s);
    EXPECT_EQ(dispatch(r.kind), 0u);
    EXPECT_EQ(team1_kicks(), r.team1);
    EXPECT_EQ(team2_kicks(), !r.team1);
    EXPECT_EQ(w16(0x11EA), r.recorded_after);
    // Every kick-off step clears the kinds before the placement jump.
    ASSERT_EQ(kind_at_placement.size(), 1u);
    EXPECT_EQ(kind_at_placement[0], 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// What the kick-off steps write themselves: the kinds and the restart kind
// word cleared, the player-change slots emptied, the half pitch length
// copied and bit 15 of $00F0 set with the others kept; kind 0 alone clears
// the scores, and only kind 9 moves the period word, after the clocks
// started (they saw the old value).
TEST_F(SetupEdges, KickoffStepWords) {
  struct Row {
    uint16_t kind, queued;
    bool scores_cleared;
    uint16_t period_after;
  };
  const Row rows[] = {{0, 0, true, 4}, {7, 0, false, 4}, {9, 0, false, 5}, {11, 0, false, 4}, {12, 10, false, 4},
                      {14, 9, false, 5}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.kind);
    SetUp();
    Scene s;
    s.kind = r.kind;
    s.queued = r.queued;
    s.period = 4;
    s.flags = 0x0102;
    scene(s);
    set16(0x1E6C, 0x0003);
    set16(0x1E6E, 0x0105);
    std::vector<uint16_t> period_at_clock;
    on_block = [&](uint32_t site) {
      note(site);
      if (site == 0x249231) period_at_clock.push_back(w16(0x00A8));
    };
    stop_at_block(0x7FFFFF);
    EXPECT_EQ(dispatch(r.kind), 0u);
    EXPECT_EQ(w16(0x00C0), 0);
    EXPECT_EQ(w16(0x00C2), 0);
    EXPECT_EQ(w16(0x00BC), 0);
    // Kind 14 runs the player-change set-up after the step, which reads
    // the emptied slots.
    EXPECT_EQ(w16(0x1E6C), 0xFFFF);
    EXPECT_EQ(w16(0x1E6E), 0xFFFF);
    EXPECT_EQ(w16(0x11FE), 0x0500);
    EXPECT_EQ(w16(0x00F0), 0x8102);
    EXPECT_EQ(w16(0x0DA2) == 0 && w16(0x0EA2) == 0, r.scores_cleared);
    EXPECT_EQ(w16(0x00A8), r.period_after);
    if (r.kind == 0 || r.period_after == 5) {
      ASSERT_EQ(period_at_clock.size(), 1u);
      EXPECT_EQ(period_at_clock[0], 4);
    } else {
      EXPECT_TRUE(period_at_clock.empty());
    }
  }
}

// Two new periods in a row hand the kick-off to the two teams in turn.
TEST_F(SetupEdges, NewPeriodsAlternate) {
  Scene s;
  s.kind = 9;
  s.kicking_team = 0x0D00;
  scene(s);
  std::vector<uint16_t> teams;
  for (int k = 0; k < 4; k++) {
    set16(0x00C0, 9);
    EXPECT_EQ(dispatch(9), 0u);
    teams.push_back(w16(0x11EA));
    EXPECT_EQ(team1_kicks(), w16(0x11EA) == 0x0D00);
    EXPECT_EQ(team2_kicks(), w16(0x11EA) == 0x0E00);
  }
  EXPECT_EQ(teams, (std::vector<uint16_t>{0x0E00, 0x0D00, 0x0E00, 0x0D00}));
  EXPECT_EQ(w16(0x00A8), 4);
}

// The restart at a placed point: the point goes unchanged into the ball's
// pitch position (outside the pitch as well), turned into its object
// position by the view origin; the restart counter rises, $00B6/$00B8 are
// cleared and $00C8 copied; kinds, scores and player-change slots stay;
// the three runs of $83:CB88 each run their body on all 22 pages; the
// placement jump sees the kind unchanged (14 when the queued kind 3 ran
// under kind 14, where the player-change start follows the whole step).
TEST_F(SetupEdges, RestartAtThePoint) {
  struct Row {
    const char *name;
    uint16_t kind, queued, x, y;
  };
  const Row rows[] = {{"kind 3 inside", 3, 0, 0x0340, 0x0180},
                      {"kind 1 behind the goal line", 1, 0, 0xFFF0, 0x0200},
                      {"kind 5 past the touch line", 5, 0, 0x0100, 0x0700},
                      {"kind 14 queued 3", 14, 3, 0x0200, 0x0100}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Scene s;
    s.kind = r.kind;
    s.queued = r.queued;
    s.point_x = r.x;
    s.point_y = r.y;
    s.carrier = 0x1300;
    scene(s);
    set16(0x1E6C, 0x0002);
    // The player-change start $83:D920 is native: its entry block is noted
    // with the number of bridge events before it.
    std::vector<size_t> change_starts;
    on_block = [&](uint32_t site) {
      note(site);
      if (site == 0x03D920) change_starts.push_back(bridges.size());
    };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
    EXPECT_EQ(dispatch(r.kind), 0u);
    EXPECT_EQ(w16(0x042A), r.x);
    EXPECT_EQ(w16(0x042C), r.y);
    EXPECT_EQ(w16(0x0408), (uint16_t)(r.x + r.y - 0x0040));
    EXPECT_EQ(w16(0x040C), (uint16_t)(r.y - 0x0020));
    EXPECT_EQ(w16(0x00D0), 8);
    EXPECT_EQ(w16(0x00B6), 0);
    EXPECT_EQ(w16(0x00B8), 0);
    EXPECT_EQ(w16(0x11E4), 0x1300);
    EXPECT_EQ(w16(0x00C0), r.kind);
    EXPECT_EQ(w16(0x0DA2), 0x0003);
    EXPECT_EQ(w16(0x0EA2), 0x0102);
    EXPECT_EQ(calls_to(kRestartBody).size(), 66u);
    EXPECT_TRUE(calls_to(kEventReset).empty());
    EXPECT_EQ(kind_at_placement, std::vector<uint16_t>{r.kind});
    if (r.kind == 14) {
      // The player-change start (native) after the placement: side 0's
      // slot word starts team 1's object and sets bit 0 of $11FA.
      ASSERT_EQ(change_starts.size(), 1u);
      EXPECT_GT(change_starts[0], calls_to(kPlacement).back());
      EXPECT_EQ(w16(0x00F0) & 0x8000, 0x8000);
      EXPECT_EQ(w16(0x11FA), 0x8041);
      EXPECT_EQ(w16(0x08A0 + 0x22), 0x0002);
    } else {
      EXPECT_TRUE(change_starts.empty());
      EXPECT_EQ(w16(0x1E6C), 0x0002);
      EXPECT_EQ(w16(0x00F0), 0x1234);
    }
    on_block = [this](uint32_t site) { note(site); };
  }
}

// The step table is read through the bus at every dispatch: kind 6 (no
// native step at 16 bits) and a rewritten entry hand over at the table's
// word, and kinds past the table take the words behind it.
TEST_F(SetupEdges, TableWordDecidesTheStep) {
  struct Row {
    const char *name;
    uint16_t kind;
    uint16_t patched_kind, patched_word;
    uint32_t handed_to;
  };
  const Row rows[] = {{"kind 6", 6, 0xFFFF, 0, 0xA4D827},
                      {"kind 15: the word at $A4:D827", 15, 0xFFFF, 0, 0xA400A9},
                      {"kind 16: the word at $A4:D829", 16, 0xFFFF, 0, 0xA4AE05},
                      {"kind 2 rewritten", 2, 2, 0xE000, 0xA4E000}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    if (r.patched_kind != 0xFFFF) rom_word(kickoff_cart::kStepTable + 2u * r.patched_kind, r.patched_word);
    Scene s;
    s.kind = r.kind;
    scene(s);
    EXPECT_EQ(dispatch(r.kind), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.handed_to);
    EXPECT_EQ(bridges[0].xr, 2u * r.kind);
    EXPECT_EQ(bridges[0].a, 2u * r.kind);
    EXPECT_TRUE(changes().empty());
  }
}

// With 8-bit registers the common tail reads the slots' load as LDA #$FF
// and runs on through the bytes of the next calls: the high bytes of the
// kinds and slots stay, $1E6C and $00F0 keep their values, no kick-off
// taker is chosen, $00C5 is ORed with 0 and $0083 counted down by one.
TEST_F(SetupEdges, EightBitTail) {
  Scene s;
  s.kind = 10;
  s.kicking_team = 0x0E00;
  scene(s);
  set16(0x00C0, 0x770A);
  set16(0x00C2, 0x6601);
  set16(0x1E6C, 0x1234);
  set16(0x1E6E, 0x5678);
  set16(0x00A6, 0x0ABC);
  set8(0x00C5, 0x21);
  set8(0x0083, 0x40);
  set16(0x12F2, 0x0456);
  EXPECT_EQ(dispatch(0x0A, 1, 1), 0u);
  EXPECT_EQ(w16(0x00C0), 0x7700);
  EXPECT_EQ(w16(0x00C2), 0x6600);
  EXPECT_EQ(w8(0x11FE), 0x56);
  EXPECT_EQ(w16(0x1E6C), 0x1234);
  EXPECT_EQ(w8(0x1E6F), 0x56);
  EXPECT_EQ(w16(0x00F0), 0x1234);
  EXPECT_EQ(w16(0x00A6), 0x0ABC);
  EXPECT_EQ(w8(0x00C5), 0x21);
  EXPECT_EQ(w8(0x0083), 0x3F);
}

}  // namespace
