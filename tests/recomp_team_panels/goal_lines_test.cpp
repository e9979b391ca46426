// The goal list's lines on the canary-WRAM fixture: the wipe of the line's
// three rows, the credited player's squad block and name field (or the
// own-goal caption), the work words for the score and time drawers, and
// the 8-bit variants' hand-overs. The name conversion $80:CC38, the row
// sender $80:CB8E and the score and time drawers of subsystem 43 run
// natively; the drawers' entries are recorded here with their inputs.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_panels/marks_and_goals.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/recomp_team_panels/line_fixture.h"
#include "tests/recomp_special_panels/panels_cart.h"

namespace {

using queue_view::kData;
using queue_view::kEntries;

uint16_t first_field(int line) { return (uint16_t)(0x5C42 + 0x60 * line); }
uint16_t line_word(int line) { return (uint16_t)(0x1111 * (line + 1)); }

class GoalLinesTest : public line_test::LineFixture {
 protected:
  void SetUp() override {
    LineFixture::SetUp();
    for (int line = 0; line < 3; line++) {
      rom_word(0x819471 + 4 * line, first_field(line));
      rom_word(0x819473 + 4 * line, (uint16_t)(first_field(line) + 0x10));
      rom_word(0x819481 + 2 * line, line_word(line));
    }
    queue_view::reset(*this);
    queue_view::multiplier(*this);
    // The drawers' tables: the goal list's places, labels and small digits.
    panels_cart::put_goal_list([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); });
  }
  // The drawers' entries, with the registers and the line's work words
  // they find.
  struct Drawer {
    uint32_t site;
    uint16_t a, y;
    uint8_t db;
    uint16_t w1a, w1c;
  };
  std::vector<Drawer> drawers;
  void record_drawers() {
    drawers.clear();
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site == 0x248DED || site == 0x248D51) drawers.push_back({site, cpu->a, cpu->y, cpu->db, w16(0x1A), w16(0x1C)});
    };
  }
  const BridgeEvent *call_of(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'c' && b.target == target) return &b;
    return nullptr;
  }
};

// One line: six wipe entries, the name (or caption) rows sent to the field
// chosen by the credited team's control word, the record number and line
// x 4 for subsystem 43's drawers, and the line's work words.
TEST_F(GoalLinesTest, LineWipesNamesAndPassesTheRecordOn) {
  struct Row {
    const char *what;
    uint16_t record, line;
    uint8_t byte0;
    uint16_t control1, control2;
    uint16_t team, field, name;  // name: the address $80:CC38 reads, 0 for the caption
  };
  const Row rows[] = {
      {"record 0, line 0", 0, 0, 0x03, 0x0000, 0x8000, 0x0D00, 0, kSquadBlock1 + 8 * 3},
      {"team 2, second field", 7, 2, 0x85, 0x0000, 0x8000, 0x0E00, 2, kSquadBlock2 + 8 * 5},
      {"line-up flag", 3, 1, 0x33, 0x0000, 0x0000, 0x0D00, 0, kSquadBlock1 + 8 * 19},
      {"own goal, team 1 right", 47, 1, 0x49, 0x8000, 0x0000, 0x0D00, 2, 0},
      {"own goal, team 2 left", 12, 0, 0xC2, 0x8000, 0x7FFF, 0x0E00, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set8(0xD60C + 5 * r.record, r.byte0);
    set16(kTeam1Control, r.control1);
    set16(kTeam2Control, r.control2);
    snapshot();
    cpu->a = r.record;
    cpu->y = r.line;
    record_drawers();
    ASSERT_EQ(call_long(CODE_80CDAE_M0X0), 0u);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    // The wipe: W, W + $10 on each of three rows.
    const auto e = queue_view::entries(*this);
    ASSERT_GE(e.size(), 8u);  // six wipes, the name's two rows, then the drawers' entries
    const uint16_t w = first_field(r.line);
    const uint16_t wiped[6] = {w,
                               (uint16_t)(w + 0x10),
                               (uint16_t)(w + 0x20),
                               (uint16_t)(w + 0x30),
                               (uint16_t)(w + 0x40),
                               (uint16_t)(w + 0x50)};
    for (int k = 0; k < 6; k++) {
      EXPECT_EQ(e[k].vram, wiped[k]);
      EXPECT_EQ(e[k].words, std::vector<uint16_t>(8, 0));
    }
    // The name field: the credited player's name converted by $80:CC38
    // (native) from his squad block, or the own-goal caption, sent by
    // $80:CB8E (native) as two rows to the field the control word picks.
    if (!r.name) {
      const uint16_t upper[8] = {0x2050, 0x205D, 0x204E, 0x0000, 0x2040, 0x2050, 0x2035, 0x204A};
      const uint16_t lower[8] = {0x2051, 0x205E, 0x204F, 0x0000, 0x2041, 0x2051, 0x2036, 0x204B};
      for (int k = 0; k < 8; k++) {
        EXPECT_EQ(w16(kPanelRowUpper + 2 * k), upper[k]);
        EXPECT_EQ(w16(kPanelRowLower + 2 * k), lower[k]);
      }
    }
    const uint16_t field = (uint16_t)(first_field(r.line) + 0x10 * (r.field / 2));
    EXPECT_EQ(e[6].vram, field);
    EXPECT_EQ(e[7].vram, field + 0x20);
    for (int k = 0; k < 8; k++) {
      EXPECT_EQ(e[6].words[k], w16(kPanelRowUpper + 2 * k));
      EXPECT_EQ(e[7].words[k], w16(kPanelRowLower + 2 * k));
    }
    // Score and time: A = the record, Y = the line x 4; the row sender's
    // last row and the side word as the drawers find them.
    ASSERT_EQ(drawers.size(), 2u);
    EXPECT_EQ(drawers[0].site, 0x248DEDu);
    EXPECT_EQ(drawers[1].site, 0x248D51u);
    for (const Drawer &d : drawers) {
      EXPECT_EQ(d.a, r.record);
      EXPECT_EQ(d.y, r.line * 4);
      EXPECT_EQ(d.db, 0x81);
    }
    EXPECT_EQ(drawers[0].w1a, kPanelRowLower);
    EXPECT_EQ(drawers[0].w1c, r.line * 2);
    // The work words.
    EXPECT_EQ(w16(kGoalLineFlags), r.byte0);
    EXPECT_EQ(w16(kPanelSide), r.line * 2);
    EXPECT_EQ(w16(kGoalLineRow), r.line * 4);
    EXPECT_EQ(w16(kGoalLineRecord), r.record);
    EXPECT_EQ(w16(0x0010), line_word(r.line));
    EXPECT_EQ(w16(0x0012), r.team);
    EXPECT_EQ(w16(0x0014), r.field);
    EXPECT_EQ(w16(0x0016), 0);
    EXPECT_EQ(w16(0x0008), r.name ? 0 : 8);  // the conversion counts its characters down; the caption has none
    EXPECT_EQ(w16(0x000A), 0);
    EXPECT_TRUE(all_bytes(0x16B0, 0x16B7, 0));
    EXPECT_TRUE(all_bytes(0x16C4, 0x16CF, 0));
    EXPECT_TRUE(all_bytes(0x1CB8, 0x1CBB, 0));
    expect_changes_within({{0x0000, 0x0001},  // the drawers' digits
                           {0x0008, 0x001F},
                           {0x0048, 0x004B},
                           {0x16B0, 0x16B7},
                           {0x16C4, 0x16CF},
                           {0x16E0, 0x16E1},
                           {0x1CB8, 0x1CDF},
                           {kEntries, kEntries + 199},
                           {kData, kData + 255},
                           {0xD6FE, 0xD701}});
  }
}

// The wipe alone: six entries of eight zero words, three rows of two runs.
TEST_F(GoalLinesTest, WipeQueuesSixRunsOfEightZeros) {
  snapshot();
  cpu->a = 1;
  ASSERT_EQ(call_long(CODE_80CEEA_M0X0), 0u);
  const auto e = queue_view::entries(*this);
  ASSERT_EQ(e.size(), 6u);
  for (int k = 0; k < 6; k++) {
    EXPECT_EQ(e[k].vram, first_field(1) + 0x10 * k);
    EXPECT_EQ(e[k].count, 16);
  }
  EXPECT_EQ(cpu->y, 0);  // the last clear's loop count
  expect_changes_within({{0x0048, 0x004B}, {kEntries, kEntries + 59}, {kData, kData + 95}});
}

// With 8-bit registers each entry hands over at the high byte of its first
// 16-bit immediate; the line's callees hand over first.
TEST_F(GoalLinesTest, ByteWidthsHandOverWhereTheirImmediatesSplit) {
  struct Row {
    RecompFn fn;
    bool near;
    std::vector<uint32_t> targets;
  };
  const Row rows[] = {{CODE_80CDAE_M1X1, false, {0x80CF1A, 0x80CF0E, 0x80CEF8, 0x80CDCB}},
                      {CODE_80CE64_M1X1, false, {0x80CE6F}},
                      {CODE_80CEEA_M1X1, false, {0x80CF1A, 0x80CF0E, 0x80CEF8}},
                      {bank_00_CF06_M1X1, true, {0x80CF1A, 0x80CF0E}},
                      {bank_00_CF13_M1X1, true, {0x80CF1A}}};
  for (const Row &r : rows) {
    SetUp();
    native(1, 1);
    cpu->a = 0x0001;
    cpu->y = 0x0001;
    ASSERT_EQ(r.near ? call_near(r.fn) : call_long(r.fn), 0u);
    std::vector<uint32_t> got;  // this package's hand-overs (not the queue's own)
    for (const BridgeEvent &b : bridges)
      if (b.target >= 0x80C932 && b.target < 0x80CF2A) got.push_back(b.target);
    EXPECT_EQ(got, r.targets);
  }
}

}  // namespace
