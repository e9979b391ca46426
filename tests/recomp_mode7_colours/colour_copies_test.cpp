// The team-1 colour-table copies on the canary-WRAM fixture: which record
// each team word selects (the all-star words from $48 share the first 36),
// the order of the copies, the tables that land at each selector's
// destination, and the caller's data bank; the screen task's flag helpers
// and the bytes they leave alone.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace colours_cart;

class ColourCopiesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    colours_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The selectors the copy $A4:C065 was entered with, in order.
  std::vector<uint16_t> selectors;
  void watch_copies() {
    on_block = [this](uint32_t site) {
      if (site == 0x24C065) selectors.push_back(cpu->a);
    };
    stop_at_block(0xFFFFFFFF);  // arms the site hook that calls on_block; no block stops
  }
  // True when selector position k's destination holds record i's table.
  bool holds(int i, int k) const {
    const uint16_t d = destination(kSelectors[k]);
    for (int n = 0; n <= count(i, k); n++)
      if (w8(d + n) != colour(i, k, n)) return false;
    return true;
  }
};

struct TeamCase {
  uint16_t word;
  int record;
};
const TeamCase kTeams[] = {{0x0000, 0}, {0x0002, 1}, {0x0046, 35}, {0x0048, 0}, {0x004A, 1}, {0x008E, 35}};

TEST_F(ColourCopiesTest, EightTablesOfTheRecordInSelectorOrder) {
  for (const TeamCase &t : kTeams) {
    SCOPED_TRACE(t.word);
    fill(0xF000, 0xF400, 0xEE);
    selectors.clear();
    watch_copies();
    native(0, 0);
    cpu->db = 0x7E;
    set16(0x0DA0, t.word);
    set16(0x0EA0, 0x0022);  // team 2 plays no part
    ASSERT_EQ(call_long(CODE_A4BFF5_M0X0), 0u);
    EXPECT_EQ(selectors, (std::vector<uint16_t>{0x74, 0x76, 0x78, 0x7A, 0x6C, 0x6E, 0x70, 0x72}));
    for (int k = 0; k < 8; k++) EXPECT_TRUE(holds(t.record, k)) << "selector " << kSelectors[k];
    EXPECT_TRUE(all_bytes(destination(0x18), destination(0x1A) + 0x0F, 0xEE));
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->s, 0x01AF);
  }
}

TEST_F(ColourCopiesTest, TwoTablesOfTheFourthSourceTable) {
  for (const TeamCase &t : kTeams) {
    SCOPED_TRACE(t.word);
    fill(0xF000, 0xF400, 0xEE);
    selectors.clear();
    watch_copies();
    native(0, 0);
    set16(0x0DA0, t.word);
    ASSERT_EQ(call_long(CODE_A4BFC7_M0X0), 0u);
    EXPECT_EQ(selectors, (std::vector<uint16_t>{0x18, 0x1A}));
    EXPECT_TRUE(holds(t.record, 8));
    EXPECT_TRUE(holds(t.record, 9));
    EXPECT_TRUE(all_bytes(destination(0x6C), destination(0x7A) + 0x0F, 0xEE));
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The flag helpers: $A4:BFA9 clears the two flag bytes only; $A4:BFB6 writes
// nothing, and with equal bytes leaves A = $FF less the byte at $14:6C8D + X
// (the interpreter-match cases compare that value).
TEST_F(ColourCopiesTest, FlagHelpersTouchOnlyTheirBytes) {
  native(1, 1);
  cpu->x = 0x03;
  snapshot();
  ASSERT_EQ(call_long(CODE_A4BFA9_M1X1), 0u);
  EXPECT_EQ(w8(0x149C), 0);
  EXPECT_EQ(w8(0x146A), 0);
  expect_changes_within({{0x146A, 0x146A}, {0x149C, 0x149C}});

  const struct {
    uint8_t word, match;
    bool same;
  } rows[] = {{0x33, 0x33, true}, {0x00, 0x00, true}, {0x33, 0x34, false}, {0x80, 0x00, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.word);
    native(1, 1);
    cpu->x = 0x00;
    set8(0x146C, r.word);
    set8(0xD44A, r.match);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4BFB6_M1X1), 0u);
    expect_changes_within({});
    if (!r.same) {
      EXPECT_EQ(cpu->a & 0xFF, r.word);
      EXPECT_FALSE(cpu->flag_z);
    }
  }
}

}  // namespace
