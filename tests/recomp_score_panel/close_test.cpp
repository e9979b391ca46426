// The score panel's closing state and score step on the canary-WRAM
// fixture: the band's narrowing, the runs a closing takes by the kind's
// lists, what its finish leaves; the score step's gate, its first choice
// by the match situation with the events it fires, the result choice by
// the control words or the scores, and its finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class PanelCloseTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    panel_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t call(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  uint32_t call_in_bank(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_near(fn);
  }
  void queue() {
    set16(0x0040, 0);
    set16(0x0042, 0x2C00);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
  }
  // Counts the native entries of the callees named.
  void count_entries(std::map<uint32_t, int> *seen) {
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [seen](uint32_t site) {
      auto it = seen->find(site);
      if (it != seen->end()) it->second++;
    };
  }
};

TEST_F(PanelCloseTest, TheBandNarrowsByThreeLinesDownToZero) {
  const uint16_t kHalves[][2] = {{0x0010, 0x000D}, {0x0003, 0x0000}, {0x0002, 0x0000}, {0x0000, 0x0000}, {0x8002, 0x7FFF}};
  for (const auto &h : kHalves) {
    SCOPED_TRACE(h[0]);
    native(0, 0);
    set16(0x15BA, h[0]);
    ASSERT_EQ(call_in_bank(bank_0B_B2FA_M0X0), 0u);
    EXPECT_EQ(w16(0x15BA), h[1]);
    EXPECT_EQ(cpu->a, h[1]);
  }
}

// A closing from its first run: kind 20 closes by its first list alone,
// which ends at once (a step in the fifth run finishes it); kind 0 steps
// every third run and finishes when both of its lists have ended (the
// second after one entry, the first after two); kind 6's second list has
// two entries. The colours are put back in every step from the one in
// which the first list ended.
struct CloseCase {
  uint16_t kind;
  int runs, colour_copies;
  bool clears_sprites_word;
};
const CloseCase kCloses[] = {{0x14, 5, 1, false}, {0x00, 9, 1, true}, {0x06, 15, 3, true}};

TEST_F(PanelCloseTest, TheClosingEndsWhenItsListsHaveEnded) {
  for (const CloseCase &c : kCloses) {
    SCOPED_TRACE(c.kind);
    native(0, 0);
    cpu->db = 0x81;
    queue();
    set16(0x15A0, 6);
    set16(0x15A4, c.kind);
    set16(0x15A6, 0);
    set16(0x15AE, 0);
    set16(0x15B0, 0);
    set16(0x15B6, c.kind ? 4 : 2);  // as the hold state leaves it
    set16(0x15BA, 0x0020);
    set16(0x15BC, 0x0018);
    set16(0x15AA, 100);
    set16(0x00F2, 0x0001);
    set16(0x1EB8, 0xFFFF);
    set16(0x0056, 0xFFFF);
    std::map<uint32_t, int> seen = {{0x24922A, 0}};
    count_entries(&seen);
    int runs = 0;
    while (w16(0x15A0) == 6 && runs < 40) {
      ASSERT_EQ(call(bank_0B_B257_M0X0), 0u);
      runs++;
      EXPECT_EQ(w16(0x15BA), std::max(0, 0x20 - 3 * runs)) << runs;
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(seen[0x24922A], c.colour_copies);
    EXPECT_EQ(w16(0x15B0), c.kind == 0x14 ? 1 : 3);
    EXPECT_EQ(w16(0x1EB8), 0x0020);                // the whole word
    EXPECT_EQ(w16(0x0056), 0xFFFF & ~0x0010);      // the band's channel off
    EXPECT_EQ(w16(0x00F2), c.clears_sprites_word ? 0 : 1);
    EXPECT_EQ(w16(0x15DE), 0x0018 - w16(0x15A6));  // the rows the first list left
  }
}

// A countdown at 0 steps in this very run and reloads 4, or 2 for kind 0.
TEST_F(PanelCloseTest, AStepReloadsTheCountdownByKind) {
  for (uint16_t kind : {0x00, 0x02, 0x14}) {
    SCOPED_TRACE(kind);
    native(0, 0);
    cpu->db = 0x81;
    queue();
    set16(0x15A0, 6);
    set16(0x15A4, kind);
    set16(0x15A6, 0);
    set16(0x15AE, 0);
    set16(0x15B0, 0);
    set16(0x15B6, 0);
    set16(0x15BA, 0);
    ASSERT_EQ(call(bank_0B_B257_M0X0), 0u);
    EXPECT_EQ(w16(0x15B6), kind ? 4 : 2);
    EXPECT_EQ(w16(0x15BA), 0);
  }
}

// The score step's gate: situations 12 and 13 wait without a write until
// bit $0800 of $04DE is set; 11 and 14 go on.
TEST_F(PanelCloseTest, SituationsTwelveAndThirteenWaitForTheFoulBit) {
  for (uint16_t situation : {11, 12, 13, 14}) {
    for (uint16_t flags : {0x0000, 0xF7FF, 0x0800}) {
      SCOPED_TRACE(testing::Message() << situation << " flags " << flags);
      native(0, 0);
      cpu->db = 0x81;
      queue();
      set16(0x15A0, 7);
      set16(0x15A4, 0x14);
      set16(0x15B8, 0);
      set16(0x00C0, situation);
      set16(0x04DE, flags);
      set16(0x0DD0, 0);
      set16(0x00C2, 0);
      snapshot();
      ASSERT_EQ(call(bank_0B_B344_M0X0), 0u);
      const bool held = (situation == 12 || situation == 13) && !(flags & 0x0800);
      if (held) expect_changes_within({{0x0100, 0x01FF}});
      else EXPECT_NE(w16(0x15A0), 7);
    }
  }
}

// The first choice: the kind of situation n (13 for situation 10 when
// $0DD0 AND $1800 is set), $000E whenever $00C2 is 6 and a kind exists,
// the finish when there is none; $00F2 cleared when the current kind's
// entry of $81:AD7F is zero; the events by the situation's selector.
struct FirstCase {
  uint16_t situation, status, end_word, kind;
  uint16_t next_kind;  // 0: the finish ran
  uint32_t event1, event2;
};
const FirstCase kFirsts[] = {
    {1, 0x0000, 0, 0x14, 0x0002, 0x86D94E, 0xA4E02D},
    {2, 0x0000, 0, 0x00, 0x0004, 0x86D985, 0xA4E02D},
    {3, 0x0000, 0, 0x14, 0x0006, 0, 0},
    {3, 0x0000, 6, 0x14, 0x000E, 0, 0},
    {6, 0x0000, 0, 0x14, 0x000C, 0, 0},
    {7, 0x0000, 6, 0x14, 0, 0, 0},  // no kind: $000E is not made up
    {10, 0x0800, 0, 0x06, 26, 0, 0},
    {10, 0x0000, 0, 0x06, 20, 0, 0},
    {20, 0x0000, 0, 0x14, 0x0000, 0, 0},  // past the table: the first event word, 0
};

TEST_F(PanelCloseTest, TheFirstChoiceTakesTheSituationsKind) {
  for (const FirstCase &c : kFirsts) {
    SCOPED_TRACE(testing::Message() << "situation " << c.situation << " status " << c.status << " $00C2 " << c.end_word);
    native(0, 0);
    cpu->db = 0x81;
    queue();
    set16(0x15A0, 7);
    set16(0x15A4, c.kind);
    set16(0x15B8, 0);
    set16(0x00C0, c.situation);
    set16(0x00C2, c.end_word);
    set16(0x04DE, 0);
    set16(0x0DD0, c.status);
    set16(0x0ED0, 0);
    set16(0x00F2, 0x0001);
    set16(0x00E6, 0x0001);  // the ending check finds it set and leaves it
    set16(0x003A, 0);
    set16(0x17A2, 0);
    set16(0x1E4C, 0);
    std::map<uint32_t, int> seen = {{0x06D94E, 0}, {0x06D985, 0}, {0x06D920, 0}, {0x06D92E, 0}, {0x24E02D, 0}};
    count_entries(&seen);
    ASSERT_EQ(call(bank_0B_B344_M0X0), 0u);
    EXPECT_EQ(w16(0x00F2), panel_cart::one_list(c.kind / 2) ? 1 : 0);
    if (c.next_kind) {
      EXPECT_EQ(w16(0x15A4), c.next_kind);
      EXPECT_EQ(w16(0x15A0), 2);
      EXPECT_EQ(w16(0x15B8), 1);
    } else {
      EXPECT_EQ(w16(0x15A0), 8);
      EXPECT_EQ(w16(0x15B8), 0);
    }
    int events = 0;
    for (const auto &e : seen) events += e.second;
    EXPECT_EQ(events, (c.event1 ? 1 : 0) + (c.event2 ? 1 : 0));
    if (c.event1) {
      EXPECT_EQ(seen[c.event1 & 0x7FFFFF], 1);
    }
    if (c.event2) {
      EXPECT_EQ(seen[c.event2 & 0x7FFFFF], 1);
    }
  }
}

// The result choice on the second pass: t counts the control words with
// bit 1 set; rule A (status bits $1800) by bit $1000, rule B (situation 10
// with differing scores) by the scores; level scores finish.
struct ResultCase {
  uint16_t situation, status, score1, score2, control1, control2;
  uint16_t kind;  // 0: the finish ran
};
const ResultCase kResults[] = {
    {3, 0x1800, 0, 0, 0x0000, 0x0000, 0x001A}, {3, 0x0800, 0, 0, 0x0002, 0x0002, 0x001C},
    {3, 0x1000, 0, 0, 0x0002, 0x0000, 0x001E}, {3, 0x0800, 0, 0, 0x0000, 0x0002, 0x0020},
    {10, 0x0000, 3, 1, 0x0000, 0x0000, 0x001A}, {10, 0x0000, 1, 3, 0x0002, 0x0002, 0x001C},
    {10, 0x0000, 3, 1, 0x8002, 0x0000, 0x001E}, {10, 0x0000, 1, 3, 0x0000, 0x0002, 0x0020},
    {10, 0x0000, 2, 2, 0x0002, 0x0000, 0},      {9, 0x0000, 3, 1, 0x0000, 0x0000, 0},
};

TEST_F(PanelCloseTest, TheResultChoiceFollowsTheRule) {
  for (const ResultCase &c : kResults) {
    SCOPED_TRACE(testing::Message() << "situation " << c.situation << " status " << c.status << " " << c.score1
                                    << ":" << c.score2 << " controls " << c.control1 << " " << c.control2);
    native(0, 0);
    cpu->db = 0x81;
    queue();
    set16(0x15A0, 7);
    set16(0x15A4, 0x0006);
    set16(0x15B8, 1);
    set16(0x00C0, c.situation);
    set16(0x04DE, 0);
    set16(0x0DD0, c.status);
    set16(0x0DA2, c.score1);
    set16(0x0EA2, c.score2);
    set16(0x0DA4, c.control1);
    set16(0x0EA4, c.control2);
    set16(0x1E4C, 0);
    ASSERT_EQ(call(bank_0B_B344_M0X0), 0u);
    if (c.kind) {
      EXPECT_EQ(w16(0x15A4), c.kind);
      EXPECT_EQ(w16(0x15A0), 2);
      EXPECT_EQ(w16(0x15B8), 2);
    } else {
      EXPECT_EQ(w16(0x15A0), 8);
      EXPECT_EQ(w16(0x15B8), 1);
    }
  }
}

// The finish: the colours put back and sent, the match band's channel off
// for setting 1 only, the team panels' words reset unless the kind is 34
// or the situation 9 or 10.
struct FinishCase {
  uint16_t situation, kind, setting;
  bool panels_reset, match_band_off;
};
const FinishCase kFinishes[] = {
    {0, 0x14, 0, true, false}, {0, 0x14, 1, true, true},   {0, 0x22, 2, false, false},
    {9, 0x14, 0, false, false}, {10, 0x14, 1, false, true}, {11, 0x14, 0, true, false},
};

TEST_F(PanelCloseTest, TheFinishPutsTheColoursBack) {
  for (const FinishCase &c : kFinishes) {
    SCOPED_TRACE(testing::Message() << "situation " << c.situation << " kind " << c.kind << " setting " << c.setting);
    native(0, 0);
    cpu->db = 0x81;
    queue();
    set16(0x15A0, 7);
    set16(0x15A4, c.kind);
    set16(0x15B8, 2);
    set16(0x00C0, c.situation);
    set16(0x04DE, 0x0800);
    set16(0x0DD0, 0x1800);
    set16(0x1E4C, c.setting);
    set16(0x0056, 0xFFFF);
    set16(0x006C, 0x0001);
    set16(0x15B4, 0x0001);
    set16(0x16DA, 0);
    ASSERT_EQ(call(bank_0B_B344_M0X0), 0u);
    EXPECT_EQ(w16(0x15A0), 8);
    EXPECT_EQ(w16(0x0040) & 0x8000, 0x8000);  // the colour upload asked for
    EXPECT_EQ(w8(panel_cart::kColourDest), 0x90);  // the first byte of the colours put back
    EXPECT_EQ((w16(0x0056) & 0x0008) == 0, c.match_band_off);
    EXPECT_EQ(w16(0x006C), c.panels_reset ? 0 : 1);
    EXPECT_EQ(w16(0x15B4), c.panels_reset ? 0 : 1);
    EXPECT_EQ(w16(0x16DA), c.panels_reset ? 0xFFFF : 0);
  }
}

}  // namespace
