// The offside passes on the canary-WRAM fixture: the watch's countdown and
// its cancelling and postponing tests, the distance beyond the line and
// the cross distance that call offside, and the flag pass's line, margins
// and marks. The commentary routine that a call jumps into is interpreted
// (recorded through the bridges).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "recomp/match_passes/match_passes_b.h"
#include "tests/recomp_match_passes_b/passes_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace passes_cart;

// Both helpers follow one order: lay out the world, snapshot work RAM, clear the recorded calls,
// then make the long call. The snapshot has to come after the layout, because changes() would
// otherwise count the set-up's own writes as the routine's.
class OffsideEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_all([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The offside request is native: its entry block (a never-coming stop
    // arms the site hook) counts as the call.
    stop_at_block(0xFFFFFFFF, 1);
    // Block sites carry the bank without its top bit, so the routine that a bridge records as
    // $86:D972 arrives here as $06D972.
    on_block = [this](uint32_t site) {
      if (site == 0x06D972) offside_calls++;
    };
  }
  int offside_calls = 0;
  // The request can show up in two ways, as a bridged call or as a native block. Both records must
  // be emptied before a run, or an earlier call still counts as this run's.
  bool called() const {
    for (const BridgeEvent &e : bridges)
      if (e.target == 0x86D972) return true;
    return offside_calls > 0;
  }
  void check(const Offside &o) {
    native(0, 0);
    put_offside(wram.data(), o);
    snapshot();
    bridges.clear();
    offside_calls = 0;
    EXPECT_EQ(call_long(CODE_83D5DB_M0X0), 0u);
  }
  // offside_calls is left as it is here, so a test that asks called() after this helper has to
  // reset it first.
  void flags(const Flags &f) {
    native(0, 0);
    put_flags(wram.data(), f);
    snapshot();
    bridges.clear();
    EXPECT_EQ(call_long(CODE_83D664_M0X0), 0u);
  }
};

// What one run of the check leaves.
enum class Verdict { kNothing, kCancelled, kCalled, kCounted };

struct CheckCase {
  const char *name;
  std::function<void(Offside &)> set;
  Verdict verdict;
};

// The default world already calls offside: the watch is $FFFF and the judged player at 600 stands
// 100 beyond the line at 500. Most rows change just enough to reach one test, so a row expecting
// kNothing proves that this one condition held the call back.
TEST_F(OffsideEdgesTest, CheckTable) {
  const CheckCase table[] = {
      {"idle", [](Offside &o) { o.watch = 0; }, Verdict::kNothing},
      {"last count judges at once", [](Offside &o) { o.watch = 1; }, Verdict::kCalled},
      {"armed", [](Offside &o) { o.watch = 0x0020; }, Verdict::kCounted},
      {"ball-owner bit 7", [](Offside &o) { o.ball_owner = 0x0080; }, Verdict::kCancelled},
      {"match word 11", [](Offside &o) { o.match_word = 0x000B; }, Verdict::kCalled},
      {"match word 1", [](Offside &o) { o.match_word = 1; }, Verdict::kCancelled},
      {"match word 7", [](Offside &o) { o.match_word = 7; }, Verdict::kCancelled},
      {"phase 25", [](Offside &o) { o.phase = 25; }, Verdict::kNothing},
      {"phase byte bit 2", [](Offside &o) { o.phase = kPhaseWithBit2; }, Verdict::kNothing},
      {"unmarked", [](Offside &o) { o.judged_flags = 0; }, Verdict::kNothing},
      {"play word 5, marked", [](Offside &o) { o.play = 5; }, Verdict::kCancelled},
      {"play word 5, unmarked",
       [](Offside &o) {
         // Paired with the row before: play word 5 cancels the watch only for a marked player.
         // Without the mark the watch stays at $FFFF.
         o.play = 5;
         o.judged_flags = 0;
       },
       Verdict::kNothing},
      {"64 beyond, ball far across",
       [](Offside &o) {
         // 564 - 500 = 64 is the smallest distance that calls offside by itself. The ball is 1000
         // - 300 = 700 across, which rules out the cross distance as the cause.
         o.judged_x = 564;
         o.ball_y = 1000;
       },
       Verdict::kCalled},
      {"63 beyond, ball far across",
       [](Offside &o) {
         o.judged_x = 563;
         o.ball_y = 1000;
       },
       Verdict::kNothing},
      {"behind the line, ball 191 above",
       [](Offside &o) {
         // The player is 20 short of the line, so the cross distance alone makes this call.
         // Together with the next three rows it fixes the range of ball_y minus judged_y at -192
         // to +191, both ends included; the two sides are not symmetric.
         o.judged_x = 480;
         o.ball_y = 300 + 191;
       },
       Verdict::kCalled},
      {"63 beyond, ball 192 above",
       [](Offside &o) {
         o.judged_x = 563;
         o.ball_y = 300 + 192;
       },
       Verdict::kNothing},
      {"63 beyond, ball 192 below",
       [](Offside &o) {
         o.judged_x = 563;
         o.ball_y = 300 - 192;
       },
       Verdict::kCalled},
      {"63 beyond, ball 193 below",
       [](Offside &o) {
         o.judged_x = 563;
         o.ball_y = 300 - 193;
       },
       Verdict::kNothing},
      {"attacking lower +$2A, 64 below",
       [](Offside &o) {
         // Bit 0 of the flags turns the attack round, so the distance is line minus player: 500 -
         // 436 = 64 calls, and 437 in the next row gives 63 and does not.
         o.judged_flags = 0x0041;
         o.judged_x = 436;
         o.ball_y = 1000;
       },
       Verdict::kCalled},
      {"attacking lower +$2A, 63 below",
       [](Offside &o) {
         o.judged_flags = 0x0041;
         o.judged_x = 437;
         o.ball_y = 1000;
       },
       Verdict::kNothing},
  };
  for (const CheckCase &t : table) {
    SCOPED_TRACE(t.name);
    Offside o;
    o.ball_y = 300;
    // The row's setter runs after the defaults, so it can replace any of them, ball_y included.
    t.set(o);
    check(o);
    switch (t.verdict) {
      case Verdict::kNothing:
        // Not even the watch may be written. Where it was $FFFF it stays pending, and the next run
        // judges again.
        EXPECT_TRUE(changes().empty());
        break;
      case Verdict::kCounted:
        // $0020 must become $001F. The window below only limits where writes may land, so the
        // value needs its own check.
        EXPECT_EQ(w16(0x00EA), (uint16_t)(o.watch - 1));
        expect_changes_within({{0x00EA, 0x00EB}});
        break;
      case Verdict::kCancelled:
        EXPECT_EQ(w16(0x00EA), 0);
        // Cancelling clears the watch but keeps the passer word, unlike the flag pass, which
        // clears both when it drops a pass.
        EXPECT_EQ(w16(0x00EC), o.passer);
        expect_changes_within({{0x00EA, 0x00EB}});
        break;
      case Verdict::kCalled:
        EXPECT_TRUE(called());
        // The row that starts with a watch of 1 must also end at $FFFF, like the rows that start
        // there.
        EXPECT_EQ(w16(0x00EA), 0xFFFF);  // still pending
        EXPECT_EQ(w16(0x00BA), 0x0004);
        EXPECT_EQ(w16(0x00C4), kJudged);
        EXPECT_EQ(w16(0x19D2) & 0x0400, 0x0400);  // $80:D680 ran with the judged player
        break;
    }
    if (t.verdict != Verdict::kCalled) {
      EXPECT_FALSE(called());
    }
  }
}

// The second run is made by hand because check() would lay the world out again and wipe what the
// first call left: a watch of $FFFF and play word 4.
TEST_F(OffsideEdgesTest, TheRunAfterACallEndsTheWatch) {
  Offside o;
  check(o);
  ASSERT_TRUE(called());
  snapshot();
  bridges.clear();
  offside_calls = 0;
  native(0, 0);
  EXPECT_EQ(call_long(CODE_83D5DB_M0X0), 0u);
  EXPECT_EQ(w16(0x00EA), 0);
  EXPECT_FALSE(called());
  expect_changes_within({{0x00EA, 0x00EB}});
}

// The marks of the passer's team (bit 6 of +$6E, page k of 11).
std::vector<int> marks(const GameFixture &f, uint16_t team) {
  // The index is the page's offset within the team, so for team $0500 entry 1 is page $0600, the
  // passer.
  std::vector<int> v;
  for (int k = 0; k < 11; k++) v.push_back((f.w16(team + 0x100 * k + 0x6E) >> 6) & 1);
  return v;
}

TEST_F(OffsideEdgesTest, FlagPassWritesNothingWithoutANewPasser) {
  // Zero means no passer. Bit 15 marks a pass that was already examined; the flag pass sets it
  // itself, which keeps one pass from being examined twice.
  for (uint16_t passer : {(uint16_t)0x0000, (uint16_t)(kPasser | 0x8000)}) {
    Flags f;
    f.passer = passer;
    flags(f);
    EXPECT_TRUE(changes().empty()) << passer;
  }
}

TEST_F(OffsideEdgesTest, FlagPassDropsThePass) {
  struct {
    const char *name;
    std::function<void(Flags &)> set;
  } table[] = {
      {"offside off", [](Flags &f) { f.option = 1; }},
      {"ball across only", [](Flags &f) { f.vy = f.vx; }},
      {"backward pass", [](Flags &f) { f.vx = 0x0010; }},
      {"backward pass, other direction",
       [](Flags &f) {
         // With bit 0 set the attack runs toward lower +$2A, so a positive speed such as $0400
         // carries the ball backward. The mirrored rows of the next test use $FF00, which is -256.
         f.passer_flags = 1;
         f.vx = 0x0400;
       }},
  };
  for (const auto &t : table) {
    SCOPED_TRACE(t.name);
    Flags f;
    t.set(f);
    flags(f);
    // put_flags starts the watch at 3 and the passer word nonzero, so two zeros prove that both
    // were cleared.
    EXPECT_EQ(w16(0x00EA), 0);
    EXPECT_EQ(w16(0x00EC), 0);
    expect_changes_within({{0x00EA, 0x00ED}});
  }
}

TEST_F(OffsideEdgesTest, FlagPassLineAndMargins) {
  struct {
    const char *name;
    std::function<void(Flags &)> set;
    // One entry for each of the 11 pages; put_flags indexes all of them, so a shorter list would
    // be read past its end.
    std::vector<uint16_t> xs;
    std::vector<int> expected;
  } table[] = {
      // Attack toward higher +$2A; the defender at 500 sets the line
      // (halfway 400, ball 300): marked from 512 on. Page 4 is inactive,
      // page 1 is the passer.
      {"defender's line, margin 12", [](Flags &) {},
       {100, 512, 511, 540, 700, 300, 800, 512, 600, 200, 900},
       {0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1}},
      {"the ball ahead sets the line, margin 24", [](Flags &f) { f.ball_x = 650; },
       {100, 674, 673, 674, 700, 673, 800, 512, 600, 200, 900},
       {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1}},
      {"ball exactly on the line keeps 12", [](Flags &f) { f.ball_x = 500; },
       {100, 512, 511, 512, 700, 511, 800, 512, 600, 200, 900},
       {0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1}},
      {"halfway line ahead of the defender", [](Flags &f) { f.half = 560; },
       {100, 572, 571, 572, 700, 571, 800, 512, 600, 200, 900},
       {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
      // Attack toward lower +$2A: the smallest of defender 500, halfway
      // 600 and the ball; strictly below the line minus the margin (page 1
      // the passer, page 3 exactly at it).
      {"mirrored, ball on the line sets 24",
       [](Flags &f) {
         // The line is the smallest of 500, 600 and 500, and the margin 24 puts the limit at 476:
         // 475 is marked, 476 is not. A ball level with the defender takes the wide margin in this
         // direction, but keeps 12 in the other.
         f.passer_flags = 1;
         f.vx = 0xFF00;
         f.half = 600;
         f.ball_x = 500;
       },
       {100, 476, 475, 476, 700, 475, 800, 488, 600, 200, 900},
       {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"mirrored, defender's line, margin 12",
       [](Flags &f) {
         // The ball at 560 is behind the defender's 500, so the margin is 12 and the limit 488:
         // 487 is marked and 488 is not.
         f.passer_flags = 1;
         f.vx = 0xFF00;
         f.half = 600;
         f.ball_x = 560;
       },
       {100, 488, 487, 488, 400, 487, 800, 300, 600, 200, 900},
       {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0}},
  };
  for (const auto &t : table) {
    SCOPED_TRACE(t.name);
    Flags f;
    t.set(f);
    f.xs = t.xs;
    flags(f);
    std::vector<int> m = marks(*this, 0x0500);
    EXPECT_EQ(m, t.expected);
    int count = 0;
    for (int b : t.expected) count += b;
    // The pass returns the number of marked players in the accumulator, 5 for the first row, and
    // leaves the direct page at zero.
    EXPECT_EQ(cpu->a, count);
    EXPECT_EQ(cpu->d, 0);
    // The watch is armed at 32, replacing the 3 from the set-up; the offside check then counts it
    // down by one per run.
    EXPECT_EQ(w16(0x00EA), 0x0020);
    EXPECT_EQ(w16(0x00EC), kPasser | 0x8000);
    // Only bit 6 of the flags words changes on the pages.
    for (int k = 0; k < 11; k++) {
      const uint16_t page = (uint16_t)(0x0500 + 0x100 * k);
      // Odd pages start with bit 6 set and even pages with it clear, so the rows test clearing as
      // well as setting. The other bits must survive: an even page in a mirrored row still reads
      // $8001 once bit 6 is masked off.
      EXPECT_EQ(w16(page + 0x6E) & ~0x0040, (k == 1 ? 0x0040 | f.passer_flags : (k & 1 ? 0x0040 : 0x8000) |
                                                                                      (f.passer_flags & 1)) &
                                                 ~0x0040);
    }
  }
}

TEST_F(OffsideEdgesTest, FlagPassOfATeam2Passer) {
  Flags f;
  // Team and passer have to change together, since put_flags picks the opposing record and the
  // defender's page from the team. The passer is now page 3, so its 540 goes unmarked while page 1
  // at 512 is marked.
  f.team = 0x1000;
  f.passer = 0x1300;
  flags(f);
  EXPECT_EQ(marks(*this, 0x1000), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1}));
  // Team 1's pages keep their flags.
  for (int k = 0; k < 11; k++) EXPECT_TRUE(unchanged(0x0500 + 0x100 * k + 0x6E, 0x0500 + 0x100 * k + 0x6F));
}

}  // namespace
