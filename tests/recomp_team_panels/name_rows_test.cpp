// The name rows on the canary-WRAM fixture: the tile words of each
// character, the rows built for the panel player, and the two queue entries
// of a name.
#include "tests/recomp_team_panels/line_fixture.h"

namespace {

using namespace line_test;

class NameRowsTest : public LineFixture {};

const uint8_t kName[9] = {0x68, 0x82, 0x54, 0x9B, 0x00, 0x81, 0x70, 0x99, 0xC3};

// Each half takes its own font byte ORed with $2000, the byte beyond it
// dropped ($FF gives $20FF); X and Y are kept and the carry is clear.
TEST_F(NameRowsTest, OneCharacterTakesOneFontBytePerHalf) {
  for (int code : {0x00, 0x54, 0x68, 0x9B, 0x154}) {
    SCOPED_TRACE(code);
    native(0, 0);
    cpu->db = 0x87;
    cpu->a = (uint16_t)code;
    cpu->x = 0x1234;
    cpu->y = 0x5678;
    cpu->flag_c = 1;
    snapshot();
    ASSERT_EQ(call_near(bank_00_CC1C_M0X0), 0u);
    const int c = code & 0xFF;
    EXPECT_EQ(w16(kPanelDpUpper), 0x2000 | upper(c));
    EXPECT_EQ(cpu->a, 0x2000 | lower(c));
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, 0x5678);
    EXPECT_EQ(cpu->flag_c, 0);
    expect_changes_within({{0x0018, 0x0019}});
  }
}

// The name build: D+$10 by the side ($0090 for 0, $0098 for any other value,
// also a negative one), both rows from the font, nine bytes read (the byte
// after the name in D+$1E's high byte), the scratch words and registers it
// leaves, and the caller's data bank.
TEST_F(NameRowsTest, NameBuildFillsBothRowsForEitherSide) {
  for (uint16_t side : {0x0000, 0x0002, 0x8000}) {
    SCOPED_TRACE(side);
    native(0, 0);
    put_name(kSquadBlock2, 0x0026, kName, side);
    set16(kPanelHold, 0x8001);
    snapshot();
    ASSERT_EQ(call_near(bank_00_CBB6_M0X0), 0u);
    for (int k = 0; k < 8; k++) {
      EXPECT_EQ(w16(kPanelRowUpper + 2 * k), 0x2000 | upper(kName[k])) << k;
      EXPECT_EQ(w16(kPanelRowLower + 2 * k), 0x2000 | lower(kName[k])) << k;
    }
    EXPECT_EQ(w16(kPanelDpSideCode), side ? 0x0098 : 0x0090);
    EXPECT_EQ(w16(kPanelDpRow), kPanelRowUpper);
    EXPECT_EQ(w16(kPanelDpCount), 0);
    EXPECT_EQ(w16(kPanelDpSquadBase), 0);
    EXPECT_EQ(w16(kPanelDpSpare), 0);
    EXPECT_EQ(w16(kPanelDpPair), kName[7] | kName[8] << 8);
    EXPECT_EQ(w16(kPanelDpUpper), 0x2000 | upper(kName[7]));
    EXPECT_EQ(cpu->a, 0x8001);
    EXPECT_EQ(cpu->flag_n, 1);
    EXPECT_EQ(cpu->x, kSquadBlock2 + 4 * 0x26 + 8);
    EXPECT_EQ(cpu->y, kPanelRowLower);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0008, 0x0011}, {0x0016, 0x001F}, {0x1CC0, 0x1CDF}});
  }
}

// The build clears D+$16: a second build without the block address stored
// again reads the name at 4 x $16E4 in bank $7E from $0000.
TEST_F(NameRowsTest, SecondBuildReadsFromTheStartOfTheBank) {
  native(0, 0);
  put_name(kSquadBlock1, 0x0010, kName);
  ASSERT_EQ(call_near(bank_00_CBB6_M0X0), 0u);
  const uint8_t low[8] = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77};
  for (int k = 0; k < 8; k++) set8(0x0040 + k, low[k]);
  native(0, 0);
  ASSERT_EQ(call_near(bank_00_CBB6_M0X0), 0u);
  for (int k = 0; k < 8; k++) EXPECT_EQ(w16(kPanelRowUpper + 2 * k), 0x2000 | upper(low[k])) << k;
}

// Both rows of a name: two entries of eight words each (16 bytes, VMAIN $80,
// bank $7E, $1801), the upper row at Y and the lower at Y + $20; afterwards
// D+$1A points at the lower row and the carry is set. Y is the lower row's
// address: the row routine loads it from D+$1A after opening its entry, and
// the queue routines keep it.
TEST_F(NameRowsTest, BothRowsQueueTwoEntriesOfSixteenBytes) {
  native(0, 0);
  reset_queue();
  for (int k = 0; k < 16; k++) set16(kPanelRowUpper + 2 * k, (uint16_t)(0x2100 + k));
  set16(kPanelDpRow, kPanelRowUpper);
  cpu->y = kPanelNameRight;
  cpu->flag_c = 0;
  ASSERT_EQ(call_long(CODE_80CB8E_M0X0), 0u);
  const std::vector<QueueEntry> q = queue();
  ASSERT_EQ(q.size(), 2u);
  for (int r = 0; r < 2; r++) {
    EXPECT_EQ(q[r].vmain, 0x80);
    EXPECT_EQ(q[r].bank, 0x7E);
    EXPECT_EQ(q[r].control, 0x1801);
    EXPECT_EQ(q[r].vram, kPanelNameRight + 0x20 * r);
    EXPECT_EQ(q[r].bytes, 16);
    std::vector<uint16_t> want;
    for (int k = 0; k < 8; k++) want.push_back((uint16_t)(0x2100 + 8 * r + k));
    EXPECT_EQ(data(q[r].source, 8), want);
  }
  EXPECT_EQ(w16(kPanelDpRow), kPanelRowLower);
  EXPECT_EQ(cpu->y, kPanelRowLower);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->s, kStartS);
}

// With 8-bit registers the name offset is a byte sum of the bytes of $16E4
// and D+$16, and DB is $87 all the same.
TEST_F(NameRowsTest, ByteNameOffset) {
  native(1, 1);
  set16(kPanelIndex, 0x0146);  // x 4 = $18 in a byte
  set16(kPanelDpSquadBase, 0xD4F0);
  ASSERT_EQ(call_near(bank_00_CBA7_M1X1), 0u);
  EXPECT_EQ(cpu->x, 0x08);  // $18 + $F0
  EXPECT_EQ(cpu->db, 0x87);
}

}  // namespace
