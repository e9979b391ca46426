// The stop word's setter and the 8-bit entry of the match-event countdown on
// the canary-WRAM fixture.
#include <gtest/gtest.h>

#include "recomp/recomp_callees.h"
#include "tests/support/game_fixture.h"

namespace {

class StopWordsTest : public GameFixture {};

// A goes into the stop word only while the restart kind is 0; Y = the
// restart kind with its zero flag; A is kept; an earlier stop is replaced.
TEST_F(StopWordsTest, SetterStoresOnlyWithoutARestartKind) {
  struct Row {
    uint16_t stop, restart, a;
    uint16_t want_stop;
  };
  const Row rows[] = {{0, 0, 5, 5}, {0x0077, 3, 5, 0x0077}, {1, 0, 5, 5}, {2, 0x8000, 1, 2}};
  for (const Row &r : rows) {
    GameFixture::SetUp();
    cpu->pb = 0x83;
    set16(0x00BA, r.stop);
    set16(0x00BC, r.restart);
    cpu->a = r.a;
    cpu->y = 0xBEEF;
    snapshot();
    ASSERT_EQ(call_near(bank_03_8F04_M0X0), 0u);
    SCOPED_TRACE(testing::Message() << r.stop << " " << r.restart);
    EXPECT_EQ(w16(0x00BA), r.want_stop);
    EXPECT_EQ(cpu->y, r.restart);
    EXPECT_EQ(cpu->flag_z, r.restart == 0);
    EXPECT_EQ(cpu->a, r.a);
    expect_changes_within({{0x00BA, 0x00BB}});
  }
}

// With 8-bit registers the countdown's bytes store the low byte of Y at
// $6B04 of the data bank and end, after the zone test's opening, in A = the
// pitch length's low byte minus the depth byte at $83:8EBA (as the image
// holds it), ORed with the byte at the pointer in $85 + X; B is kept. The
// interpreter goes on at $83:8EBD.
TEST_F(StopWordsTest, CountdownEightBitEntry) {
  struct Row {
    uint8_t db, depth;
    uint16_t length;
    uint8_t or_byte;
    uint8_t want_a, want_c;
  };
  const Row rows[] = {
      {0x7E, 0x40, 0x0600, 0x00, 0xC0, 0},  // $00 - $40 borrows
      {0x7E, 0x40, 0x0645, 0x02, 0x07, 1},  // $45 - $40 = $05, | $02
      {0x81, 0x9C, 0x05E0, 0x01, 0x45, 1},  // a rewritten depth byte
  };
  for (const Row &r : rows) {
    GameFixture::SetUp();
    rom_put(0x838EBA, {r.depth});
    native(1, 1);
    cpu->db = r.db;
    cpu->a = 0x7712;
    cpu->x = 0x04;
    cpu->y = 0x5A;
    set16(0x0091, 0x1F20);  // $8D + X
    set16(0x0089, 0x1F22);  // $85 + X
    set8(0x1F20, 0x05);
    set8(0x1F22, r.or_byte);
    set16(0x12A2, r.length);
    set16(0x048C, 0x0123);
    snapshot();
    ASSERT_EQ(call_long(CODE_838EAE_M1X1), 0u);
    SCOPED_TRACE(testing::Message() << (int)r.depth << " " << r.length);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, 0x838EBDu);
    EXPECT_EQ(cpu->a, 0x7700 | r.want_a);
    EXPECT_EQ(cpu->flag_c, r.want_c);
    EXPECT_EQ(w16(0x048C), 0x0123);  // the 16-bit reading's countdown is not this one's
    if (r.db == 0x7E) {
      EXPECT_EQ(w8(0x6B04), 0x5A);
      expect_changes_within({{0x6B04, 0x6B04}});
    } else {
      expect_changes_within({});
    }
  }
}

}  // namespace
