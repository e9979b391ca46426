// The bank-$8A entry stubs on the canary-WRAM fixture: the countdown
// $8A:9DAB returns at once or goes on to the interpreter after its compare
// with 5 (the state it hands over), the long-pointer addition $8A:8082 in
// binary and decimal mode at both widths, and the direct-page saves.
#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "tests/support/game_fixture.h"

namespace {

using EntryStubTest = GameFixture;

TEST_F(EntryStubTest, CountdownReturnsOrComparesWithFive) {
  struct Row {
    uint8_t countdown, sign, value;
    bool hands_over;
    uint8_t countdown_after;
    bool carry, zero;  // of the compare, when it hands over
  };
  const Row rows[] = {
      {0x02, 0x80, 0x09, false, 0x01, false, false},  // still counting
      {0x00, 0x80, 0x09, false, 0xFF, false, false},  // 0 wraps to $FF: counting
      {0x01, 0x7F, 0x09, false, 0x00, false, false},  // run out, sign clear: return
      {0x01, 0x80, 0x05, true, 0x00, true, true},     // equal to 5
      {0x01, 0xC0, 0x09, true, 0x00, true, false},    // above 5
      {0x01, 0xFF, 0x03, true, 0x00, false, false},   // below 5
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (int)r.countdown << " " << (int)r.sign << " " << (int)r.value);
    bridges.clear();
    set8(0x6E, r.countdown);
    set8(0x50, r.sign);
    set8(0x74, r.value);
    snapshot();
    native(1, 1);
    cpu->a = 0x3400;
    cpu->y = 0x11;
    ASSERT_EQ(call_long(CODE_8A9DAB_M1X1), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->a, 0x3400 | r.value);  // B kept
    EXPECT_EQ(w8(0x6E), r.countdown_after);
    expect_changes_within({{0x6E, 0x6E}});
    ASSERT_EQ(bridges.size(), r.hands_over ? 1u : 0u);
    if (r.hands_over) {
      EXPECT_EQ(bridges[0].kind, 'e');
      EXPECT_EQ(bridges[0].target, 0x8A9DB7u);
      EXPECT_EQ(bridges[0].y, r.sign);
      EXPECT_EQ((bridges[0].p & 0x01) != 0, r.carry);
      EXPECT_EQ((bridges[0].p & 0x02) != 0, r.zero);
    } else {
      EXPECT_EQ(cpu->y, r.countdown_after ? 0x11 : r.sign);  // Y is loaded once the count runs out
    }
  }
}

TEST_F(EntryStubTest, LongPointerAdditionAtBothWidthsAndInDecimal) {
  struct Row {
    int m;
    bool decimal, carry_in;
    uint16_t a, operand, sum;
    bool carry_out;
  };
  const Row rows[] = {
      {0, false, false, 0x1234, 0x1111, 0x2345, false}, {0, false, true, 0xFFFF, 0x0001, 0x0001, true},
      {0, true, false, 0x1999, 0x0001, 0x2000, false},  {0, true, true, 0x9999, 0x0000, 0x0000, true},
      {1, false, false, 0x12F0, 0x0020, 0x1210, true},  // one byte: B kept
      {1, true, false, 0x1245, 0x0055, 0x1200, true},
  };
  rom_put(0x81C000, {0, 0});
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.m << r.decimal << std::hex << r.a);
    bridges.clear();
    set16(0x12, 0x2000);
    set8(0x14, 0x7E);
    set16(0x2000, r.operand);
    set8(0x2002, 0xEE);
    native(r.m, r.m);
    cpu->flag_d = r.decimal;
    cpu->flag_c = r.carry_in;
    cpu_pack_flags(cpu);
    cpu->a = r.a;
    ASSERT_EQ(call_long(r.m ? bank_0A_8082_M1X1 : bank_0A_8082_M0X0), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x8A8084u);
    EXPECT_EQ(bridges[0].a, r.sum);
    EXPECT_EQ((bridges[0].p & 0x01) != 0, r.carry_out);
  }
}

TEST_F(EntryStubTest, DirectPageSavesPushDAndClearA) {
  struct Row {
    RecompFn fn;
    uint32_t hand_over;
    bool stores;
  };
  const Row rows[] = {
      {CODE_8A9800_M1X1, 0x8A9803, false}, {CODE_8A980B_M1X1, 0x8A980E, false}, {CODE_8A9ADE_M1X1, 0x8A9AE4, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.hand_over);
    bridges.clear();
    snapshot();
    native(1, 1);
    cpu->d = 0x1500;
    cpu->a = 0x12AB;
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, r.hand_over);
    EXPECT_EQ(bridges[0].a, 0x1200);
    EXPECT_EQ(bridges[0].s, kStartS - 5);  // the return address and D
    EXPECT_EQ(w16(kStartS - 4), 0x1500);
    if (r.stores) {
      EXPECT_EQ(w8(0x0008), 0xAB);
      expect_changes_within({{0x0008, 0x0008}});
    } else {
      expect_changes_within({});
    }
  }
}

}  // namespace
