// The 8-bit entries of the height-step block on the canary-WRAM fixture:
// the byte-wise height step and its carry, the down-counter's three paths,
// the RTI entry's stack, the pointer read through the other side's record
// and the entries that leave for the interpreter after one addition.
#include <gtest/gtest.h>

#include "tests/recomp_kin_motion/kin_motion_fixture.h"

namespace {

using namespace kin_motion_test;
using namespace kin_motion;

class HeightStepTest : public MotionFixture {};

// +$0E += +$34, then +$10 += +$36 with that carry; the bytes +$0F, +$11,
// +$35 and +$37 take no part (in decimal mode the bytes count in decimal).
TEST_F(HeightStepTest, HeightStepCarriesIntoTheWholeByte) {
  struct Row {
    uint8_t frac, whole, lift_frac, lift;
    bool decimal;
    uint8_t new_frac, new_whole, carry;
  };
  const Row rows[] = {
      {0xF0, 0x05, 0x20, 0x01, false, 0x10, 0x07, 0},
      {0x10, 0x05, 0x20, 0xFF, false, 0x30, 0x04, 1},  // falling: whole byte down
      {0x58, 0x39, 0x49, 0x61, true, 0x07, 0x01, 1},
  };
  for (const Row &r : rows) {
    set_field(kPlayer, kPageHeightFrac, (uint16_t)(0xAA00 | r.frac));
    set_field(kPlayer, kPageHeight, (uint16_t)(0xBB00 | r.whole));
    set_field(kPlayer, kPageLiftFrac, (uint16_t)(0xCC00 | r.lift_frac));
    set_field(kPlayer, kPageLift, (uint16_t)(0xDD00 | r.lift));
    snapshot();
    on_page(1, 1, kPlayer);
    cpu->flag_d = r.decimal;
    cpu->a = 0x1200;
    ASSERT_EQ(call_long(CODE_80DC7B_M1X1), 0u);
    EXPECT_EQ(field(kPageHeightFrac), 0xAA00 | r.new_frac) << (int)r.frac;
    EXPECT_EQ(field(kPageHeight), 0xBB00 | r.new_whole) << (int)r.frac;
    EXPECT_EQ(cpu->a, 0x1200 | r.new_whole);
    EXPECT_EQ(cpu->flag_c, r.carry);
    expect_changes_within({{kPlayer + 0x0E, kPlayer + 0x0E}, {kPlayer + 0x10, kPlayer + 0x10}});
  }
}

// +$72 counts down; a result of $00-$7F returns at once with C = 1; below
// that (from 0 or from $81) +$64 at or above +$62 returns with C = 1, and
// otherwise A takes +$66 and the interpreter goes on at $80:DDAD.
TEST_F(HeightStepTest, DownCounterPaths) {
  struct Row {
    uint8_t count, value, limit, now;
    bool leaves;
  };
  const Row rows[] = {{1, 0, 9, 0, false},     {0x80, 0, 9, 0x7F, false}, {0, 9, 9, 0xFF, false},
                      {0x81, 0x0A, 9, 0x80, false}, {0, 3, 9, 0xFF, true},    {0x81, 0x08, 9, 0x80, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (int)r.count << " " << (int)r.value);
    bridges.clear();
    set8(kPlayer + kPageCountdown, r.count);
    set8(kPlayer + kPageValue, r.value);
    set8(kPlayer + kPageLimit, r.limit);
    set8(kPlayer + kPageValue2, 0x5A);
    on_page(1, 1, kPlayer);
    cpu->a = 0x3300;
    cpu->flag_c = 0;
    const uint32_t code = call_long(CODE_80DD9F_M1X1);
    EXPECT_EQ(field8(kPageCountdown), r.now);
    if (r.leaves) {
      EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DDAD});
      EXPECT_EQ(cpu->a, 0x335A);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->flag_c, 1);
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

// $80:DC99 adds 0 to the byte +$34 and returns with RTI: P from the byte
// above S (all flags, the widths included), then S up by three past bytes it
// never reads.
TEST_F(HeightStepTest, RtiEntryTakesPFromTheStackAndDropsThreeBytes) {
  for (uint8_t p : {0x0B, 0xF0, 0x31}) {
    set8(kPlayer + kPageLiftFrac, 0x80);
    on_page(1, 1, kPlayer);
    cpu->a = 0x4400;
    cpu->s = kStartS - 4;
    set8(kStartS - 3, p);
    set8(kStartS - 2, 0x11);
    set8(kStartS - 1, 0x22);
    set8(kStartS, 0x33);
    cpu->entry_kind = 0;
    ASSERT_EQ(CODE_80DC99_M1X1(cpu), 0u);
    EXPECT_EQ(cpu->s, kStartS) << (int)p;
    EXPECT_EQ(cpu->a, 0x4480);
    cpu_pack_flags(cpu);
    EXPECT_EQ(cpu->p, p);
    EXPECT_EQ(cpu->flag_m, (p >> 5) & 1);
    EXPECT_EQ(cpu->flag_x, (p >> 4) & 1);
    EXPECT_EQ(cpu->flag_d, (p >> 3) & 1);
  }
}

// $80:DBCE: X = the low byte of D; the byte pointer +$42 from $00C8 + Y and
// +$40 from $00CA + Y (Y = the low byte of +$88); +$44 = 0, Y = 0; A = the
// byte at DB:(word +$42) with the high byte +$43 as it was.
TEST_F(HeightStepTest, PointerReadUsesTheOldHighByte) {
  set_field(kProbe, kPageOtherRecord, 0x0E03);
  set8(0x00C8 + 3, 0x40);
  set8(0x00CA + 3, 0x9C);
  set8(kProbe + 0x43, 0x01);
  set8(0x0140, 0x77);
  on_page(1, 1, kProbe);
  cpu->a = 0x1200;
  call_long(CODE_80DBCE_M1X1);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DBE4});
  EXPECT_EQ(cpu->x, 0x90);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_EQ(field8(kPageWork0), 0x9C);
  EXPECT_EQ(field(kPageWork1), 0x0140);
  EXPECT_EQ(field8(kPageWork2), 0x00);
  EXPECT_EQ(cpu->a, 0x1B77);  // A's high byte is D's after TDC
}

// The entries that add once and leave: $80:DC89 (+$34 + 0, carry clear; the
// jump after it is the interpreter's) and $80:DDB6 (+$64 + $2B, in decimal
// when D is set); A's high byte kept.
TEST_F(HeightStepTest, SingleAdditionsThenTheInterpreter) {
  struct Row {
    RecompFn fn;
    uint8_t field, value;
    bool decimal;
    uint16_t a;
    uint8_t c, v;
    uint32_t pc;
  };
  const Row rows[] = {{CODE_80DC89_M1X1, kPageLiftFrac, 0x80, false, 0x6680, 0, 0, 0x80DC8F},
                      {CODE_80DDB6_M1X1, kPageValue, 0xE0, false, 0x660B, 1, 0, 0x80DDBB},
                      {CODE_80DDB6_M1X1, kPageValue, 0x60, false, 0x668B, 0, 1, 0x80DDBB},
                      {CODE_80DDB6_M1X1, kPageValue, 0x19, true, 0x664A, 0, 0, 0x80DDBB}};
  for (const Row &r : rows) {
    bridges.clear();
    set8(kPlayer + r.field, r.value);
    on_page(1, 1, kPlayer);
    cpu->flag_d = r.decimal;
    cpu->flag_c = 1;
    cpu->a = 0x6600;
    call_long(r.fn);
    EXPECT_EQ(hand_overs(), std::vector<uint32_t>{r.pc});
    EXPECT_EQ(cpu->a, r.a) << std::hex << (int)r.value;
    EXPECT_EQ(cpu->flag_c, r.c);
    EXPECT_EQ(cpu->flag_v, r.v);
  }
}

}  // namespace
