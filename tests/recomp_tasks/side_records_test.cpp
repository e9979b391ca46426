// Side record addresses on the canary-WRAM fixture: the control-word test,
// the two record families with their scratch words, the wrap of large
// indices, and the 8-bit readings.
#include <gtest/gtest.h>

#include "recomp/tasks/tasks.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class SideRecordsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rom_put(0x85D8D9, {0x00, 0x0D, 0x00, 0x0E});  // team pages
    rom_put(0x85D8E5, {0x00, 0x90, 0xF0, 0xFF});  // 20-byte lists
    rom_put(0x85D8E9, {0x00, 0xA0, 0x05, 0xB0});  // 10-byte lists
  }
  void begin(int m, int x, uint16_t side) {
    native(m, x);
    cpu->db = 0x85;
    set16(kSideIndex, side);
    snapshot();
  }
};

TEST_F(SideRecordsTest, ControlWordSignGivesYTwoOrZero) {
  struct Row {
    uint16_t control, y;
    bool z;
  };
  for (const Row &r : {Row{0x8000, 2, false}, Row{0x7FFF, 0, true}, Row{0xFFFF, 2, false}}) {
    set16(0x0EA4, r.control);
    begin(0, 0, 1);
    ASSERT_EQ(call_long(CODE_8585A0_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0E00);
    EXPECT_EQ(cpu->a, r.control);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->flag_z, r.z);
    EXPECT_FALSE(cpu->flag_n);
    expect_changes_within({});
  }
}

// With 8-bit registers the mask reads BIT #$00 and the code branches back to
// the RTL before the routine: Y = 2 x side, X = the page's low byte.
TEST_F(SideRecordsTest, ByteControlWordTestReturnsThroughTheEarlierRtl) {
  set16(0x00A4, 0x0081);  // page $0E00 read as $00: the byte at $00A4
  begin(1, 1, 1);
  cpu->a = 0x7700;
  ASSERT_EQ(call_long(CODE_8585A0_M1X1), 0u);
  EXPECT_EQ(cpu->y, 2);
  EXPECT_EQ(cpu->x, 0x00);
  EXPECT_EQ(cpu->a, 0x7781);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_TRUE(cpu->flag_n);
}

TEST_F(SideRecordsTest, RecordFamiliesAddTheScaledIndexToTheListBase) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t side, index, result, scratch_at, scratch;
    bool carry;
  };
  const Row rows[] = {
      {"20-byte, index 3", CODE_8585BB_M0X0, 0, 3, 0x903C, 0x000C, 0x003C, false},
      {"10-byte, index 3", CODE_8585F7_M0X0, 0, 3, 0xA01E, 0x0004, 0x001E, false},
      // 20 x $0CCD = $10004: the product wraps, and the carry reports only
      // the last addition ($FFF0 + $0004).
      {"20-byte, index $0CCD", CODE_8585BB_M0X0, 1, 0x0CCD, 0xFFF4, 0x000C, 0x0004, false},
      {"20-byte, index $0CCE", CODE_8585BB_M0X0, 1, 0x0CCE, 0x0008, 0x000C, 0x0018, true},
      {"10-byte, index $1999", CODE_8585F7_M0X0, 1, 0x1999, 0xAFFF, 0x0004, 0xFFFA, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    begin(0, 0, r.side);
    cpu->a = r.index;
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->a, r.result);
    EXPECT_EQ(w16(r.scratch_at), r.scratch);
    EXPECT_EQ(cpu->flag_c, r.carry);
    EXPECT_EQ(cpu->x, 2 * r.side);
    expect_changes_within({{r.scratch_at, (uint32_t)r.scratch_at + 1}});
  }
}

TEST_F(SideRecordsTest, ByteFamiliesWorkModulo256AndKeepB) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t side;
    uint8_t a_in;
    uint16_t index_1564;
    uint8_t result;
    uint16_t scratch_at;
    uint8_t scratch;
  };
  const Row rows[] = {
      // 20 x 13 = 260 = 4 (mod 256), + the base's low byte $F0.
      {"85BB 13", CODE_8585BB_M1X1, 1, 13, 0, 0xF4, 0x000C, 0x04},
      {"85B8 $1564 = 2", CODE_8585B8_M1X1, 0, 0, 2, 0x28, 0x000C, 0x28},
      {"85F7 3", CODE_8585F7_M1X1, 1, 3, 0, 0x23, 0x0004, 0x1E},
      {"85F4 $1564 = 30", CODE_8585F4_M1X1, 0, 0, 30, 0x2C, 0x0004, 0x2C},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(kSideRecordIndex, r.index_1564);
    begin(1, 1, r.side);
    cpu->a = (uint16_t)(0x5500 | r.a_in);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->a, 0x5500 | r.result);
    EXPECT_EQ(w8(r.scratch_at), r.scratch);
    expect_changes_within({{r.scratch_at, r.scratch_at}});
  }
}

// With 8-bit index registers Y gets only the page's low byte ($00), so the
// formation is the byte at $00A6.
TEST_F(SideRecordsTest, ByteFormationRecordsReadTheFormationThroughThePagesLowByte) {
  set16(0x0DA6, 2);
  set16(0x0EA6, 7);
  set8(0x00A6, 5);
  struct Row {
    RecompFn fn;
    uint16_t side;
    uint8_t result;
  };
  // Side 1: 20 x 5 = 100 + $F0 = $54 (mod 256); 10 x 5 = 50 + $05 = $37.
  for (const Row &r :
       {Row{CODE_8585D6_M1X1, 1, 0x54}, Row{CODE_858611_M1X1, 1, 0x37}, Row{CODE_8585D6_M1X1, 0, 0x64}}) {
    begin(1, 1, 0);
    cpu->a = r.side;
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->a & 0xFF, r.result);
    EXPECT_EQ(cpu->x, 2 * r.side);
    EXPECT_EQ(cpu->y, 0x00);  // the page's low byte
  }
}

}  // namespace
