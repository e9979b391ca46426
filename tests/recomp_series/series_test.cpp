// The series ranking, the table page and the screen steps on the
// canary-WRAM fixture: the ranking key and its ties, the placings, the
// page's objects, colours and numbers, the row flags, the pause and the
// set-up when the series is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "recomp/team_presentation/series.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "tests/recomp_series/series_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using series_cart::record_of;

class SeriesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    series_cart::put([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
    // The display-list sort runs over the game's 47 sprite blocks, which
    // these 36 records do not match; where it has sorted (the return into
    // $83:AE95, before its PLD) the list becomes the 36 records by their
    // key, largest first (equal keys in slot order), at $1D40; `stray_at`
    // puts a record no slot holds at that position.
    sort_effect = [this] {
      std::vector<int> slots;
      for (int s = 0; s < 36; s++) slots.push_back(s);
      std::stable_sort(slots.begin(), slots.end(),
                       [this](int a, int b) { return w16(record_of(a) + 0x12) > w16(record_of(b) + 0x12); });
      for (int i = 0; i < 36; i++)
        set16(0x1D40 + 2 * i, i == stray_at ? series_cart::kStrayRecord : record_of(slots[i]));
    };
    // The palette copy: recorded, and back with a 16-bit accumulator.
    callee_effect[0x8B8DC1] = [this](CpuState *c) {
      copies.push_back({c->a, c->y});
      c->flag_m = 0;
    };
    // A native palette copy is recorded at its entry; with 8-bit registers
    // it goes on in the interpreter inside the colour-block copy, which
    // comes back with a 16-bit accumulator too.
    callee_effect[0x80A4F1] = [](CpuState *c) { c->flag_m = 0; };
    // The numbers printed: X at position Y, from the block that calls the
    // number printer.
    on_block = [this](uint32_t site) {
      if (site == 0x03AE99) sort_effect();
      if (site == 0x0B8DC1) copies.push_back({cpu->a, cpu->y});
      if (site == 0x0B9EE6) printed.push_back({cpu->x, cpu->y});
      visited[site]++;
    };
    stop_at_block(0x7FFFFF);
  }

  // Series words: team word t gets t / 2 as its low value, except those
  // given.
  void series(std::map<int, uint16_t> words) {
    for (int t = 0; t < 0x48; t += 2) set16(0xDC26 + t, words.count(t) ? words[t] : (uint16_t)(t / 2));
  }
  uint16_t rank(int r) const { return w16(0xDD08 + 2 * r); }
  uint16_t placing(int team) const { return w16(0xDD50 + team); }

  void rank_and_place(int favoured) {
    set16(kSeriesFavoured, (uint16_t)favoured);
    native(1, 1);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_near(bank_0B_9F19_M1X1), 0u);
    native(0, 0);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_near(bank_0B_9F83_M0X0), 0u);
  }

  struct Copy {
    uint16_t a, y;
  };
  struct Print {
    uint16_t x, y;
  };
  std::vector<Copy> copies;
  std::vector<Print> printed;
  std::map<uint32_t, int> visited;
  int stray_at = -1;
  std::function<void()> sort_effect;
};

// Equal series words: the favoured team's key has bit 0 and ranks first,
// and both share the placing; three teams tied at the top are all 1 and the
// next is 4. Bits 6-7 and 14-15 do not enter the key: $C0C5 ties with 5.
TEST_F(SeriesTest, RankingKeysTiesAndPlacings) {
  series({{0x00, 0x0A20}, {0x04, 0x0A20}, {0x10, 0x0A20}, {0x06, 0xC0C5}});
  rank_and_place(0x10);
  EXPECT_EQ(rank(0), 0x10);
  EXPECT_EQ(rank(1), 0x00);
  EXPECT_EQ(rank(2), 0x04);
  EXPECT_EQ(rank(3), 0x46);  // the next best, 35
  for (int t : {0x00, 0x04, 0x10}) EXPECT_EQ(placing(t), 1) << t;
  EXPECT_EQ(placing(0x46), 4);
  EXPECT_EQ(placing(0x06), placing(0x0A));
  EXPECT_EQ(w16(record_of(3) + 0x12), w16(record_of(5) + 0x12));
  EXPECT_EQ(w16(record_of(8) + 0x12), (0x0A << 9 | 0x20 << 1 | 1));
  EXPECT_EQ(placing(0x02), 36);  // the lowest key
  for (int s = 0; s < 36; s++) {
    EXPECT_EQ(w16(record_of(s) + 0x00), 0x5696);
    EXPECT_EQ(w16(record_of(s) + 0x1E), 0);
  }
}

// A sorted record that no slot holds puts $0048 at its rank.
TEST_F(SeriesTest, StrayRecordRanksAsNoTeam) {
  series({});
  stray_at = 4;
  rank_and_place(0x00);
  EXPECT_EQ(rank(3), 0x40);
  EXPECT_EQ(rank(4), 0x0048);
  EXPECT_EQ(rank(5), 0x3C);
}

// The page set-up: the coming match's sides get their objects and colours
// unless the series is over; the page starts at the page's first rank and
// row 0 is built in the same call, returning carry clear.
TEST_F(SeriesTest, PageSetUpWritesTheSidesUnlessTheSeriesIsOver) {
  for (uint16_t progress : {0x0022, 0x0023, 0x0000}) {
    SCOPED_TRACE(progress);
    GameFixture::snapshot();
    copies.clear();
    series_cart::ranking(wram.data());
    series_cart::screen_state(wram.data(), 0x0008, 0x0022);
    set16(kCampaignProgress, progress);
    set16(kSeriesPage, 2);
    fill(record_of(12), record_of(14) - 1, kCanary);
    native(0, 0);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_near(bank_0B_9DB7_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(w16(kSeriesPageStart), 24);
    EXPECT_EQ(w16(kSeriesRow), 2);
    const bool sides = progress != 0x0023;
    ASSERT_EQ(copies.size(), sides ? 3u : 1u);
    if (sides) {
      EXPECT_EQ(w16(record_of(12) + 0x00), 0x8160);
      EXPECT_EQ(w16(record_of(12) + 0x0C), 200);
      EXPECT_EQ(w16(record_of(12) + 0x08), 120);
      EXPECT_EQ(w16(record_of(12) + 0x02), 0x0C00);
      EXPECT_EQ(w16(record_of(13) + 0x00), 0x8170);
      EXPECT_EQ(w16(record_of(13) + 0x08), 160);
      EXPECT_EQ(w16(record_of(13) + 0x02), 0x0E00);
      EXPECT_EQ(copies[0].a, 0x0048);
      EXPECT_EQ(copies[0].y, 0xA000 + 0x40 * 4);
      EXPECT_EQ(copies[1].a, 0x004A);
      EXPECT_EQ(copies[1].y, 0xA000 + 0x40 * 0x11);
    } else {
      EXPECT_TRUE(all_bytes(record_of(12), record_of(14) - 1, kCanary));
    }
    // Row 0 of page 2 is at byte offset 24, rank 12: team word 2k at rank
    // (k + 5) mod 36.
    const uint16_t team = 2 * 7;
    EXPECT_EQ(w16(kSeriesRowTeam), team);
    EXPECT_EQ(copies.back().a, 0x0050);
    EXPECT_EQ(copies.back().y, 0xA000 + 0x40 * (team / 2));
    EXPECT_EQ(w8(0x1CC0), team);
    EXPECT_EQ(w16(record_of(0) + 0x00), 0x8100);
    EXPECT_EQ(w16(record_of(0) + 0x08), 32);
    EXPECT_EQ(w16(record_of(0) + 0x0C), 40);
    EXPECT_EQ(w16(record_of(0) + 0x02), 0x2000);
    EXPECT_EQ(w16(record_of(6) + 0x00), 0x9000 + 0x22 * (team / 2));
    EXPECT_EQ(w16(record_of(6) + 0x08), 56);
    EXPECT_EQ(w16(record_of(6) + 0x0C), 40);
    EXPECT_EQ(w16(record_of(6) + 0x02), 0x0A00);
  }
}

// The row's numbers: its placing, then the high and the low byte of its
// series word, whole bytes ($1234 prints 18 and 52; $C5 prints 197).
TEST_F(SeriesTest, RowPrintsPlacingAndBothValues) {
  struct Row {
    uint16_t word, high, low;
  };
  for (const Row &r : {Row{0x1234, 0x12, 0x34}, Row{0xC0C5, 0xC0, 0xC5}}) {
    printed.clear();
    series_cart::screen_state(wram.data());
    series_cart::ranking(wram.data());
    set16(0xDC26 + 0x14, r.word);
    set16(kSeriesRow, 4);
    set16(kSeriesRowTeam, 0x14);
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->x = 0x14;
    ASSERT_EQ(call_near(bank_0B_9ED7_M0X0), 0u);
    native(0, 0);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_near(bank_0B_9EF0_M0X0), 0u);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].x, 0x14 / 2 + 1);
    EXPECT_EQ(printed[0].y, 0x0180);
    EXPECT_EQ(printed[1].x, r.high);
    EXPECT_EQ(printed[1].y, 0x0190);
    EXPECT_EQ(printed[2].x, r.low);
    EXPECT_EQ(printed[2].y, 0x0196);
    EXPECT_EQ(w16(kSeriesRowWord), r.word);
  }
}

// The row routine's flags: carry clear for the first five rows, carry and
// zero set after the sixth (row offset 12).
TEST_F(SeriesTest, SixthRowSetsCarryAndZero) {
  series_cart::screen_state(wram.data());
  series_cart::ranking(wram.data());
  set16(kSeriesPageStart, 0);
  set16(kSeriesRow, 0);
  for (int row = 0; row < 6; row++) {
    SCOPED_TRACE(row);
    bridges.clear();
    native(1, 1);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_near(bank_0B_9E34_M1X1), 0u);
    ASSERT_FALSE(bridges.empty());
    const BridgeEvent &end = bridges.back();
    EXPECT_EQ(end.kind, 'e');
    EXPECT_EQ(end.target & 0x7FFFFF, 0x0B9EC6u);
    EXPECT_EQ(end.p & 0x01, row == 5 ? 1 : 0);
    EXPECT_EQ((end.p >> 1) & 1, row == 5 ? 1 : 0);
    EXPECT_EQ(w16(kSeriesRow), 2 * (row + 1));
  }
}

// The pause step: the counter turning negative steps the submode on.
TEST_F(SeriesTest, PauseStepAdvancesWhenTheCounterTurnsNegative) {
  struct Row {
    uint8_t pause, after, submode_after;
  };
  for (const Row &r : {Row{0x00, 0xFF, 4}, Row{0x80, 0x7F, 3}, Row{0x05, 0x04, 3}}) {
    native(1, 1);
    cpu->pb = 0x8B;
    set8(kSeriesPause, r.pause);
    set8(kSubmode, 3);
    snapshot();
    ASSERT_EQ(call_long(bank_0B_9D1C_M1X1), 0u);
    EXPECT_EQ(w8(kSeriesPause), r.after);
    EXPECT_EQ(w8(kSubmode), r.submode_after);
    expect_changes_within({{kSeriesPause, kSeriesPause}, {kSubmode, kSubmode}});
  }
}

// The set-up step: the progress is printed and the title chosen by bit 6
// of the campaign kind in every case; the screen script runs only while
// match days remain, and the sides only then.
TEST_F(SeriesTest, SetUpStepStartsNoScriptWhenTheSeriesIsOver) {
  struct Row {
    uint16_t progress, kind;
    bool script;
    uint16_t title;
  };
  for (const Row &r : {Row{0x0023, 0x0040, false, 0xD966}, Row{0x0011, 0x0001, true, 0xD962}}) {
    SCOPED_TRACE(r.progress);
    visited.clear();
    copies.clear();
    bridges.clear();
    series({});
    series_cart::screen_state(wram.data());
    set16(kCampaignProgress, r.progress);
    set16(kCompKind, r.kind);
    set16(kSeriesPage, 3);
    set8(kSubmode, 0);
    native(1, 1);
    cpu->pb = 0x8B;
    uint16_t title = 0, progress_at = 0, progress = 0;
    on_block = [&](uint32_t site) {
      visited[site]++;
      if (site == 0x0B8DC1) copies.push_back({cpu->a, cpu->y});
      if (site == 0x0B9CEB) title = cpu->y;
      if (site == 0x0B9DB2 && progress_at == 0) {
        progress_at = cpu->y;
        progress = cpu->x;
      }
    };
    ASSERT_EQ(call_long(bank_0B_9CCA_M1X1), 0u);
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(progress_at, 0x0408);
    EXPECT_EQ(progress, r.progress);
    EXPECT_EQ(visited.count(0x0B9CFD) > 0, r.script);
    EXPECT_EQ(visited[0x0B9D04], 1);
    EXPECT_EQ(copies.size(), r.script ? 3u : 1u);
    EXPECT_EQ(w16(kSeriesPage), 0);
    EXPECT_EQ(w8(kSubmode), 1);
    EXPECT_EQ(w16(kSeriesRow), 2);
    bool boxes = visited.count(0x0BA040) > 0;  // the box step, native once its package is
    for (const BridgeEvent &b : bridges) boxes = boxes || (b.kind == 'c' && (b.target & 0x7FFFFF) == 0x0BA040);
    EXPECT_TRUE(boxes);
    EXPECT_GT(visited.count(0x24D36C), 0u);  // the work-record clears, natively
  }
}

}  // namespace
