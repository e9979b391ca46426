// The controller records' set-up on the canary-WRAM fixture: the game
// functions each pad's button sets give (the first set that holds a button
// wins, a button in none acts as Y), the fixed words and indices of all
// five records, and the binding of the first records to the set's list:
// the marked and team bits, the records past the list's end, and the
// terminator's pass past five entries.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_update/ball_control.h"
#include "tests/recomp_ball_control/control_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kRecords = 0x1AA0, kRecordSize = 0x30, kSets = 0x1FB0;

class ControllerRecordsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    control_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                      [](uint32_t) { return true; });
  }
  uint32_t record(int n) const { return kRecords + kRecordSize * n; }
  void sets(int pad, uint16_t a, uint16_t b, uint16_t x) {
    set16(kSets + 12u * pad, a);
    set16(kSets + 12u * pad + 2, b);
    set16(kSets + 12u * pad + 4, x);
  }
};

TEST_F(ControllerRecordsTest, ButtonSetsGiveTheGameFunctions) {
  struct Row {
    const char *what;
    int pad;
    uint16_t a, b, x;                  // the first three button sets
    uint16_t fa, fb, fx, fy, any;      // +$16, +$18, +$1A, +$1C, +$26
  };
  const Row rows[] = {
      {"the default sets", 0, 0x0080, 0x8000, 0x0040, 0x0080, 0x8000, 0x0040, 0x4000, 0x80C0},
      {"an A set that holds B as well", 1, 0x8080, 0x8000, 0x0040, 0x0080, 0x0080, 0x0040, 0x4000, 0x00C0},
      {"three empty sets", 2, 0x0000, 0x0000, 0x0000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000},
      {"the default sets, pad 3", 3, 0x0080, 0x8000, 0x0040, 0x0080, 0x8000, 0x0040, 0x4000, 0x80C0},
      {"record 4 from $1FE0: a set of another button", 4, 0x0001, 0x0000, 0x0000, 0x4000, 0x4000, 0x4000, 0x4000,
       0x4000},
  };
  for (const Row &r : rows) sets(r.pad, r.a, r.b, r.x);
  fill(kRecords, kRecords + 5 * kRecordSize - 1, kCanary);
  snapshot();
  native(0, 0);
  cpu->a = 0x1111;
  ASSERT_EQ(call_long(CODE_838000_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x1B90);
  EXPECT_EQ(cpu->y, 0x1FEC);
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    const uint32_t rec = record(r.pad);
    EXPECT_EQ(w16(rec + 0x16), r.fa);
    EXPECT_EQ(w16(rec + 0x18), r.fb);
    EXPECT_EQ(w16(rec + 0x1A), r.fx);
    EXPECT_EQ(w16(rec + 0x1C), r.fy);
    EXPECT_EQ(w16(rec + 0x26), r.any);
    EXPECT_EQ(w16(rec + 0x10), r.pad);
    EXPECT_EQ(w16(rec + 0x02), 0x0E00);
    EXPECT_EQ(w16(rec + 0x04), 0xA000);
    EXPECT_EQ(w16(rec + 0x22), 0x0000);
    EXPECT_EQ(w16(rec + 0x24), 0x0010);
    EXPECT_TRUE(unchanged(rec + 0x00, rec + 0x01));
    EXPECT_TRUE(unchanged(rec + 0x2A, rec + 0x2F));
  }
  EXPECT_EQ(w16(0x0002), 5);  // the record counter
  std::vector<WramRange> allowed = {{0x0000, 0x0003}};
  for (int n = 0; n < 5; n++) allowed.push_back({record(n) + 0x02, record(n) + 0x27});
  for (const WramChange &c : changes()) {
    bool ok = false;
    for (const WramRange &a : allowed) ok = ok || (c.offset >= a.first && c.offset <= a.last);
    EXPECT_TRUE(ok) << "changed $" << std::hex << c.offset;
  }
}

// The binding by set: what each record holds afterwards, from the lists of
// control_cart.h. Records past the terminator's keep their bytes; the one
// where the terminator is met has only its +$2E cleared.
TEST_F(ControllerRecordsTest, TheListBindsTheFirstRecords) {
  struct Bound {
    uint16_t id, team_word, flags;  // +$00, +$2A, +$2E
    bool option_bit;                 // bit 13 ORed into +$0E
  };
  struct Row {
    const char *what;
    uint16_t set, team1, team2;
    std::vector<Bound> bound;
  };
  const Row rows[] = {
      {"a marked team-2 entry and a team-1 entry", 0, 0x0002, 0x8002,
       {{0x0003, 0x8005, 0xC001, true}, {0x0002, 0x8007, 0x0000, false}}},
      {"both teams' side bits set", 0, 0x8002, 0x8002,
       {{0x0003, 0x8005, 0xC001, true}, {0x0002, 0x8007, 0x4000, false}}},
      {"the terminator alone", 2, 0x8000, 0x8000, {}},
      {"a marked entry with a zero low byte", 3, 0x0000, 0xFFFF, {{0x0100, 0x8080, 0xC001, true}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    for (uint32_t k = 0; k < 5 * kRecordSize; k += 2) set16(kRecords + k, (uint16_t)(0x2101 + k));
    set16(0x11E6, r.set);
    set16(0x0DE0, r.team1);
    set16(0x0EE0, r.team2);
    snapshot();
    native(0, 0);
    cpu->d = 0x4321;
    cpu->x = 0x1357;
    ASSERT_EQ(call_long(CODE_838080_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->x, 0);
    EXPECT_EQ(cpu->y, control_cart::list_address(r.set) + 4 * r.bound.size());
    const size_t n = r.bound.size();
    for (size_t k = 0; k < n; k++) {
      const uint32_t rec = record((int)k);
      const uint16_t options = (uint16_t)(0x2101 + kRecordSize * k + 0x0E);
      EXPECT_EQ(w16(rec + 0x00), r.bound[k].id) << k;
      EXPECT_EQ(w16(rec + 0x2A), r.bound[k].team_word) << k;
      EXPECT_EQ(w16(rec + 0x2E), r.bound[k].flags) << k;
      EXPECT_EQ(w16(rec + 0x0E), r.bound[k].option_bit ? (uint16_t)(options | 0x2000) : options) << k;
    }
    EXPECT_EQ(w16(record((int)n) + 0x2E), 0x0000);
    std::vector<WramRange> allowed;
    for (size_t k = 0; k < n; k++)
      allowed.insert(allowed.end(), {{record((int)k), record((int)k) + 1},
                                     {record((int)k) + 0x0E, record((int)k) + 0x0F},
                                     {record((int)k) + 0x2A, record((int)k) + 0x2F}});
    allowed.push_back({record((int)n) + 0x2E, record((int)n) + 0x2F});
    for (const WramChange &c : changes()) {
      bool ok = false;
      for (const WramRange &a : allowed) ok = ok || (c.offset >= a.first && c.offset <= a.last);
      EXPECT_TRUE(ok) << "changed $" << std::hex << c.offset;
    }
  }
}

// A list of five entries binds all five records, and the terminator's pass
// clears the word at $1BBE, past the records, in the move probe's block.
TEST_F(ControllerRecordsTest, FiveEntriesClearTheWordPastTheRecords) {
  set16(0x11E6, 1);
  set16(0x0DE0, 0x0000);
  set16(0x0EE0, 0x8000);
  set16(0x1BBE, 0xBEEF);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_838080_M0X0), 0u);
  EXPECT_EQ(w16(0x1BBE), 0x0000);
  const uint16_t ids[5] = {1, 2, 3, 4, 5};
  const uint16_t flags[5] = {0x0000, 0xC001, 0x0000, 0x4001, 0x8000};
  for (int n = 0; n < 5; n++) {
    EXPECT_EQ(w16(record(n) + 0x00), ids[n]) << n;
    EXPECT_EQ(w16(record(n) + 0x2E), flags[n]) << n;
  }
}

}  // namespace
