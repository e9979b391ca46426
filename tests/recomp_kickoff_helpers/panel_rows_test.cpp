// The panel and row helpers on the canary-WRAM fixture: the row's cells and
// position bytes (six or eight by the record's flag), the interrupt-disable
// flag it leaves set with a balanced stack, the set-index comparison, the
// colour copy's data bank, and the campaign side tests.
#include <gtest/gtest.h>

#include "recomp/kickoff/kickoff_helpers.h"
#include "tests/support/game_fixture.h"

namespace {

class PanelRowsTest : public GameFixture {};

// The cells reach $A4:C4C0 in order with their position bytes ($70, the
// sixth $6F); with +$42 = 0 the row ends after six. The cell step leaves
// each value in DB:$0000. The row clears and then sets I, and its PHA/PLA
// pair leaves S where the call left it.
TEST_F(PanelRowsTest, RowPassesSixOrEightCells) {
  for (uint8_t flag : {0x00, 0x01, 0x80}) {
    SCOPED_TRACE(flag);
    native(1, 1);
    bridges.clear();
    cpu->d = 0x1400;
    cpu->flag_i = 0;
    set8(0x1442, flag);
    for (int k = 0; k < 8; k++) set8(0x1446 + 2 * k, (uint8_t)(0x11 * (k + 1)));
    ASSERT_EQ(call_long(CODE_A4C473_M1X1), 0u);
    std::vector<BridgeEvent> cells;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == 0xA4C4C4) cells.push_back(b);
    const size_t want = flag ? 8 : 6;
    ASSERT_EQ(cells.size(), want);
    for (size_t k = 0; k < want; k++) {
      EXPECT_EQ(cells[k].xr, 0x11 * (k + 1)) << k;
      EXPECT_EQ(cells[k].y, k == 5 ? 0x6F : 0x70) << k;
      EXPECT_EQ(cells[k].a & 0xFF, cells[k].y) << k;  // the cell step's TYA
    }
    // I: clear from the third call on, set again from the fifth.
    EXPECT_EQ(cells[2].p & 0x04, 0);
    EXPECT_EQ(cells[3].p & 0x04, 0);
    EXPECT_EQ(cells[4].p & 0x04, 0x04);
    EXPECT_EQ(cpu->flag_i, 1);
    EXPECT_EQ(w8(0x0000), 0x11 * want);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The set index against 4: 3 clears the carry, 4 sets carry and Z, 5 and
// more set the carry only; the comparison is of the low byte.
TEST_F(PanelRowsTest, SetIndexComparison) {
  struct Row {
    uint16_t set;
    bool carry, zero;
  };
  const Row rows[] = {{3, false, false}, {4, true, true}, {5, true, false}, {0xFF, true, false}, {0x0103, false, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.set);
    native(1, 1);
    bridges.clear();
    set16(0x11E6, r.set);
    call_long(bank_24_CBA4_M1X1);
    ASSERT_FALSE(bridges.empty());
    const BridgeEvent &e = bridges.back();
    EXPECT_EQ(e.target, 0xA4CBA9u);
    EXPECT_EQ((e.p & 0x01) != 0, r.carry);
    EXPECT_EQ((e.p & 0x02) != 0, r.zero);
  }
}

// The side tests: X := the byte at $1678 + Y, A := the kind byte, Z from its
// bit 1 only (N and V as before); both copies alike.
TEST_F(PanelRowsTest, CampaignSideTests) {
  for (RecompFn fn : {CODE_A4D2F4_M1X1, CODE_A4D335_M1X1}) {
    for (uint8_t kind : {0x02, 0xFD, 0x42}) {
      native(1, 1);
      bridges.clear();
      set8(0x1648, kind);
      set8(0x1679, 0x3C);
      cpu->y = 1;
      call_long(fn);
      ASSERT_FALSE(bridges.empty());
      const BridgeEvent &e = bridges.back();
      EXPECT_EQ(e.xr, 0x3C);
      EXPECT_EQ(e.a & 0xFF, kind);
      EXPECT_EQ((e.p & 0x02) != 0, (kind & 0x02) == 0);
      EXPECT_EQ((e.p & 0x80) != 0, (kind & 0x80) != 0);  // from the load
    }
  }
}

// The colour copy runs $A4:922A with data bank $81 and returns with the
// caller's, whatever the copy leaves.
TEST_F(PanelRowsTest, ColourCopyRestoresTheCallersDataBank) {
  rom_word(0x819176 + 0x44, 0xC100);
  rom_put(0x898000, {0x03, 0x00, 0x11, 0x22, 0x33, 0x44});
  for (uint8_t db : {0x81, 0x7E, 0x00}) {
    SCOPED_TRACE(db);
    native(0, 0);
    cpu->db = db;
    cpu->a = 0x0044;
    cpu->y = 0x8000;
    snapshot();
    ASSERT_EQ(call_long(CODE_A4C065_M0X0), 0u);
    EXPECT_EQ(cpu->db, db);
    EXPECT_EQ(w16(0xC100), 0x2211);
    EXPECT_EQ(w16(0xC102), 0x4433);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace
