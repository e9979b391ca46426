// The end reference point: the distance beyond the end line, the end the
// side bit picks, the two index sources, the sign of the offset and what
// the routine leaves in the registers.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_point.h"
#include "tests/recomp_aim_point/aim_point_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;
constexpr uint16_t kLength = 0x0800;
constexpr uint16_t kCentre = 0x01C0;

class EndPointTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_point_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The page at D with its side bit; the TeamRecord $0D00 with its control
  // word and row; the column word, the running sum and the pad byte at
  // $0013 + 4.
  void page(uint16_t flags, uint16_t control, uint16_t row, uint16_t column, uint16_t sum, uint8_t pad) {
    native(0, 0);
    cpu->d = kPage;
    cpu->x = 0x7777;
    set16(kPage + 0x6E, flags);
    set16(kPage + 0x9A, 0x0D00);
    set16(0x0DA4, control);
    set16(0x0DCC, row);
    set16(0x19DA, column);
    set16(0x0078, sum);
    set16(0x0088, 0x0004);
    set8(0x0017, pad);
    set16(0x12A2, kLength);
    set16(0x12D8, kCentre);
    snapshot();
    bridges.clear();
  }
  void expect_only_outputs() {
    expect_changes_within({stack_zone, {kPage + 0x40, kPage + 0x43}, {0x00AE, 0x00B1}});
    EXPECT_TRUE(bridges.empty());
  }
};

int8_t near_offset(int k) { return (int8_t)aim_point_cart::kNearOffsets[k]; }
int8_t far_offset(int k) { return (int8_t)aim_point_cart::kFarOffsets[k]; }

// Every low nibble of the running sum: 4-19 units beyond the far end (pitch
// length + d) or the near one (-d); the bits above the nibble do not count.
TEST_F(EndPointTest, DistanceBeyondEitherEnd) {
  for (int nibble = 0; nibble < 16; nibble++) {
    for (uint16_t side : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "nibble " << nibble << " side " << side);
      page(side, 0x0000, 0, 0, (uint16_t)(0xABC0 | nibble), 0x30);
      EXPECT_EQ(call_long(CODE_80E7B0_M0X0), 0u);
      const uint16_t d = (uint16_t)(nibble + 4);
      EXPECT_EQ(w16(kPage + 0x42), d);
      EXPECT_EQ(w16(0x00AE), side ? (uint16_t)-d : (uint16_t)(kLength + d));
      expect_only_outputs();
    }
  }
}

// The pad byte's low nibble indexes the offset table directly; the offset is
// the table's low byte sign-extended (a following byte does not count).
TEST_F(EndPointTest, PadByteIndexAndOffsetSign) {
  struct Row {
    const char *name;
    uint16_t side;
    uint8_t pad;
    int16_t offset;
  } rows[] = {
      {"far, $7F", 0, 0x42, 127},
      {"far, $80", 0, 0xF3, -128},
      {"far, $00", 0, 0x04, 0},
      {"near, $80 with $01 above it", 1, 0x02, -128},
      {"near, $7F", 1, 0x01, 127},
      {"near, $00", 1, 0x10, 0},
      {"near, last entry", 1, 0x0F, near_offset(15)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(r.side, 0xFFFD, 5, 5, 0x0003, r.pad);
    EXPECT_EQ(call_long(CODE_80E7B0_M0X0), 0u);
    EXPECT_EQ(cpu->y, r.pad & 0x0F);
    EXPECT_EQ(cpu->x, 0x0004);  // the word $0088 on this path
    EXPECT_EQ(w16(kPage + 0x40), (uint16_t)r.offset);
    EXPECT_EQ(w16(0x00B0), (uint16_t)(kCentre + r.offset));
    EXPECT_EQ(cpu->a, w16(0x00B0));
    expect_only_outputs();
  }
}

// The TeamRecord source: row x 8 + column + the carry of the third shift
// into the first level, that value (with bit 2 inverted for the near end)
// into the second level, whose value k indexes the end's offsets. X stays.
TEST_F(EndPointTest, RecordIndexTwoLevels) {
  using aim_point_cart::first_level;
  using aim_point_cart::second_level;
  struct Row {
    const char *name;
    uint16_t side, row, column;
    int index;  // into the first level
  } rows[] = {
      {"far, row 0 column 0", 0, 0x0000, 0x0000, 0},
      {"far, row 2 column 3", 0, 0x0002, 0x0003, 19},
      {"far, row $2000 carries", 0, 0x2000, 0x0005, 6},
      {"near, row 2 column 3", 1, 0x0002, 0x0003, 19},
      {"near, row $2001 carries", 1, 0x2001, 0x0001, 10},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(r.side, 0x0002, r.row, r.column, 0x0000, 0x0F);
    EXPECT_EQ(call_long(CODE_80E7B0_M0X0), 0u);
    const int first = first_level(r.index) ^ (r.side ? 4 : 0);
    const int k = second_level(first);
    EXPECT_EQ(cpu->y, k);
    EXPECT_EQ(cpu->x, 0x7777);
    const int16_t offset = r.side ? near_offset(k) : far_offset(k);
    EXPECT_EQ(w16(kPage + 0x40), (uint16_t)offset);
    EXPECT_EQ(w16(0x00B0), (uint16_t)(kCentre + offset));
    EXPECT_EQ(w16(0x00AE), r.side ? 0xFFFC : kLength + 4);
    expect_only_outputs();
  }
}

// The 8-bit entries run their first instructions and hand over where the
// interpreter goes on; B is kept.
TEST_F(EndPointTest, ByteEntriesHandOver) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint32_t pc;
    uint16_t a;
  } rows[] = {
      {"E7B0", CODE_80E7B0_M1X1, 0x80E7B5, 0xAB0C},
      {"E83F", CODE_80E83F_M1X1, 0x80E844, 0xAB04},
      {"E86A", CODE_80E86A_M1X1, 0x80E86C, 0xAB01},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    native(1, 1);
    cpu->a = 0xAB00;
    set16(0x0078, 0x77DC);
    bridges.clear();
    call_long(r.fn);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(bridges[0].a, r.a);
  }
}

}  // namespace
