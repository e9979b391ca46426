// The per-frame match handlers on the canary-WRAM fixture: the replay start,
// the restart set-up and resume test, the end of a period with its wait and
// sound, and the closing frame's choice of chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/recomp_modes/modes_fixture.h"

namespace {

class MatchFrameTest : public ModesFixture {
 protected:
  void SetUp() override {
    ModesFixture::SetUp();
    resume_set = false;
    set16(kGameMode, 8);
    set16(kAttractCount, 1);
    for (uint16_t a : {kModeTimer, kStoppageWord, kRestartKind, kPlayHoldWord, kPlayEndWord, kPeriodEndCountdown,
                       kMatchEventHold, kCommentaryQueueHead})
      set16(a, 0);
    set16(kMatchType, 2);
    set16(kBallToucherWord, 0x0A00);
    set16(kCommentaryWait, 0x8000);
    set16(kCompetitionWord, 0x1000);
    set16(0x17AA, 9);  // the event pass in the step that only advances
    set16(0x15A0, 0);  // the score panel sequence idle
    note_panel_updates();
    set16(kPaletteSlot0Level, 7);
    snapshot();
  }
  uint32_t play(RecompFn fn = bank_00_B165_M0X0) {
    native(0, 0);
    return call_long(fn);
  }
  bool called(uint32_t target) const {
    std::vector<uint32_t> c = chain();
    return std::find(c.begin(), c.end(), target) != c.end();
  }
  // The team-panel updates, the scene step, the gauge step, the clock
  // step, the team-sprite step, the camera-band check, the task-queue step,
  // the tile-block path step, the ball root, the state-block update, the
  // restart placement, the match object driver, the resume test, the
  // view-anchored object's steps, the re-basing pass, the replay recorder
  // and its start, the ball-line check, the event pass, the commentary
  // director, the score panel's dispatcher, the extra objects' refresh and
  // the ball-position sound cues are native callees of the chains: their
  // entries stand in the chain where their calls are made.
  void note_panel_updates() {
    on_block = [this](uint32_t site) {
      if (site == 0x0380E0 || site == 0x24DAC0) {
        // The end-of-frame step or the closing step, reached natively by
        // the handler's long jump.
        BridgeEvent e{};
        e.kind = 'e';
        e.target = 0x800000u | site;
        e.entry_s = cpu->s;
        bridges.push_back(e);
        return;
      }
      if (site == 0x00B189 && resume_set) {
        // The resume test's answer, after its call at $80:B185 (the test
        // runs natively).
        cpu->flag_c = resume_carry;
        return;
      }
      if (site != 0x00CAF6 && site != 0x00CA8E && site != 0x0B8051 && site != 0x249456 && site != 0x249281 &&
          site != 0x2490C0 && site != 0x249AC6 && site != 0x249A7A && site != 0x249B1F && site != 0x038737 &&
          site != 0x03AA4C && site != 0x24DB90 && site != 0x048000 && site != 0x03D4B6 && site != 0x03D50D &&
          site != 0x03D508 && site != 0x03CFBD && site != 0x03D664 && site != 0x03D5DB && site != 0x0BAA1B &&
          site != 0x0BA966 && site != 0x24A2C0 && site != 0x06D250 && site != 0x06D4B9 && site != 0x0BB0FB &&
          site != 0x18FB34 && site != 0x0CA9A1 && site != 0x0CAB1B && site != 0x24B92E)
        return;
      BridgeEvent e{};
      e.kind = 'n';
      e.target = 0x800000u | site;
      e.entry_s = (uint16_t)(cpu->s + 3);  // where the long call was made
      bridges.push_back(e);
    };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  }
  // The handler's own calls and jumps, made with only its caller's return
  // address on the stack (the native ball root's calls and hand-overs,
  // deeper, are the ball root's own).
  static bool handlers_own(const BridgeEvent &e) {
    return e.entry_s == (e.kind == 'c' ? kStartS - 6 : kStartS - 3);  // a bridged call: after its JSL's push
  }
  std::vector<uint32_t> chain() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &e : bridges)
      if ((e.kind == 'c' || e.kind == 'n') && handlers_own(e) && !scene_step_inner(e)) v.push_back(e.target);
    return v;
  }
  std::vector<uint32_t> ends() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e' && handlers_own(e)) v.push_back(e.target);
    return v;
  }
  // The resume test's answer.
  bool resume_set = false, resume_carry = false;
  void resume_answer(bool carry) {
    resume_set = true;
    resume_carry = carry;
  }
};

TEST_F(MatchFrameTest, FrameClearsPendingAndEndsInTheEndOfFrameStep) {
  ASSERT_EQ(play(), 0u);
  EXPECT_EQ(w16(kAttractCount), 0);
  EXPECT_EQ(chain().size(), 22u);
  EXPECT_EQ(chain().front(), 0xA4A2C0u);
  EXPECT_EQ(chain().back(), 0x8BAA1Bu);
  ASSERT_EQ(ends(), std::vector<uint32_t>{0x8380E0});
  EXPECT_EQ(bridges.back().entry_s, kStartS - 3);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(MatchFrameTest, ReplayStartCountdown) {
  struct Row {
    uint16_t timer, after;
    bool starts;
  };
  for (const Row &r : {Row{1, 0, true}, Row{0, 0, false}, Row{2, 1, false}}) {
    SCOPED_TRACE(r.timer);
    SetUp();
    set16(kModeTimer, r.timer);
    play();
    EXPECT_EQ(w16(kModeTimer), r.after);
    EXPECT_EQ(called(0x8BA966), r.starts);
    TearDown();
  }
}

TEST_F(MatchFrameTest, RestartAndResume) {
  struct Row {
    const char *what;
    uint16_t stop, kind, hold;
    bool carry;
    bool placed, tested;
    uint16_t stop_after, kind_after, toucher;
  };
  const Row rows[] = {
      {"no stoppage", 0, 0, 0, false, false, false, 0, 0, 0xA5A5},
      {"new stoppage resumes at once", 5, 0, 0, false, true, true, 0, 0, 0x0A00},
      {"new stoppage goes on (the placement clears the toucher)", 5, 0, 0, true, true, true, 5, 5, 0x0000},
      {"restart under way, no second placement", 5, 4, 0, true, false, true, 5, 4, 0xA5A5},
      {"restart under way, stoppage word clear", 0, 4, 0, false, false, true, 0, 0, 0x0A00},
      {"play held: no test", 5, 5, 2, false, false, false, 5, 5, 0xA5A5},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kStoppageWord, r.stop);
    set16(kRestartKind, r.kind);
    set16(kPlayHoldWord, r.hold);
    resume_answer(r.carry);
    play();
    EXPECT_EQ(called(0xA4DB90), r.placed);
    EXPECT_EQ(called(0x83D4B6), r.tested);
    EXPECT_EQ(w16(kStoppageWord), r.stop_after);
    EXPECT_EQ(w16(kRestartKind), r.kind_after);
    EXPECT_EQ(w16(kResumeToucher), r.toucher);
    TearDown();
  }
}

TEST_F(MatchFrameTest, PeriodEndWaitsForCommentary) {
  struct Row {
    const char *what;
    uint16_t event, queued, wait;
    bool switches;
  };
  const Row rows[] = {{"all quiet", 0, 0, 0, true},
                      {"director idle at $8000", 0, 0, 0x8000, true},
                      {"director idle at $FFFF", 0, 0, 0xFFFF, true},
                      {"a line playing", 0, 0, 0x0001, false},
                      {"a line playing at $7FFF", 0, 0, 0x7FFF, false},
                      {"an event queued", 0, 0x0022, 0, false},
                      {"the event word", 1, 0, 0, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kPeriodEndCountdown, 1);
    set16(kMatchEventHold, r.event);
    set16(kCommentaryQueueHead, r.queued);
    set16(kCommentaryWait, r.wait);
    play();
    EXPECT_EQ(w16(kPeriodEndCountdown), r.switches ? 0 : 1);
    EXPECT_EQ(w16(kGameMode), r.switches ? 9 : 8);
    EXPECT_EQ(called(0x80A294) || w16(kPaletteSlot0Level) == 15, r.switches);
    EXPECT_EQ(chain().size(), 22u);  // the whole chain runs in every case
    TearDown();
  }
  // No countdown: no test at all; a running one only counts.
  for (uint16_t c : {0, 5}) {
    SetUp();
    set16(kPeriodEndCountdown, c);
    set16(kMatchEventHold, 1);
    play();
    EXPECT_EQ(w16(kPeriodEndCountdown), c ? c - 1 : 0);
    EXPECT_EQ(w16(kGameMode), 8);
    TearDown();
  }
}

TEST_F(MatchFrameTest, EndOfPeriodSound) {
  struct Row {
    const char *what;
    uint16_t stop, hold, end, competition;
    std::vector<uint8_t> sound;
  };
  const Row rows[] = {{"plain", 0, 0, 0, 0x1000, {0x0E}},
                      {"ball out suppresses", 5, 9, 0, 0x1000, {}},
                      {"hold 9", 0, 9, 0, 0x1000, {}},
                      {"hold $0A with the bit", 0, 0x0A, 6, 0x1000, {0xEC}},
                      {"hold $0A without the bit", 0, 0x0A, 0, 0xEFFF, {}},
                      {"end 6", 0, 0, 6, 0x1000, {}},
                      {"hold 3, end 5", 4, 3, 5, 0, {0x0E}}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kPeriodEndCountdown, 1);
    set16(kStoppageWord, r.stop);
    set16(kRestartKind, r.stop);  // no placement in this frame
    set16(kPlayHoldWord, r.hold);
    set16(kPlayEndWord, r.end);
    set16(kCompetitionWord, r.competition);
    resume_answer(true);
    play();
    EXPECT_EQ(queued(), r.sound);
    EXPECT_EQ(w16(kGameMode), 9);
    EXPECT_EQ(w16(kAttractCount), 1);                    // the request of this frame stands
    EXPECT_EQ(ends(), std::vector<uint32_t>{0x8380E0});  // the chain ran after the switch
    TearDown();
  }
}

TEST_F(MatchFrameTest, SpecialFrameRunsItsOwnChain) {
  play(bank_00_B249_M0X0);
  std::vector<uint32_t> c = chain();
  // The sequence controller $A4:8898 runs natively (no bridge call).
  ASSERT_EQ(c.size(), 15u);
  EXPECT_EQ(c[0], 0x8CA9A1u);
  EXPECT_EQ(c[4], 0x8CAB1Bu);
  EXPECT_EQ(std::count(c.begin(), c.end(), 0xA48898u), 0);
  EXPECT_EQ(std::count(c.begin(), c.end(), 0x83D508u), 1);
  EXPECT_EQ(w16(kAttractCount), 0);
  EXPECT_EQ(ends(), std::vector<uint32_t>{0x8380E0});
}

TEST_F(MatchFrameTest, ClosingFrame) {
  struct Row {
    const char *what;
    uint16_t level, type;
    size_t calls;
    uint32_t end;
  };
  const Row rows[] = {{"fade running, ordinary", 7, 3, 22, 0x8380E0},
                      {"fade running, special", 7, 4, 14, 0x8380E0},  // the controller native
                      {"fade running, type $FFFF", 7, 0xFFFF, 14, 0x8380E0},
                      {"fade ended", 0, 3, 0, 0xA4DAC0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kPaletteSlot0Level, r.level);
    set16(kMatchType, r.type);
    set16(kPeriodEndCountdown, 1);
    set16(kStoppageWord, 5);
    set16(kModeTimer, 1);
    play(bank_00_B28F_M0X0);
    if (r.end == 0xA4DAC0) {
      // The closing step (native) runs on with its own calls and decisions.
      ASSERT_FALSE(ends().empty());
      EXPECT_EQ(ends().front(), r.end);
      EXPECT_EQ(cpu->s, kStartS);
      TearDown();
      continue;
    }
    EXPECT_EQ(chain().size(), r.calls);
    EXPECT_EQ(ends(), std::vector<uint32_t>{r.end});
    // None of the decisions of the play frame.
    EXPECT_EQ(w16(kAttractCount), 1);
    EXPECT_EQ(w16(kPeriodEndCountdown), 1);
    EXPECT_EQ(w16(kModeTimer), 1);
    EXPECT_EQ(w16(kRestartKind), 0);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

}  // namespace
