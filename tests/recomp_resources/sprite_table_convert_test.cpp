// The sprite-piece table conversion on the canary-WRAM fixture: the
// unpacked arrays of a small table, the end at a zero group byte and at the
// group count (a count of 0 counting as 256), the attribute flag bit, and a
// conversion stopped by its budget and continued from $80:94B7.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class PieceTableTest : public GameFixture {
 protected:
  // The packed table at $7E:C000: n, S, the group table, then the planes.
  void packed(uint8_t n, const std::vector<uint8_t> &groups, const std::vector<std::vector<uint8_t>> &planes) {
    set8(kPackedPieces, n);
    set16(kPackedPlaneSize, (uint16_t)planes[0].size());
    uint32_t at = kPackedGroups;
    for (uint8_t g : groups) set8(at++, g);
    for (const auto &p : planes)
      for (uint8_t b : p) set8(at++, b);
    snapshot();
  }
  // $80:947E with output base B.
  uint32_t convert(uint16_t base) {
    native(0, 0);
    cpu->d = 0x0100;
    cpu->db = 0x82;
    cpu->y = base;
    cpu->a = 0x00C0;
    return call_long(CODE_80947E_M0X0);
  }
  void expect_returned(uint16_t next, bool budget_stop) {
    EXPECT_EQ(cpu->x, next);
    EXPECT_EQ(w16(kPieceOutput), next);
    EXPECT_EQ(cpu->flag_c, budget_stop ? 1 : 0);
    EXPECT_EQ(cpu->d, 0x0100);
    EXPECT_EQ(cpu->db, 0x82);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(PieceTableTest, ConvertsEachPieceIntoFourArrays) {
  packed(1, {2}, {{0xFF, 0x01}, {0x80, 0x7F}, {0x10, 0x11}, {0x32, 0x21}});
  ASSERT_EQ(convert(0x1000), 0u);
  EXPECT_EQ(w8(0x1000), 0x02);
  EXPECT_EQ(w8(0x1001), 0xFF);
  EXPECT_EQ(w8(0x1002), 0x00);
  EXPECT_EQ(w8(0x1003), 0x00);
  EXPECT_EQ(w16(0x3000), 0xFFFF);
  EXPECT_EQ(w16(0x3002), 0x0001);
  EXPECT_EQ(w16(0x5000), 0xFF80);
  EXPECT_EQ(w16(0x5002), 0x007F);
  EXPECT_EQ(w8(0x7000), 0x10);
  EXPECT_EQ(w8(0x7001), 0x22);
  EXPECT_EQ(w8(0x7002), 0x11);
  EXPECT_EQ(w8(0x7003), 0x21);
  expect_returned(0x1004, false);
  expect_changes_within(
      {{kPiecesLeft, kPiecesDone + 1}, {0x1000, 0x1003}, {0x3000, 0x3003}, {0x5000, 0x5003}, {0x7000, 0x7003}});
}

TEST_F(PieceTableTest, EndsAtAZeroGroupByteOrWhenTheGroupCountRunsOut) {
  struct Row {
    const char *name;
    uint8_t n;
    std::vector<uint8_t> groups;
    uint16_t pieces;  // pieces converted
  };
  const Row rows[] = {
      {"first group 0", 3, {0, 2, 2}, 0},
      {"zero byte first", 3, {1, 2, 0}, 3},
      {"count first", 2, {1, 2, 4}, 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::vector<uint8_t>> planes(4, std::vector<uint8_t>(8, 0x01));
    packed(r.n, r.groups, planes);
    ASSERT_EQ(convert(0x1000), 0u);
    expect_returned((uint16_t)(0x1000 + 2 * r.pieces), false);
    EXPECT_EQ(w16(kPiecesDone), r.pieces);
    if (r.pieces == 0) expect_changes_within({{kPiecesLeft, kPiecesDone + 1}});
  }
  // A group count of 0 is decremented as a byte: 256 groups unless a zero
  // byte comes first (here the planes overlap the group table, all 1).
  for (uint32_t i = 0; i < 0x500; i++) set8(kPackedGroups + i, 0x01);
  set8(kPackedPieces, 0);
  set16(kPackedPlaneSize, 0x0100);
  ASSERT_EQ(convert(0x1000), 0u);
  expect_returned(0x1200, false);
  EXPECT_EQ(w16(kPiecesDone), 256);
}

TEST_F(PieceTableTest, TheAttributeFlagBitBecomesTheFlagByte) {
  std::vector<std::vector<uint8_t>> planes(4, std::vector<uint8_t>(256));
  for (int i = 0; i < 256; i++) planes[3][i] = (uint8_t)i;
  packed(2, {128, 128}, planes);
  ASSERT_EQ(convert(0x0800), 0u);
  for (int i = 0; i < 256; i++) {
    EXPECT_EQ(w8(0x0800 + 0x6001 + 2 * i), (uint8_t)(i & 0xEF));
    EXPECT_EQ(w8(0x0800 + 1 + 2 * i), (i & 0x10) ? 0xFF : 0x00);
    EXPECT_EQ(w8(0x0800 + 2 * i), i % 128 == 0 ? 128 : 0);
  }
  expect_returned(0x0A00, false);
}

// The budget is tested between groups: a call stops after the group that
// reaches it (carry set), and the $94B7 entry continues from the state
// block. Entered with 8-bit index registers, D and DB set by the caller as
// the 16-bit set-up sets them.
TEST_F(PieceTableTest, BudgetStopsAfterWholeGroupsAndTheContinuationGoesOn) {
  std::vector<std::vector<uint8_t>> planes(4, std::vector<uint8_t>(124));
  for (int i = 0; i < 124; i++) planes[2][i] = (uint8_t)(i + 1);
  packed(4, {40, 40, 40, 4}, planes);
  set16(kPieceBudget, 0x0060);
  set16(kPieceOutput, 0x0000);
  set16(kPieceGroupsLeft, 4);
  set16(kPieceGroupIndex, 0);
  set16(kPiecePlane0, 0xC007);
  set16(kPiecePlane1, 0xC007 + 124);
  set16(kPiecePlane2, 0xC007 + 248);
  set16(kPiecePlane3, 0xC007 + 372);
  set16(kPiecePlaneIndex, 0);
  set16(kPiecesDone, 0);  // the 8-bit entry clears only its low byte
  for (int call = 0; call < 2; call++) {
    SCOPED_TRACE(call);
    native(1, 1);
    cpu->d = kTeam1LastPage;
    cpu->db = 0x7E;
    ASSERT_EQ(call_long(CODE_8094B7_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, call == 0 ? 1 : 0);
    EXPECT_EQ(cpu->x, call == 0 ? 240 : 248);
    EXPECT_EQ(w16(kPiecesDone), call == 0 ? 120 : 4);
    EXPECT_EQ(w16(kPiecePlaneIndex), call == 0 ? 120 : 124);
    EXPECT_EQ(cpu->d, kTeam1LastPage);
    EXPECT_EQ(cpu->db, 0x7E);
  }
  for (int i = 0; i < 124; i++) EXPECT_EQ(w8(kPieceTileArray + 2 * i), i + 1);
  EXPECT_EQ(w8(kPieceTileArray + 2 * 124), kCanary);
}

}  // namespace
