// The edge cases of the competition table and its cell writers on the
// canary-WRAM fixture: the result rule and its outcomes, the row choice,
// one row for both teams, rows past the table, and each cell writer's
// arithmetic, carry and scratch words.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_line_and_screens/option_table_wram.h"
#include "runtime/core/recomp.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_A4AD74_M0X0(CpuState *cpu);
uint32_t CODE_A4AD9F_M0X0(CpuState *cpu);
uint32_t CODE_A4AD9F_M1X1(CpuState *cpu);
uint32_t CODE_A4AE16_M0X0(CpuState *cpu);
uint32_t CODE_A4AE16_M1X1(CpuState *cpu);
uint32_t CODE_A4AE2E_M0X0(CpuState *cpu);
uint32_t CODE_A4AE4D_M0X0(CpuState *cpu);
uint32_t CODE_A4AE4D_M1X1(CpuState *cpu);
uint32_t CODE_A4AE64_M0X0(CpuState *cpu);
uint32_t CODE_A4AE8C_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kKnockOut = 0x85DAD6;
constexpr uint32_t kRowSteps[] = {0xA4B049, 0xA4B13A, 0xA4B1E7, 0xA4B257, 0xA4B2CA, 0xA4B34D};
constexpr uint32_t kTable = 0xE3E8;

class CompetitionEdges : public GameFixture {
 protected:
  void start(int m, int x) {
    native(m, x);
    bridges.clear();
    // The hardware multiply of $80:8AD8 from the factors written.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)product : (uint8_t)(product >> 8);
      return true;
    };
    // The knock-out result is the campaign's native result check (carry
    // clear: team 1 won); its entry block is counted.
    knock_outs = 0;
    on_block = [this](uint32_t site) { knock_outs += site == (kKnockOut & 0x7FFFFF); };
    stop_at_block(0xFFFFFFFF, 1);
  }
  // A match of the competition word `word` with the teams' numbers 0 and 1
  // on rows 0 and 1 by every rule.
  void match(uint16_t word, uint16_t s1, uint16_t s2, uint16_t status = 0, uint8_t d442 = 0, uint8_t d443 = 0) {
    set16(0xDE07, word);
    set16(0xDE37, 0);
    set16(0xDE39, 1);
    set8(0xDE4B, 0);
    set8(0xDE4C, 1);
    set16(0x0DA2, s1);
    set16(0x0EA2, s2);
    set16(0x0DD0, status);
    set8(0xD442, d442);
    set8(0xD443, d443);
    for (uint16_t a = 0x0DAB; a <= 0x0DAF; a++) set8(a, 0);
    for (uint16_t a = 0x0EAB; a <= 0x0EAF; a++) set8(a, 0);
    fill(kTable, kTable + 2 * 40 - 1, 0x00);
  }
  uint8_t cell8(int row, int col) const { return w8(kTable + 40 * row + col); }
  uint16_t cell16(int row, int col) const { return w16(kTable + 40 * row + col); }
  int knock_outs = 0;
};

enum Outcome { kTeam1, kTeam2, kDraw };

// The rule (league or knock-out) by the competition word, and the outcome
// it gives; played counts in both rows, goals and difference follow the
// scores whatever the outcome.
TEST_F(CompetitionEdges, ResultRuleAndOutcome) {
  struct Row {
    const char *name;
    uint16_t word, s1, s2, status;
    uint8_t d442, d443;
    Outcome outcome;
    bool knock_out;
  } rows[] = {
      {"word 0, 2-1", 0x0000, 2, 1, 0, 0, 0, kTeam1, true},
      {"word 0, 1-1, equal bytes", 0x0000, 1, 1, 0, 5, 5, kTeam1, true},
      {"word 0, 1-1, D442 smaller", 0x0000, 1, 1, 0, 4, 5, kTeam2, true},
      {"$0002, 1-1 draws", 0x0002, 1, 1, 0, 0, 9, kDraw, false},
      {"$0004, 1-1 draws", 0x0004, 1, 1, 0, 0, 9, kDraw, false},
      {"$0014, 1-1 knock-out", 0x0014, 1, 1, 0, 0, 9, kTeam2, true},
      {"$000C, 1-1 knock-out", 0x000C, 1, 1, 0, 9, 0, kTeam1, true},
      {"$0006, 1-1 draws", 0x0006, 1, 1, 0, 0, 9, kDraw, false},
      {"league 0-3, team 1 by $1000", 0x0002, 0, 3, 0x1000, 0, 0, kTeam1, false},
      {"league 3-0, team 2 by $0800", 0x0002, 3, 0, 0x0800, 0, 0, kTeam2, false},
      {"league 1-4", 0x0004, 1, 4, 0, 0, 0, kTeam2, false},
      {"league 4-1", 0x0002, 4, 1, 0, 0, 0, kTeam1, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    match(r.word, r.s1, r.s2, r.status, r.d442, r.d443);
    snapshot();
    EXPECT_EQ(call_long(CODE_A4AD74_M0X0), 0u);
    EXPECT_EQ(knock_outs > 0, r.knock_out);
    EXPECT_EQ(cell8(0, 0x00), r.outcome == kTeam1 ? 1 : 0);
    EXPECT_EQ(cell8(0, 0x01), r.outcome == kTeam2 ? 1 : 0);
    EXPECT_EQ(cell8(1, 0x00), r.outcome == kTeam2 ? 1 : 0);
    EXPECT_EQ(cell8(1, 0x01), r.outcome == kTeam1 ? 1 : 0);
    EXPECT_EQ(cell8(0, 0x02), r.outcome == kDraw ? 1 : 0);
    EXPECT_EQ(cell8(1, 0x02), r.outcome == kDraw ? 1 : 0);
    EXPECT_EQ(cell8(0, 0x13), 1);
    EXPECT_EQ(cell8(1, 0x13), 1);
    EXPECT_EQ(cell16(0, 0x03), r.s1);
    EXPECT_EQ(cell16(1, 0x03), r.s2);
    EXPECT_EQ(cell16(0, 0x05), (uint16_t)(r.s1 - r.s2));
    EXPECT_EQ(cell16(1, 0x05), (uint16_t)(r.s2 - r.s1));
    // The rows and the scratch words of the update and its best-of row
    // steps only (and the sixth player's byte past row 1 is left alone).
    expect_changes_within({{0x0000, 0x001F}, {kTable, kTable + 79}});
  }
}

// The totals: the count bytes read as bytes, the formation stored (not
// added), the bests left to the six row steps, called in order with the
// two row offsets kept in $0004/$0006.
TEST_F(CompetitionEdges, TotalsAndRowSteps) {
  start(0, 0);
  match(0x0000, 2, 5);
  const uint8_t counts1[] = {3, 0xFF, 7, 1, 2}, counts2[] = {9, 8, 0, 6, 0x80};
  for (int i = 0; i < 5; i++) {
    set8(0x0DAB + i, counts1[i]);
    set8(0x0EAB + i, counts2[i]);
  }
  set16(0x0DA6, 0x1203);
  set16(0x0EA6, 0x3405);
  // Row 0 already counts: won 250, goals $FFFE, +$09 $00F0, formation 9.
  set8(kTable + 0x00, 250);
  set16(kTable + 0x03, 0xFFFE);
  set16(kTable + 0x09, 0x00F0);
  set8(kTable + 0x14, 9);
  std::vector<uint32_t> steps;
  on_block = [&steps](uint32_t site) {
    for (uint32_t a : kRowSteps)
      if (site == (a & 0x7FFFFF)) steps.push_back(a);
  };
  stop_at_block(0xFFFFFFFF);  // arms the site hook
  EXPECT_EQ(call_long(CODE_A4AD74_M0X0), 0u);
  // Columns of the counts +$AB..+$AF: +$0D, +$0F, +$11, +$09, +$0B.
  const int cols[] = {0x0D, 0x0F, 0x11, 0x09, 0x0B};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cell16(0, cols[i]), (uint16_t)(counts1[i] + (cols[i] == 0x09 ? 0xF0 : 0)));
    EXPECT_EQ(cell16(1, cols[i]), counts2[i]);
  }
  EXPECT_EQ(cell16(0, 0x03), 0x0000);  // wraps
  EXPECT_EQ(cell8(0, 0x00), 250);      // team 2 won
  EXPECT_EQ(cell8(1, 0x00), 1);
  EXPECT_EQ(cell8(0, 0x14), 0x03);
  EXPECT_EQ(cell8(1, 0x14), 0x05);
  EXPECT_EQ(steps, std::vector<uint32_t>(std::begin(kRowSteps), std::end(kRowSteps)));
  EXPECT_EQ(w16(0x0004), 0x0000);
  EXPECT_EQ(w16(0x0006), 0x0028);
}

// The row choice: rows 0 and 1, the numbers themselves ($0400 first), or
// the numbers' rows by the table $7E:DE4B; X and Y the offsets, which the
// two other rules also leave in $0000 and $0008.
TEST_F(CompetitionEdges, RowChoice) {
  struct Row {
    const char *name;
    uint16_t word, n1, n2;
    uint8_t row_of_n1, row_of_n2;
    uint16_t x, y;
  } rows[] = {
      {"rows 0 and 1", 0x0000, 3, 5, 7, 7, 0x0000, 0x0028},
      {"$0400: the numbers", 0x0400, 3, 5, 7, 7, 0x0078, 0x00C8},
      {"$0402: the numbers first", 0x0402, 3, 5, 7, 7, 0x0078, 0x00C8},
      {"$0002: by the table", 0x0002, 4, 2, 6, 0, 0x00F0, 0x0000},
      {"$0400: a number's low byte", 0x0400, 0x0102, 0x0001, 7, 7, 0x0050, 0x0028},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0xDE07, r.word);
    set16(0xDE37, r.n1);
    set16(0xDE39, r.n2);
    fill(0xDE4B, 0xDE5F, 7);
    set8(0xDE4B + r.n1, r.row_of_n1);
    set8(0xDE4B + r.n2, r.row_of_n2);
    set16(0x0000, 0xAAAA);
    set16(0x0008, 0xBBBB);
    EXPECT_EQ(call_long(CODE_A4AD9F_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->y, r.y);
    const bool kept = r.word == 0x0000;
    EXPECT_EQ(w16(0x0000), kept ? 0xAAAA : r.x);
    EXPECT_EQ(w16(0x0008), kept ? 0xBBBB : r.y);
  }
}

// Both teams on one row: every step adds both halves to it.
TEST_F(CompetitionEdges, OneRowForBothTeams) {
  start(0, 0);
  match(0x0400, 3, 1);
  set16(0xDE37, 2);
  set16(0xDE39, 2);
  fill(kTable + 80, kTable + 119, 0);
  EXPECT_EQ(call_long(CODE_A4AD74_M0X0), 0u);
  EXPECT_EQ(cell8(2, 0x13), 2);
  EXPECT_EQ(cell8(2, 0x00), 1);
  EXPECT_EQ(cell8(2, 0x01), 1);
  EXPECT_EQ(cell16(2, 0x03), 4);
  EXPECT_EQ(cell16(2, 0x05), 0);
}

// A row number of 8 or more is used as it stands: row 8 starts at
// $7E:E528, the words after the table (the front-end word and the
// situation index $7E:E52A) take the update's cells.
TEST_F(CompetitionEdges, RowEightWritesPastTheTable) {
  start(0, 0);
  match(0x0400, 2, 0);
  set16(0xDE37, 8);
  set16(0xDE39, 1);
  fill(0xE528, 0xE550, 0x00);
  set16(0xE52A, 0x0003);
  EXPECT_EQ(call_long(CODE_A4AD74_M0X0), 0u);
  EXPECT_EQ(w8(0xE528), 0x01);   // won
  EXPECT_EQ(w16(0xE52B), 0x0002);  // goals at +$03, over the index's high byte
  EXPECT_EQ(w8(0xE53B), 0x01);   // played
}

// The cell writers: the cell and carry each leaves, A, and the column and
// value kept in $0000 and $0002.
TEST_F(CompetitionEdges, CellWriters) {
  struct Row {
    const char *name;
    RecompFn fn;
    int m;
    uint16_t a, x, y, before;  // the cell word at A + X before
    uint16_t after, result;
    int carry;  // -1: not looked at
  } rows[] = {
      {"word add -1 to 3", CODE_A4AE16_M0X0, 0, 0x0028, 0x0005, 0xFFFF, 0x0003, 0x0002, 0x0002, 1},
      {"word add without carry", CODE_A4AE16_M0X0, 0, 0x0000, 0x0003, 0x0002, 0x0010, 0x0012, 0x0012, 0},
      {"word add, 8-bit: a byte", CODE_A4AE16_M1X1, 1, 0x00F0, 0x0013, 0x0081, 0x90A0, 0x9021, 0x0021, 1},
      {"byte add 1 to $FF", CODE_A4AE2E_M0X0, 0, 0x0050, 0x0013, 0x0001, 0x12FF, 0x1200, 0x0100, -1},
      {"byte add keeps the next byte", CODE_A4AE2E_M0X0, 0, 0x0000, 0x0000, 0x0104, 0x5510, 0x5514, 0x0114, -1},
      {"byte store $0E24", CODE_A4AE4D_M0X0, 0, 0x0000, 0x0018, 0x0E24, 0x7777, 0x7724, 0x0E24, -1},
      {"byte store, 8-bit", CODE_A4AE4D_M1X1, 1, 0x0078, 0x0014, 0x0E24, 0x7777, 0x7724, 0x0024, -1},
      {"maximum: 3 against 3 kept", CODE_A4AE64_M0X0, 0, 0x0028, 0x0017, 0x0003, 0x1003, 0x1003, 0x0003, 0},
      {"maximum: 4 against 3 stored", CODE_A4AE64_M0X0, 0, 0x0028, 0x0017, 0x0004, 0x1003, 0x1004, 0x0004, 1},
      {"maximum: 0 against 0 kept", CODE_A4AE64_M0X0, 0, 0x0000, 0x0015, 0x0000, 0x2200, 0x2200, 0x0000, 0},
      {"maximum: $8000 above stored", CODE_A4AE64_M0X0, 0, 0x0000, 0x0015, 0x8000, 0x2200, 0x2200, 0x8000, 1},
      {"maximum: $9000 above kept", CODE_A4AE64_M0X0, 0, 0x0000, 0x0015, 0x9000, 0x2200, 0x2200, 0x0000, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(r.m, r.m);
    const uint32_t at = kTable + (uint16_t)(r.m ? (uint8_t)(r.a + r.x) : r.a + r.x);
    set16(at, r.before);
    cpu->a = r.a;
    cpu->x = r.x;
    cpu->y = r.y;
    if (r.m) {
      cpu->x &= 0xFF;
      cpu->y &= 0xFF;
    }
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(at), r.after);
    EXPECT_EQ(cpu->a & (r.m && r.fn == CODE_A4AE16_M1X1 ? 0xFF : 0xFFFF), r.result);
    EXPECT_EQ(cpu->flag_m, r.fn == CODE_A4AE16_M1X1 ? 1 : 0);
    if (r.carry >= 0) {
      EXPECT_EQ(cpu->flag_c, r.carry);
    }
    EXPECT_EQ(cpu->x, (uint16_t)(at - kTable));
    EXPECT_EQ(r.m ? w8(0x0000) : w16(0x0000), r.m ? (r.x & 0xFF) : r.x);
    EXPECT_EQ(r.m ? w8(0x0002) : w16(0x0002), r.m ? (r.y & 0xFF) : r.y);
    expect_changes_within({{0x0000, 0x0003}, {at, at + 1}});
  }
}

// A cell index from $1C18 on reaches into bank $7F.
TEST_F(CompetitionEdges, CellIndexReachesBankSevenF) {
  start(0, 0);
  set16(0x10008, 0x7FFF);
  cpu->a = 0x1C00;
  cpu->x = 0x0020;
  cpu->y = 0x0102;
  snapshot();
  EXPECT_EQ(call_long(CODE_A4AE16_M0X0), 0u);
  EXPECT_EQ(w16(0x10008), 0x8101);
  expect_changes_within({{0x0000, 0x0003}, {0x10008, 0x10009}});
}

// The scratch clear: $0008-$001F zero, $0000-$0007 kept, A = X = $0018
// with a 16-bit accumulator.
TEST_F(CompetitionEdges, ScratchClear) {
  start(0, 0);
  for (int i = 0; i < 0x20; i++) set8(i, (uint8_t)(0x40 + i));
  snapshot();
  EXPECT_EQ(call_long(CODE_A4AE8C_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0x0008, 0x001F, 0x00));
  EXPECT_TRUE(unchanged(0x0000, 0x0007));
  EXPECT_EQ(cpu->a, 0x0018);
  EXPECT_EQ(cpu->x, 0x0018);
  EXPECT_EQ(cpu->flag_m, 0);
  expect_changes_within({{0x0008, 0x001F}});
}

// The 8-bit row choice: bit 7 of the competition word clear branches into
// the string tail $A4:AD58 (its text routine entered), set hands over at
// $A4:ADAE after ORA [$DE] and ROR $0289,X.
TEST_F(CompetitionEdges, EightBitRowChoice) {
  for (const uint16_t word : {0x0004, 0x0084}) {
    SCOPED_TRACE(word);
    start(1, 1);
    set16(0xDE07, word);
    set8(0xDE, 0x40);
    set8(0xDF, 0x12);
    set8(0xE0, 0x7E);
    set8(0x1240, 0x21);
    set8(0x0289 + 0x04, 0x03);
    cpu->x = 0x04;
    bool tail = false;
    on_block = [&](uint32_t site) { tail = tail || site == 0x24AD58; };
    stop_at_block(0xFFFFFFFF, 1);
    call_long(CODE_A4AD9F_M1X1);
    bool handed = false;
    for (const BridgeEvent &b : bridges) handed = handed || (b.kind == 'e' && b.target == 0xA4ADAE);
    EXPECT_EQ(tail, word == 0x0004);
    EXPECT_EQ(handed, word == 0x0084);
    // ORA [$DE] read $7E:1240 into the competition word's low byte.
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == 0xA4ADAE) {
        EXPECT_EQ(b.a & 0xFF, 0xA5);
      }
  }
}

}  // namespace
