// The goal-scorer line on the canary-WRAM fixture: the goal count and its
// digits, the caption's fifth column, the scorer's side and squad block,
// the name rows copied into the panel tile map, and nothing written when
// the panel sequence is not showing a goal. The name rows ($80:CBB6) run
// natively; the tall digits ($A4:8FB4/$A4:8FB9) belong to another package:
// they run in the interpreter, recorded here with their inputs.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_panels/marks_and_goals.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/recomp_team_panels/line_fixture.h"

namespace {

constexpr uint32_t kMap = 0x1F000;  // the panel tile map's WRAM offset ($7F:F000)
constexpr uint16_t kSlot = 6;

uint32_t cell(int row, int column) { return kMap + 0x40 * row + 2 * column; }

class GoalScorerLineTest : public line_test::LineFixture {
 protected:
  void SetUp() override {
    LineFixture::SetUp();
    queue_view::multiplier(*this);  // the digits divide by ten
  }
  void scorer(uint16_t page, uint16_t team, uint8_t lineup, uint16_t control, const std::vector<uint8_t> &list) {
    set16(kPanelSeqKind, 0);
    set16(kLastToucher, page);
    set16(page + 0x68, kSlot);
    set16(page + 0x9A, team);
    set8((team == 0x0E00 ? 0x3FA4 : 0x3F90) + kSlot, lineup);
    set16(team == 0x0E00 ? kTeam2Control : kTeam1Control, control);
    set16(0x3FB8, (uint16_t)list.size());
    for (size_t i = 0; i < list.size(); i++) set8(0x3FBA + (uint32_t)i, list[i]);
  }
  const BridgeEvent *call_of(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'c' && b.target == target) return &b;
    return nullptr;
  }
};

// The count of the scorer's entries (the other side's same line-up byte is
// not his: bit 7 tells the sides apart) becomes two digits; the caption
// takes a fifth column unless the count is 1; the name rows go to rows 7
// and 8 from column 7; $15B4 is 1 on return.
TEST_F(GoalScorerLineTest, CountDigitsCaptionAndName) {
  struct Row {
    const char *what;
    uint16_t page, team, control;
    uint8_t lineup;
    std::vector<uint8_t> list;
    int tens, ones;
    uint16_t side, block;
  };
  const Row rows[] = {
      {"one goal", 0x0600, 0x0D00, 0x0000, 0x02, {0x82, 0x02}, 0, 1, 0, kSquadBlock1},
      {"line-up flag counts", 0x0600, 0x0D00, 0x8000, 0x22, {0x22, 0x02, 0x22, 0xA2}, 0, 2, 2, kSquadBlock1},
      {"ten goals", 0x0900, 0x0D00, 0x0000, 0x13, std::vector<uint8_t>(10, 0x13), 1, 0, 0, kSquadBlock1},
      {"team 2, right", 0x1000, 0x0E00, 0x8000, 0x04, {0x84, 0x04, 0x84}, 0, 2, 2, kSquadBlock2},
      {"team 2, left", 0x1300, 0x0E00, 0x7FFF, 0x1F, std::vector<uint8_t>(46, 0x9F), 4, 6, 0, kSquadBlock2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    scorer(r.page, r.team, r.lineup, r.control, r.list);
    snapshot();
    cpu->db = 0x8B;
    // The count's digits go to subsystem 43's digit writers (native): their
    // entries are recorded with A and X.
    struct Visit {
      uint32_t site;
      uint16_t a, x;
    };
    std::vector<Visit> visits;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [&](uint32_t site) {
      if (site == 0x248FB4 || site == 0x248FB9) visits.push_back({site, cpu->a, cpu->x});
    };
    ASSERT_EQ(call_long(CODE_80C932_M0X0), 0u);
    ASSERT_GE(visits.size(), 2u);
    const Visit &tens = visits.front(), &ones = visits.back();
    EXPECT_EQ(tens.site, 0x248FB4u);
    EXPECT_EQ(ones.site, 0x248FB9u);
    EXPECT_EQ(tens.a, r.tens);
    EXPECT_EQ(tens.x, 0x01E6);  // row 7, column 19
    EXPECT_EQ(ones.a, r.ones);
    EXPECT_EQ(ones.x, 0x01E8);
    const bool one = r.tens == 0 && r.ones == 1;
    const uint16_t upper[] = {0x2040, 0x2050, 0x2035, 0x204A}, lower[] = {0x2041, 0x2051, 0x2036, 0x204B};
    for (int k = 0; k < 4; k++) {
      EXPECT_EQ(w16(cell(7, 22 + k)), upper[k]);
      EXPECT_EQ(w16(cell(8, 22 + k)), lower[k]);
    }
    EXPECT_EQ(w16(cell(7, 26)), one ? 0xA5A5 : 0x2057);
    EXPECT_EQ(w16(cell(8, 26)), one ? 0xA5A5 : 0x2058);
    // The name rows ($80:CBB6, native) copied into the tile map.
    for (int k = 0; k < 8; k++) {
      EXPECT_EQ(w16(cell(7, 7 + k)), w16(kPanelRowUpper + 2 * k));
      EXPECT_EQ(w16(cell(8, 7 + k)), w16(kPanelRowLower + 2 * k));
    }
    EXPECT_EQ(w16(kPanelIndex), (r.lineup & 0x1F) * 2);
    EXPECT_EQ(w16(kPanelSide), r.side);
    EXPECT_EQ(w16(kPanelHold), 1);
    EXPECT_EQ(w16(0x0002), r.lineup | (r.team == 0x0E00 ? 0x80 : 0));  // the scorer byte
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0000, 0x0003},
                           {0x0008, 0x001F},  // the name rows' direct-page words
                           {0x15B4, 0x15B5},
                           {0x16E0, 0x16E1},
                           {0x16E4, 0x16E5},
                           {0x1CC0, 0x1CDF},
                           {cell(7, 7), cell(7, 15) - 1},
                           {cell(7, 19), cell(7, 21) - 1},  // the count's digits
                           {cell(8, 19), cell(8, 21) - 1},
                           {cell(7, 22), cell(7, 27) - 1},
                           {cell(8, 7), cell(8, 15) - 1},
                           {cell(8, 22), cell(8, 27) - 1}});
  }
}

// Not a goal ($15A4 not 0): no WRAM is written and nothing is called.
TEST_F(GoalScorerLineTest, OtherPanelKindsWriteNothing) {
  for (uint16_t kind : {1, 0x0100, 0xFFFF}) {
    SetUp();
    scorer(0x0600, 0x0D00, 0x02, 0, {0x02});
    set16(kPanelSeqKind, kind);
    set16(kPanelHold, 7);
    snapshot();
    ASSERT_EQ(call_long(CODE_80C932_M0X0), 0u);
    EXPECT_TRUE(bridges.empty());
    EXPECT_TRUE(changes().empty());
  }
}

// $80:C9EC takes team 1's tables only for the team word $0D00; the panel
// side is bit 15 of that team's control word.
TEST_F(GoalScorerLineTest, SquadPointersFollowTheTeamWord) {
  struct Row {
    uint16_t team, control1, control2;
    bool team2;
    uint16_t side;
  };
  const Row rows[] = {{0x0D00, 0x8000, 0x0000, false, 2},
                      {0x0D00, 0x7FFF, 0x8000, false, 0},
                      {0x0E00, 0x0000, 0x8000, true, 2},
                      {0x0D01, 0x8000, 0x0000, true, 0},
                      {0x0000, 0x0000, 0xFFFF, true, 2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.team);
    SetUp();
    set16(0x0A00 + 0x68, 9);
    set16(0x0A00 + 0x9A, r.team);
    set16(0x3F90 + 9, 0x4027);  // team 1: roster 7 (bit 5 and the byte above ignored)
    set16(0x3FA4 + 9, 0x0011);  // team 2: roster 17
    set16(kTeam1Control, r.control1);
    set16(kTeam2Control, r.control2);
    snapshot();
    cpu->y = 0x0A00;
    ASSERT_EQ(call_near(bank_00_C9EC_M0X0), 0u);
    EXPECT_EQ(w16(kPanelIndex), r.team2 ? 34 : 14);
    EXPECT_EQ(w16(kPanelSide), r.side);
    EXPECT_EQ(w16(0x0016), r.team2 ? kSquadBlock2 : kSquadBlock1);
    EXPECT_EQ(cpu->a, w16(0x0016));
    EXPECT_EQ(cpu->x, 9);
    EXPECT_EQ(cpu->y, r.side);
    expect_changes_within({{0x0016, 0x0017}, {0x16E0, 0x16E1}, {0x16E4, 0x16E5}});
  }
}

// The goal count compares entry 0 whatever the list's count: with a count
// of 0 X runs round all 65536 entries (into bank $7F) before the test
// stops it.
TEST_F(GoalScorerLineTest, GoalCountTestsAfterTheIncrement) {
  scorer(0x0600, 0x0D00, 0x02, 0, {0x02});
  ASSERT_EQ(call_near(bank_00_CA3B_M0X0), 0u);
  EXPECT_EQ(cpu->a, 1);
  EXPECT_EQ(cpu->x, 1);

  SetUp();
  scorer(0x0600, 0x0D00, 0x02, 0, {});
  set8(0x3FBA, 0x02);            // entry 0
  set8(0x3FBA + 0xFFFF, 0x02);   // entry $FFFF, in bank $7F
  set8(0x3FBA + 0x10000, 0x02);  // beyond: not compared
  ASSERT_EQ(call_near(bank_00_CA3B_M0X0), 0u);
  EXPECT_EQ(cpu->a, 2);
  EXPECT_EQ(cpu->x, 0);
}

// The scorer byte: the line-up byte as it stands, bit 7 for a page from
// $1000 up (the team word is not read).
TEST_F(GoalScorerLineTest, ScorerByteMarksPagesOfTeam2) {
  struct Row {
    uint16_t page;
    uint8_t want;
  };
  for (const Row &r : {Row{0x0500, 0x3B}, Row{0x0FFF, 0x3B}, Row{0x1000, 0xA1}, Row{0x1900, 0xA1}}) {
    SetUp();
    set16(r.page + 0x68, 3);
    set16(r.page + 0x9A, 0x0D00);
    set16(0x3F90 + 3, 0xFF3B);
    set16(0x3FA4 + 3, 0xFF21);
    snapshot();
    cpu->y = r.page;
    ASSERT_EQ(call_near(bank_00_CA60_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want);
    EXPECT_EQ(w16(0x0002), r.want);
    EXPECT_EQ(cpu->x, 3);
    expect_changes_within({{0x0002, 0x0003}});
  }
}

// With 8-bit registers: $80:CA60's CPY #$00 and BPL run into $80:C9EC's
// line-up read (hand-over at $80:C9FD) or, not taken, into ORA, LDY and ROR
// (hand-over at $80:CA6E); $80:CA3B hands over after LDX #$00 and the line
// after AND #$F0.
TEST_F(GoalScorerLineTest, ByteWidthsHandOverWhereTheirImmediatesSplit) {
  struct Row {
    RecompFn fn;
    bool near;
    uint16_t y;
    std::vector<uint32_t> targets;
  };
  const Row rows[] = {{bank_00_CA60_M1X1, true, 0x0040, {0x80C9FD}},
                      {bank_00_CA60_M1X1, true, 0x0090, {0x80CA6E}},
                      {bank_00_CA3B_M1X1, true, 0, {0x80C9FD, 0x80CA49}},
                      {CODE_80C932_M1X1, false, 0, {0x80C9FD, 0x80CA49, 0x80C947}}};
  for (const Row &r : rows) {
    SetUp();
    scorer(0x0600, 0x0D00, 0x02, 0, {0x02});
    native(1, 1);
    cpu->y = r.y;
    ASSERT_EQ(r.near ? call_near(r.fn) : call_long(r.fn), 0u);
    std::vector<uint32_t> got;  // this package's hand-overs
    for (const BridgeEvent &b : bridges)
      if (b.target >= 0x80C932 && b.target < 0x80CF2A) got.push_back(b.target);
    EXPECT_EQ(got, r.targets);
  }
  // The 8-bit line returns at once when the kind's low byte is not 0.
  SetUp();
  scorer(0x0600, 0x0D00, 0x02, 0, {0x02});
  set16(kPanelSeqKind, 0x0001);
  native(1, 1);
  snapshot();
  ASSERT_EQ(call_long(CODE_80C932_M1X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_TRUE(changes().empty());
}

}  // namespace
