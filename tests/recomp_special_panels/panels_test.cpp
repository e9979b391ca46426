// The number panels on the canary-WRAM fixture: which columns each score
// takes in each place, the goal list's time text, the team-panel map cells
// written and left alone, the match types that draw the row-1 panel, the
// single digits and the resources each setting loads.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/special_matches/special_matches.h"
#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace panels_cart;

constexpr uint16_t kEntries = 0x2000;  // queue entries of the tests
constexpr uint16_t kData = 0x2400;     // and their data words

struct Entry {
  uint8_t vmain;
  uint16_t vram;
  std::vector<uint16_t> words;
};

// A column as the queue holds it: the VRAM word and its two tile words.
struct Column {
  uint16_t vram, top, bottom;
  bool operator==(const Column &o) const { return vram == o.vram && top == o.top && bottom == o.bottom; }
};
std::ostream &operator<<(std::ostream &os, const Column &c) {
  return os << std::hex << "{$" << c.vram << ": $" << c.top << ", $" << c.bottom << "}";
}
Column digit(uint16_t vram, int d) { return {vram, shown_top(d), shown_bottom(d)}; }
Column blank(uint16_t vram) { return {vram, 0x2000, 0x2000}; }
Column cleared(uint16_t vram) { return {vram, 0x0000, 0x0000}; }
// The row's separator: two tiles and the same two flipped, one column right.
std::vector<Column> separator_columns(int r) {
  const uint16_t v = separator(r);
  return {{v, 0x208D, 0x208E}, {(uint16_t)(v + 1), 0x608D, 0x608E}};
}

// Over the emulated machine: the score digits come from its divider.
class PanelsTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    panels_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0048, kEntries);
    set16(0x004A, kData);
  }
  std::vector<Entry> entries() const {
    std::vector<Entry> out;
    for (uint16_t e = kEntries; e < w16(0x0048) && out.size() < 32; e = (uint16_t)(e + 10)) {
      Entry n{w8(e), w16(e + 4u), {}};
      for (uint16_t k = 0; k < w16(e + 8u) && k < 0x80; k = (uint16_t)(k + 2)) n.words.push_back(w16(w16(e + 6u) + k));
      out.push_back(n);
    }
    return out;
  }
  // The queue as columns (every entry a vertical one of two words).
  std::vector<Column> columns() const {
    std::vector<Column> out;
    for (const Entry &e : entries()) {
      EXPECT_EQ(e.vmain, 0x81);
      EXPECT_EQ(e.words.size(), 2u);
      if (e.words.size() == 2) out.push_back({e.vram, e.words[0], e.words[1]});
    }
    return out;
  }
  void teams(uint16_t score1, uint16_t control1, uint16_t score2, uint16_t control2) {
    set16(0x0DA2, score1);
    set16(0x0DA4, control1);
    set16(0x0EA2, score2);
    set16(0x0EA4, control2);
  }
  uint32_t call(RecompFn fn) {
    cpu->pb = 0xA4;
    snapshot();
    return call_long(fn);
  }
  uint16_t map(uint32_t at) const { return w16(0x10000 + (at & 0xFFFF)); }
};

// The row-2 panel: each team's score in the place its control word's bit
// 15 picks. Left: tens blank for a tens digit of 0, right-aligned; right:
// a tens digit of 0 writes only the units, in the place's first column.
// Only the last two digits show, and 10000 or more shows as 99.
TEST_F(PanelsTest, ScorePanelPlacesByControlWord) {
  struct Row {
    const char *name;
    uint16_t score1, control1, score2, control2;
    std::vector<Column> want;
  };
  const Row rows[] = {
      {"3-1", 3, 0x0000, 1, 0x8003, {blank(0x584D), digit(0x584E, 3), digit(0x5851, 1)}},
      {"0-12", 0, 0x0003, 12, 0x8000, {blank(0x584D), digit(0x584E, 0), digit(0x5851, 1), digit(0x5852, 2)}},
      {"105-123", 105, 0x8000, 123, 0x7FFF, {digit(0x5851, 5), digit(0x584D, 2), digit(0x584E, 3)}},
      {"both right", 7, 0x8000, 40, 0x8003, {digit(0x5851, 7), digit(0x5851, 4), digit(0x5852, 0)}},
      {"10000-99", 10000, 0, 99, 0, {digit(0x584D, 9), digit(0x584E, 9), digit(0x584D, 9), digit(0x584E, 9)}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    teams(r.score1, r.control1, r.score2, r.control2);
    ASSERT_EQ(call(CODE_A48E58_M0X0), 0u);
    EXPECT_EQ(columns(), r.want);
    EXPECT_TRUE(bridges.empty());
  }
}

// The row-1 panel draws in the ordinary match types only.
TEST_F(PanelsTest, RowOnePanelOnlyInOrdinaryMatches) {
  for (uint16_t type : {0, 3, 4, 5, 6, 0x8000}) {
    SCOPED_TRACE(type);
    SetUp();
    teams(21, 0, 4, 0x8003);
    set16(0x00E8, type);
    ASSERT_EQ(call(CODE_A48E8C_M0X0), 0u);
    if (type < 4) {
      EXPECT_EQ(columns(), (std::vector<Column>{digit(0x5825, 2), digit(0x5826, 1), digit(0x5828, 4)}));
    } else {
      EXPECT_TRUE(entries().empty());
      expect_changes_within({});
    }
  }
}

// The goal list: the scores stored with the goal (not the current ones) in
// each team's place with the separator between, and the time text in the
// place of the scoring team's control word: label, $0000, minute, $20AA,
// tens and units of seconds in small digits.
TEST_F(PanelsTest, GoalRowScoresAndTime) {
  struct Row {
    const char *name;
    uint16_t control1, control2;
    uint8_t scorer, score2, score1;
    uint16_t time;
    int row;
    std::vector<Column> score;
    std::vector<uint16_t> time_words;
    uint16_t time_vram;
  };
  const uint16_t L0 = kLabelEvenTiles[0], L1 = kLabelEvenTiles[1];
  const Row rows[] = {
      {"team 1 first, 1-0", 0x0000, 0x8003, 0x02, 0, 1, 0x0234, 0,
       {blank(score_first(0)), digit(score_first(0) + 1, 1), separator_columns(0)[0], separator_columns(0)[1],
        digit(score_second(0), 0), cleared(score_second(0) + 1)},
       {L0, L1, 0, small_digit(2), 0x20AA, small_digit(3), small_digit(4)}, time_first(0)},
      {"team 2, period 1", 0x0000, 0x8003, 0x85, 12, 7, 0x1959, 2,
       {blank(score_first(2)), digit(score_first(2) + 1, 7), separator_columns(2)[0], separator_columns(2)[1],
        digit(score_second(2), 1), digit(score_second(2) + 1, 2)},
       {0, small_digit(9), 0x20AA, small_digit(5), small_digit(9)}, time_second(2)},
      {"swapped places", 0x8000, 0x0003, 0x81, 3, 10, 0x0000, 1,
       {digit(score_second(1), 1), digit(score_second(1) + 1, 0), separator_columns(1)[0],
        separator_columns(1)[1], blank(score_first(1)), digit(score_first(1) + 1, 3)},
       {L0, L1, 0, small_digit(0), 0x20AA, small_digit(0), small_digit(0)}, time_first(1)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    teams(55, r.control1, 66, r.control2);
    const uint32_t at = 0xD60C + 5 * 3;
    set8(at, r.scorer);
    set8(at + 1, r.score2);
    set8(at + 2, r.score1);
    set16(at + 3, r.time);
    cpu->a = 3;
    cpu->y = (uint16_t)(4 * r.row);
    ASSERT_EQ(call(CODE_A48DED_M0X0), 0u);
    EXPECT_EQ(columns(), r.score);
    SetUp();
    teams(55, r.control1, 66, r.control2);
    set8(at, r.scorer);
    set16(at + 3, r.time);
    cpu->a = 3;
    cpu->y = (uint16_t)(4 * r.row);
    ASSERT_EQ(call(CODE_A48D51_M0X0), 0u);
    const std::vector<Entry> e = entries();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vmain, 0x80);
    EXPECT_EQ(e[0].vram, r.time_vram);
    EXPECT_EQ(e[0].words, r.time_words);
  }
}

// The team panel's map: rows 11 and 12 at columns 5-6 (first place) or
// 8-9 (second place); a one-digit score in the second place writes only
// column 8 and leaves column 9 as it was.
TEST_F(PanelsTest, TeamPanelMapCells) {
  struct Row {
    const char *name;
    uint16_t score1, control1, score2, control2;
    int c5, c6, c8, c9;  // -1: blank $2000, -2: left alone, else the digit
  };
  const Row rows[] = {
      {"3-1", 3, 0x0000, 1, 0x8003, -1, 3, 1, -2},
      {"team 2 at 10", 0, 0x0000, 10, 0x8003, -1, 0, 1, 0},
      {"both second", 12, 0x8000, 7, 0x8000, -2, -2, 7, 2},
      {"105 and 10000", 105, 0x0000, 10000, 0x0000, 9, 9, -2, -2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    teams(r.score1, r.control1, r.score2, r.control2);
    ASSERT_EQ(call(CODE_A48F1F_M0X0), 0u);
    const int cells[4][2] = {{5, r.c5}, {6, r.c6}, {8, r.c8}, {9, r.c9}};
    for (const auto &c : cells) {
      SCOPED_TRACE(c[0]);
      const uint32_t top = 0x7FF280 + 0x4A + 2 * (c[0] - 5), bottom = top + 0x40;
      if (c[1] == -2) {
        EXPECT_TRUE(unchanged(0x10000 + (top & 0xFFFF), 0x10001 + (top & 0xFFFF)));
        EXPECT_TRUE(unchanged(0x10000 + (bottom & 0xFFFF), 0x10001 + (bottom & 0xFFFF)));
      } else if (c[1] == -1) {
        EXPECT_EQ(map(top), 0x2000);
        EXPECT_EQ(map(bottom), 0x2000);
      } else {
        EXPECT_EQ(map(top), shown_top(c[1]));
        EXPECT_EQ(map(bottom), shown_bottom(c[1]));
      }
    }
    expect_changes_within({{0x0000, 0x001F}, {0x1F2CA, 0x1F2D3}, {0x1F30A, 0x1F313}});
  }
}

// The panel digits: the tens form leaves a 0 out, the other writes it;
// both set the priority bit and give the caller's data bank back.
TEST_F(PanelsTest, PanelDigitsAndDataBank) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t digit;
    bool written;
  };
  const Row rows[] = {
      {"tens 0", CODE_A48FB4_M0X0, 0, false},
      {"tens 6", CODE_A48FB4_M0X0, 6, true},
      {"units 0", CODE_A48FB9_M0X0, 0, true},
      {"units 9", CODE_A48FB9_M0X0, 9, true},
  };
  for (const Row &r : rows) {
    for (uint8_t db : {0x7E, 0x81}) {
      SCOPED_TRACE(r.name);
      SetUp();
      cpu->db = db;
      cpu->a = r.digit;
      cpu->x = 0x01E6;
      ASSERT_EQ(call(r.fn), 0u);
      EXPECT_EQ(cpu->db, db);
      EXPECT_EQ(cpu->s, kStartS);
      if (r.written) {
        EXPECT_EQ(w16(0x1F1E6), shown_top(r.digit));
        EXPECT_EQ(w16(0x1F226), shown_bottom(r.digit));
        expect_changes_within({{0x1F1E6, 0x1F1E7}, {0x1F226, 0x1F227}});
      } else {
        expect_changes_within({});
      }
    }
  }
}

// The resource picks: the lists each setting asks the loader for, in
// order (both load contexts busy, so the requests wait in its queue).
TEST_F(PanelsTest, ResourcesBySetting) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t close_word, setting;
    std::vector<uint16_t> lists;
  };
  const Row rows[] = {
      {"one, setting 0", CODE_A48FD9_M0X0, 0, 0, {kResources[0]}},
      {"one, setting 3", CODE_A48FD9_M0X0, 0, 3, {kResources[3]}},
      {"pair, word 7", CODE_A48FEB_M0X0, 7, 2, {0x896C}},
      {"pair, byte 7 only", CODE_A48FEB_M0X0, 0x0107, 1, {0xA067, 0x899C}},
      {"pair, setting 2", CODE_A48FEB_M0X0, 0, 2, {0x89CF, 0xA07B}},
      {"pair, setting 0", CODE_A48FEB_M0X0, 0, 0, {0x8A0C, 0xA071}},
      {"pair, setting 9", CODE_A48FEB_M0X0, 0, 9, {0x8A0C, 0xA071}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x0100, 1);
    set16(0x1F00, 1);
    set16(0x0130, 0);
    set16(0xDE13, r.close_word);
    set16(0x1E4C, r.setting);
    ASSERT_EQ(call(r.fn), 0u);
    std::vector<uint16_t> queued;
    for (uint16_t k = 2; k <= w16(0x0130) && k <= 6; k = (uint16_t)(k + 2)) queued.push_back(w16(0x0130 + k));
    EXPECT_EQ(queued, r.lists);
  }
}

}  // namespace
