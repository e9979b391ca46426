// Campaign checkpoint detection: the two-frame confirmation and the
// baseline after a reset, over a work RAM laid out as the game keeps it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "port/saves/campaign_checkpoint.h"

namespace {

// Drives the checkpoint detector with a hand-written work RAM image and compares the text it
// returns frame by frame. A test writes the campaign fields, then feeds frames through
// campaign_summary_text. A first healthy sighting stays silent and a second on unchanged memory
// gives the report. The detector remembers frames between calls outside this struct, so a test
// that expects particular reports resets it first and shows it some other screen as a baseline.
struct Wram {
  std::vector<uint8_t> b = std::vector<uint8_t>(0x20000, 0);
  // Stores the low byte first, so 0x1234 becomes 34 12. There is no range check: a + 1 must stay
  // below 0x20000.
  void w16(uint32_t a, uint16_t v) {
    b[a] = (uint8_t)v;
    b[a + 1] = (uint8_t)(v >> 8);
  }
  // Splits a 24-bit value over three bytes: 0x85C37C puts 7C C3 at 0x1446 and 85 at 0x1448.
  void resume(uint32_t r) {
    w16(0x1446, (uint16_t)r);
    b[0x1448] = (uint8_t)(r >> 16);
  }
  // The cup and series screens of a campaign of `kind` at stage S, progress P.
  void screen(uint8_t kind, uint32_t r, uint16_t stage, uint16_t progress) {
    // Rewriting these words on every call undoes a test's own change to 0x0070. Words not written
    // here, such as 0x1460 and 0x1462, keep their value until the test clears them.
    w16(0x0032, 6);
    w16(0x0070, 12);
    b[0x1648] = kind;
    resume(r);
    w16(0x1640, stage);
    w16(0x1652, progress);
  }
};

// A std::string must not be built from a null pointer, so "no report" becomes "-".
std::string text(const char *t) { return t ? t : "-"; }

// Feeds frames (healthy flag, change before the frame) and collects the
// reports, "-" for none.
std::vector<std::string> run(Wram &w, const std::vector<bool> &healthy) {
  std::vector<std::string> out;
  for (bool h : healthy) out.push_back(text(campaign_summary_text(w.b.data(), h)));
  return out;
}

using V = std::vector<std::string>;

TEST(Checkpoint, TwoHealthyFramesConfirmAReportOnce) {
  struct Case {
    const char *name;
    uint8_t kind;
    uint32_t resume;
    uint16_t stage, progress;
    const char *report;
  } cases[] = {
      {"cup result", 0x04, 0x85C37C, 3, 2, "International Cup result"},
      {"series result", 0x20, 0x8B9496, 1, 4, "World Series result"},
      {"series complete", 0x20, 0x8B94EE, 1, 0x23, "World Series complete"},
      {"cup stage 6", 0x0C, 0x85D32E, 6, 0, "International Cup result"},
      {"cup complete at the stage screen", 0x0C, 0x85D32E, 9, 0, "International Cup complete"},
  };
  for (const Case &c : cases) {
    checkpoint_state_reset();
    Wram w;
    // Somewhere else first, so the checkpoint is not the baseline.
    w.screen(c.kind, 0x808000, 1, 0);
    EXPECT_EQ(run(w, {true}), V({"-"})) << c.name;
    w.screen(c.kind, c.resume, c.stage, c.progress);
    // Frame one sights the checkpoint, frame two confirms it, and the last two show that staying
    // there does not repeat the report.
    EXPECT_EQ(run(w, {true, true, true, true}), V({"-", c.report, "-", "-"})) << c.name;
    EXPECT_TRUE(campaign_checkpoint_settled(w.b.data())) << c.name;
  }
}

TEST(Checkpoint, ConfirmationTable) {
  Wram w;
  // Progress is what tells two results apart in the table: 1 reported twice is silent the second
  // time, while 2 is reported again.
  auto at_result = [&](uint16_t progress) { w.screen(0x04, 0x85C37C, 3, progress); };
  auto elsewhere = [&] { w.screen(0x04, 0x808000, 3, 1); };
  struct Step {
    // Runs before the frame is fed; an empty function presents the same memory again.
    std::function<void()> change;
    bool healthy;
    const char *report;
  };
  struct Case {
    const char *name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one frame only", {{elsewhere, true, "-"}, {[&] { at_result(1); }, true, "-"}, {elsewhere, true, "-"}}},
      {"an unhealthy frame between restarts the confirmation",
       {{elsewhere, true, "-"},
        {[&] { at_result(1); }, true, "-"},
        {[] {}, false, "-"},
        {[] {}, true, "-"},
        {[] {}, true, "International Cup result"}}},
      {"the state changes between the two sightings",
       {{elsewhere, true, "-"},
        {[&] { at_result(1); }, true, "-"},
        {[&] { w.b[0xDC10] = 9; }, true, "-"},
        {[] {}, true, "International Cup result"}}},
      {"the same key is not reported again",
       {{elsewhere, true, "-"},
        {[&] { at_result(1); }, true, "-"},
        {[] {}, true, "International Cup result"},
        {elsewhere, true, "-"},
        {[&] { at_result(1); }, true, "-"},
        {[] {}, true, "-"},
        {[&] { at_result(2); }, true, "-"},
        {[] {}, true, "International Cup result"}}},
      {"started at a checkpoint: baseline only",
       {{[&] { at_result(1); }, true, "-"}, {[] {}, true, "-"}, {[] {}, true, "-"}}},
      {"busy screen task",
       {{elsewhere, true, "-"},
        {[&] {
           at_result(1);
           // This word stays set through the next step, whose change is empty, so the second
           // sighting is silent too.
           w.w16(0x1460, 1);
         },
         true, "-"},
        {[] {}, true, "-"}}},
      {"no campaign",
       {{elsewhere, true, "-"}, {[&] { w.screen(0x40, 0x85C37C, 3, 1); }, true, "-"}, {[] {}, true, "-"}}},
  };
  for (const Case &c : cases) {
    checkpoint_state_reset();
    // Assigns into the existing object because the lambdas hold a reference to w.
    w = Wram();
    int i = 0;
    for (const Step &s : c.steps) {
      s.change();
      EXPECT_EQ(text(campaign_summary_text(w.b.data(), s.healthy)), s.report) << c.name << " step " << i;
      i++;
    }
  }
}

TEST(Checkpoint, SeriesCompleteIsNotFollowedByItsResult) {
  checkpoint_state_reset();
  Wram w;
  w.screen(0x20, 0x808000, 1, 0x23);
  run(w, {true});
  w.screen(0x20, 0x8B94EE, 1, 0x23);
  EXPECT_EQ(run(w, {true, true}), V({"-", "World Series complete"}));
  // The resume value that gives "World Series result" in the first test; here kind, stage and
  // progress equal those just reported as complete, so three frames stay silent.
  w.screen(0x20, 0x8B9496, 1, 0x23);
  EXPECT_EQ(run(w, {true, true, true}), V({"-", "-", "-"}));
}

TEST(Checkpoint, PasswordImportReportsThePasswordScreen) {
  Wram w;
  // After a plain reset the password screen is nothing.
  checkpoint_state_reset();
  w.screen(0x04, 0x8B953C, 2, 0);
  EXPECT_EQ(run(w, {true, true, true}), V({"-", "-", "-"}));
  // Memory is untouched, so the reset alone turns the silent screen into a report, again on the
  // second frame.
  password_state_reset();
  EXPECT_EQ(run(w, {true, true, true}), V({"-", "International Cup password", "-"}));
  password_state_reset();
  w.screen(0x20, 0x8B9414, 2, 0);
  EXPECT_EQ(run(w, {true, true}), V({"-", "World Series password"}));
  EXPECT_TRUE(campaign_checkpoint_settled(w.b.data()));
}

TEST(Checkpoint, SetupIsArmedThenReportedOnce) {
  checkpoint_state_reset();
  Wram w;
  w.screen(0x21, 0x808000, 0, 0);
  run(w, {true});
  // The arming screen (bit 0 set, nothing played yet), then the set-up.
  w.screen(0x21, 0x8B9431, 0, 0);
  EXPECT_EQ(run(w, {true}), V({"-"}));
  w.screen(0x21, 0x86C3EB, 0, 0);
  EXPECT_EQ(run(w, {true, true, true}), V({"-", "World Series setup", "-"}));
  EXPECT_TRUE(campaign_checkpoint_settled(w.b.data()));
  // The same state armed again is not a new set-up.
  w.screen(0x21, 0x8B9431, 0, 0);
  run(w, {true});
  w.screen(0x21, 0x86C3EB, 0, 0);
  EXPECT_EQ(run(w, {true, true}), V({"-", "-"}));
  // Started right at a set-up: that is the reference, never a report.
  checkpoint_state_reset();
  // Memory still holds the set-up screen, but the reset has dropped the arming.
  EXPECT_EQ(run(w, {true, true, true}), V({"-", "-", "-"}));
}

TEST(Checkpoint, SettledNeedsTheMainLoopAndAnIdleTask) {
  Wram w;
  EXPECT_FALSE(campaign_checkpoint_settled(nullptr));
  w.screen(0x04, 0x85C37C, 3, 1);
  EXPECT_TRUE(campaign_checkpoint_settled(w.b.data()));
  w.w16(0x1462, 1);
  EXPECT_FALSE(campaign_checkpoint_settled(w.b.data()));
  // Cleared again so that the next refusal can come from 0x0070 alone.
  w.w16(0x1462, 0);
  w.w16(0x0070, 8);
  EXPECT_FALSE(campaign_checkpoint_settled(w.b.data()));
  // Puts 0x0070 back to 12, leaving progress 0 as the one difference from the accepted state. Zero
  // is not refused everywhere: the stage 6 cup case settles with it.
  w.screen(0x04, 0x85C37C, 3, 0);
  EXPECT_FALSE(campaign_checkpoint_settled(w.b.data()));
}

}  // namespace
