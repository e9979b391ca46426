// The competition table's best-of rows on the canary-WRAM fixture: which
// entries of a match list each writer counts, ties and equal values, empty
// lists and indices past 19, the running total, the opponent stored as its
// low byte, and the player rows with and without the remapped list numbers.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kTable = 0xE3E8;
constexpr uint32_t kRemap = 0x85C113;
constexpr uint16_t kTeam1Word = 0x0112, kTeam2Word = 0x0234;  // low bytes $12 and $34

class RowsEdges : public GameFixture {
 protected:
  void start() {
    native(0, 0);
    set16(0x0004, 0);   // team 1's row
    set16(0x0006, 40);  // team 2's
    fill(kTable, kTable + 79, 0x00);
    set16(0x0DA0, kTeam1Word);
    set16(0x0EA0, kTeam2Word);
    // The hardware multiply of $80:8AD8 from the factors written.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)product : (uint8_t)(product >> 8);
      return true;
    };
  }
  void list(uint16_t at, const std::vector<uint8_t> &e, uint8_t high = 0) {
    set8(at, (uint8_t)e.size());
    set8(at + 1, high);
    for (size_t j = 0; j < e.size(); j++) set8(at + 2 + (uint32_t)j, e[j]);
  }
  uint8_t cell(int row, int c) const { return w8(kTable + 40 * row + c); }
  uint16_t cell16(int row, int c) const { return w16(kTable + 40 * row + c); }
  // Only the two rows, the cell writers' parking words, the scratch words
  // and the stack change.
  void expect_rows_only() const {
    expect_changes_within({{0x0000, 0x0003}, {0x0008, 0x001F}, {kTable, kTable + 79}, {0x0100, 0x01FF}});
  }
};

const std::vector<uint8_t> kMixed = {0x03, 0x83, 0x03, 0x05, 0x85, 0x85, 0x85, 0x15, 0x16, 0x93, 0x00, 0x80, 0x03};

struct ListCase {
  const char *name;
  RecompFn fn;
  bool second_list;  // $7E:D7F4, else $7E:3FB8
  std::vector<uint8_t> entries;
  uint8_t high = 0;  // the high byte of the list's count word
  uint8_t held = 0;  // the best-of cell before, with the annotations $0A and $77
  // After: the best-of cell and its two annotations (untouched: held, $0A,
  // $77), and the running total's word (from $1000).
  int row;
  uint8_t best, index, opponent;
  uint16_t total;
};

TEST_F(RowsEdges, ListWritersCountTheirTeamsEntriesByIndex) {
  const ListCase cases[] = {
      // Team 1: index 3 three times; $15 and $16 count in the total only.
      {"first list, team 1", CODE_A4B1E7_M0X0, false, kMixed, 0, 0, 0, 3, 3, 0x34, 0x1000},
      {"first list, team 2", CODE_A4B257_M0X0, false, kMixed, 0, 0, 1, 3, 5, 0x12, 0x1000},
      {"second list, team 1", CODE_A4B2CA_M0X0, true, kMixed, 0, 0, 0, 3, 3, 0x34, 0x1007},
      {"second list, team 2", CODE_A4B34D_M0X0, true, kMixed, 0, 0, 1, 3, 5, 0x12, 0x1006},
      // Two indices with the highest count: the lower one stays.
      {"tie, team 1", CODE_A4B2CA_M0X0, true, {0x07, 0x02, 0x07, 0x02}, 0, 0, 0, 2, 2, 0x34, 0x1004},
      {"tie, team 2", CODE_A4B257_M0X0, false, {0x89, 0x84, 0x84, 0x89}, 0, 0, 1, 2, 4, 0x12, 0x1000},
      // A count equal to the cell keeps the earlier holder.
      {"equal count", CODE_A4B1E7_M0X0, false, kMixed, 0, 3, 0, 3, 0x0A, 0x77, 0x1000},
      {"lower count", CODE_A4B34D_M0X0, true, kMixed, 0, 9, 1, 9, 0x0A, 0x77, 0x1006},
      // Team 2's entries only: team 1's writers find nothing to count.
      {"team 2 only, first list", CODE_A4B1E7_M0X0, false, {0x81, 0x81, 0x82, 0x94, 0x80}, 0, 0, 0, 0, 0x0A, 0x77,
       0x1000},
      {"team 2 only, second list", CODE_A4B2CA_M0X0, true, {0x81, 0x81, 0x82, 0x94, 0x80}, 0, 0, 0, 0, 0x0A, 0x77,
       0x1000},
      {"team 2 only, team 2", CODE_A4B257_M0X0, false, {0x81, 0x81, 0x82, 0x94, 0x80}, 0, 0, 1, 2, 1, 0x12, 0x1000},
      {"team 2 only, team 2 total", CODE_A4B34D_M0X0, true, {0x81, 0x81, 0x82, 0x94, 0x80}, 0, 0, 1, 2, 1, 0x12,
       0x1005},
      // Indices of 20 and more: scanned, counted in the total, never a best.
      {"indices past 19", CODE_A4B2CA_M0X0, true, {0x14, 0x7F, 0x14}, 0, 0, 0, 0, 0x0A, 0x77, 0x1003},
      // An empty list leaves the row alone; the count is the low byte only.
      {"empty", CODE_A4B2CA_M0X0, true, {}, 0x05, 0, 0, 0, 0x0A, 0x77, 0x1000},
      {"empty, team 2", CODE_A4B257_M0X0, false, {}, 0xFF, 0, 1, 0, 0x0A, 0x77, 0x1000},
  };
  for (const ListCase &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    const int base = c.second_list ? 0x1E : 0x19;
    for (int r = 0; r < 2; r++) {
      set8(kTable + 40 * r + base, c.held);
      set8(kTable + 40 * r + base + 1, 0x0A);
      set8(kTable + 40 * r + base + 2, 0x77);
      set16(kTable + 40 * r + 0x07, 0x1000);
    }
    list(c.second_list ? 0xD7F4 : 0x3FB8, c.entries, c.high);
    snapshot();
    ASSERT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(cell(c.row, base), c.best);
    EXPECT_EQ(cell(c.row, base + 1), c.index);
    EXPECT_EQ(cell(c.row, base + 2), c.opponent);
    EXPECT_EQ(cell16(c.row, 0x07), c.total);
    // The other team's row stays as it was.
    EXPECT_EQ(cell(1 - c.row, base), c.held);
    EXPECT_EQ(cell16(1 - c.row, 0x07), 0x1000);
    expect_rows_only();
  }
}

struct MatchCase {
  const char *name;
  uint16_t score1, score2;
  uint8_t ae1, af1, ae2, af2;
  uint8_t held;  // every best-of cell before; annotations $66
  bool raised[8];  // $21, $23, $17, $1C of row 0, then of row 1
};

TEST_F(RowsEdges, MatchBestsRaiseOnlyWithAGreaterValue) {
  const MatchCase cases[] = {
      {"all greater", 5, 4, 7, 8, 9, 10, 3, {true, true, true, true, true, true, true, true}},
      {"all equal", 3, 3, 3, 3, 3, 3, 3, {false, false, false, false, false, false, false, false}},
      {"zeros on empty cells", 0, 0, 0, 0, 0, 0, 0, {false, false, false, false, false, false, false, false}},
      {"mixed", 2, 6, 4, 1, 0, 9, 3, {true, false, false, true, false, true, true, false}},
  };
  constexpr int kCells[4] = {0x21, 0x23, 0x17, 0x1C};
  for (const MatchCase &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    for (int r = 0; r < 2; r++)
      for (int k : kCells) {
        set8(kTable + 40 * r + k, c.held);
        set8(kTable + 40 * r + k + 1, 0x66);
      }
    set16(0x0DA2, c.score1);
    set16(0x0EA2, c.score2);
    set8(0x0DAE, c.ae1);
    set8(0x0DAF, c.af1);
    set8(0x0EAE, c.ae2);
    set8(0x0EAF, c.af2);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4B049_M0X0), 0u);
    const uint8_t values[8] = {c.ae1,
                               c.af1,
                               (uint8_t)c.score1,
                               (uint8_t)c.score2,
                               c.ae2,
                               c.af2,
                               (uint8_t)c.score2,
                               (uint8_t)c.score1};
    for (int n = 0; n < 8; n++) {
      const int r = n / 4, k = kCells[n % 4];
      SCOPED_TRACE(n);
      EXPECT_EQ(cell(r, k), c.raised[n] ? values[n] : c.held);
      EXPECT_EQ(cell(r, k + 1), c.raised[n] ? (r == 0 ? 0x34 : 0x12) : 0x66);
    }
    expect_rows_only();
  }
}

TEST_F(RowsEdges, PlayerRowsByListNumberAndTheirRemap) {
  struct Case {
    const char *name;
    uint16_t word;  // the competition word: bit 2 remaps
    uint16_t n1, n2;
    uint16_t k1, k2;  // the rows read
  };
  // The cup's slot conversion (native): 6 -> 4, 7 -> 5.
  const Case cases[] = {
      {"plain", 0xFFFB, 3, 5, 3, 5},
      {"remapped", 0x0004, 6, 7, 4, 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    std::vector<uint16_t> remapped;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this, &remapped](uint32_t site) {
      if (site == (kRemap & 0x7FFFFF)) remapped.push_back(cpu->a);
    };
    set16(0x0050, 1);  // the conversion reads the kind from $7E:DE07 as well
    // The divide by 6 inside the conversion: the divider answers as the
    // hardware does, in the result registers the multiply shares.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr < 0x4214 || addr > 0x4217) return false;
      bool divided = false;
      for (auto it = regs.rbegin(); it != regs.rend(); ++it)
        if (it->kind == 'w' && (it->addr == 0x4203 || it->addr == 0x4206)) {
          divided = it->addr == 0x4206;
          break;
        }
      uint16_t q = 0, r = 0;
      if (divided) {
        const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
        const uint8_t divisor = last_write(0x4206, 1);
        q = (uint16_t)(dividend / divisor);
        r = (uint16_t)(dividend % divisor);
      } else {
        r = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      }
      *v = (uint8_t)((addr < 0x4216 ? q : r) >> (addr & 1 ? 8 : 0));
      return true;
    };
    set16(0xDE07, c.word);
    set16(0xDE37, c.n1);
    set16(0xDE39, c.n2);
    fill(0xE000, 0xE000 + 20 * 8 - 1, 0x01);
    // Row k1: its highest byte at indices 7 and 12 (the lower one stays);
    // row k2: at index 19, after a smaller one at 0.
    set8(0xE000 + 20 * c.k1 + 7, 0x40);
    set8(0xE000 + 20 * c.k1 + 12, 0x40);
    set8(0xE000 + 20 * c.k2 + 0, 0x30);
    set8(0xE000 + 20 * c.k2 + 19, 0x31);
    set8(kTable + 0x15, 0x02);
    set8(kTable + 40 + 0x15, 0x31);  // team 2's cell already holds 0x31 at index 9
    set8(kTable + 40 + 0x16, 0x09);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4B13A_M0X0), 0u);
    const std::vector<uint16_t> asked = (c.word & 4) ? std::vector<uint16_t>{c.n1, c.n2} : std::vector<uint16_t>{};
    EXPECT_EQ(remapped, asked);
    EXPECT_EQ(cell(0, 0x15), 0x40);
    EXPECT_EQ(cell(0, 0x16), 7);
    EXPECT_EQ(cell(1, 0x15), 0x31);
    EXPECT_EQ(cell(1, 0x16), 9);
    EXPECT_EQ(w16(0x0018), 20 * c.k1);
    EXPECT_EQ(w16(0x001A), 20 * c.k2);
    expect_rows_only();
  }
}

}  // namespace
