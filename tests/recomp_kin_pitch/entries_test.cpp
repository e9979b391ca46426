// The 8-bit entries of $80:CFA7-$80:D43F on the canary-WRAM fixture: the
// table point of $80:CFA7 with its 8-bit row, the box-test entries and the
// P byte $80:D047 leaves, the aim pick of $80:D0CF, the RTI of $80:D33F, the
// candidate scan of $80:D3D9 and the flag byte of $80:D42F/$80:D435.
#include <gtest/gtest.h>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;
namespace cart = kin_pitch_cart;

class EntriesTest : public KinPitchFixture {};

// Bit 1 of $00BE adds 2 to Y and the pitch length's low byte to the x byte;
// the row is 4 x Y in 8 bits; then A = $90 is stored through (+$87,X) and
// the interpreter goes on at $80:CF66. A pitch-y byte below $80 stops at
// $80:CFB6 after CMP #$E0.
TEST_F(EntriesTest, TablePointTakesItsRowFromY) {
  struct Row {
    uint8_t bits, py, y;
    uint32_t pc;
    uint8_t row;  // 4 x (Y + 2 x bit 1), 8-bit
  };
  const Row rows[] = {
      {0x02, 0x90, 0x05, 0x80CF66, 0x1C}, {0x00, 0x90, 0x05, 0x80CF66, 0x14}, {0x01, 0xFF, 0x41, 0x80CF66, 0x04},
      {0x02, 0x30, 0x05, 0x80CFB6, 0},    {0x00, 0x7F, 0x05, 0x80CFB6, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (int)r.bits << " " << (int)r.py << " " << (int)r.y);
    enter(1, 1);
    set16(0x12A2, 0x0430);
    set8(0x00BE, r.bits);
    setf8(0x2C, r.py);
    cpu->x = 0x04;
    cpu->y = r.y;
    cpu->a = 0x1100;
    set16((uint16_t)(kPage + 0x87 + 4), 0x1E00);
    snapshot();
    ASSERT_EQ(call_long(CODE_80CFA7_M1X1), 0u);
    expect_hand_over(r.pc);
    if (r.pc == 0x80CFB6) {
      EXPECT_TRUE(changes().empty());
      EXPECT_EQ(bridges[0].y, (uint8_t)(r.y + ((r.bits & 2) ? 2 : 0)));
      continue;
    }
    const int k = r.row;  // point table offset from $CCDE
    EXPECT_EQ(f8(0x52), (uint8_t)(cart::point_byte(k + 2) + (uint8_t)kHalfWidth));
    EXPECT_EQ(f8(0x50), (uint8_t)(cart::point_byte(k) + ((r.bits & 2) ? 0x30 : 0)));
    EXPECT_EQ(w8(0x1E00), 0x90);
    EXPECT_EQ(bridges[0].xr, 0x90);
    EXPECT_EQ(bridges[0].a, 0x119F);
    expect_changes_within({{kPage + 0x50u, kPage + 0x50u}, {kPage + 0x52u, kPage + 0x52u}, {0x1E00, 0x1E00}});
  }
}

// $80:D047 always reaches the shared code and leaves its P byte on the
// stack; D for the box test is B x 256 + ($00A4 OR $00A6); the carry picks
// the hand-over. The box test $80:D978 runs natively on that page (bit 0 of
// its flags picks where it hands over) and its continuation, a stand-in
// here, leaves the carry.
TEST_F(EntriesTest, BoxEntriesTestThePageAndLeaveByTheCarry) {
  struct Row {
    RecompFn fn;
    uint8_t flags;  // of the tested page: bit 0 picks the box test's path
    bool outside;
    uint32_t box_pc, pc;
    uint16_t s;
  };
  const Row rows[] = {{CODE_80D047_M1X1, 0x01, false, 0x80D982, 0x80D070, kStartS - 4},
                      {CODE_80D047_M1X1, 0x00, true, 0x80D9A2, 0x80D07B, kStartS - 4},
                      {CODE_80D058_M1X1, 0x00, false, 0x80D9A2, 0x80D070, kStartS - 3},
                      {CODE_80D058_M1X1, 0x03, true, 0x80D982, 0x80D07B, kStartS - 3}};
  constexpr uint16_t kTested = 0x1265;
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.box_pc << " " << r.pc);
    enter(1, 1);
    set16(0x00A4, 0x0021);
    set16(0x00A6, 0x0044);
    set8(kTested + 0x6E, r.flags);
    set8(kTested + 0x2A, 0x40);
    cpu->a = 0x1200;
    callee_effect.clear();
    callee_effect[r.box_pc] = [&](CpuState *c) { c->flag_c = r.outside; };
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 2u);
    // The box test's own hand-over, on the tested page.
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.box_pc & 0x7FFFFF);
    EXPECT_EQ(bridges[0].d, kTested);
    EXPECT_EQ(bridges[0].y, (r.flags & 1) ? 0x00 : (uint8_t)kLength);  // LDY #$00 or the length's byte
    EXPECT_EQ(bridges[1].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(bridges[1].s, r.s);
    EXPECT_EQ(bridges[1].d, kPage);
    EXPECT_EQ(bridges[1].y, 0x65);
  }
}

// $80:D0CF: the probe's direction when the probe flag is set and its pitch
// x byte is below the length's, else the ball's; the team byte and the
// ball's aim byte decide between that direction, the ball direction +$7E
// and their mean - 8 (which the interpreter finishes). The aim directions
// $80:D732 (probe) and $80:D73E (ball) run natively up to their hand-over
// at $80:D74D; the interpreter's rest, a stand-in here, returns $2A.
TEST_F(EntriesTest, AimPickChoosesProbeOrBall) {
  struct Row {
    uint8_t flag, probe_x, team_byte, aim;
    bool probe;  // $80:D732 ran (else $80:D73E)
    uint32_t pc;
    uint8_t a;   // A at the hand-over
  };
  const Row rows[] = {
      {0x00, 0x10, 0x00, 0x00, false, 0x80D120, 0x2A & 0x1F},
      {0x01, 0x80, 0x00, 0x00, false, 0x80D120, 0x2A & 0x1F},
      {0x01, 0x7F, 0x00, 0x00, true, 0x80D120, 0x2A & 0x1F},
      {0x01, 0x10, 0x80, 0x00, true, 0x80D120, 0x13 & 0x1F},
      {0x01, 0x10, 0x80, 0x80, true, 0x80D0FA, (uint8_t)(((0x2A + 0x13) >> 1) - 8)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (int)r.flag << " " << (int)r.probe_x << " " << (int)r.team_byte);
    enter(1, 1);
    set16(0x12A2, 0x0480);
    set8(0x1BAC, r.flag);
    set8(0x1BBA, r.probe_x);
    set8(0x1BBC, 0x66);  // the probe's pitch y
    set16(0x042A, 0x0177);  // the ball's pitch x and y
    set16(0x042C, 0x0188);
    setf8(0x9A, 0x0D);
    set8(0x00BE + 0x0D, r.team_byte);
    set8(0x0436, r.aim);
    setf8(0x7E, 0x13);
    callee_effect.clear();
    callee_effect[0x80D74D] = [](CpuState *c) { c->a = 0x002A; };
    ASSERT_EQ(call_long(CODE_80D0CF_M1X1), 0u);
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00D74Du);
    // The callee's target point: the probe's bytes or the ball's.
    EXPECT_EQ(f8(0x40), r.probe ? r.probe_x : 0x77);
    EXPECT_EQ(f8(0x42), r.probe ? 0x66 : 0x88);
    EXPECT_EQ(bridges[1].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(bridges[1].a & 0xFF, r.a);
  }
}

// $80:D33F returns by RTI: the flags (M and X too) from the pulled byte, S
// four bytes up, no return address read.
TEST_F(EntriesTest, RtiEntryTakesItsFlagsFromTheStack) {
  enter(1, 1);
  setf8(0xE4, 0x21);
  cpu->a = 0x5500;
  cpu->x = 0x33;
  cpu->flag_n = 1;
  call_long(CODE_80D33F_M1X1);
  EXPECT_EQ(cpu->s, kStartS + 1);
  EXPECT_EQ(f8(0x40), (uint8_t)kPage);
  EXPECT_EQ(cpu->a, (kPage & 0xFF00) | (kPage & 0xFF) | 0x21);
  EXPECT_EQ(cpu->x, 0x00);
  // The pulled byte is the low byte $03 of the return address $80:9003:
  // C and Z set, 16-bit registers, N clear.
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->flag_z, 1);
  EXPECT_EQ(cpu->flag_n, 0);
  EXPECT_TRUE(bridges.empty());
}

// $80:D3D9: the first candidate (the page in $00D8) counts when active, of
// team Y, not the page at D and with bit 7 of $006D,X clear; then the pages
// in $00C0,Y and $00D8,Y when active with that bit clear. The first that
// counts returns by RTL; with none X := $00D4,Y and the interpreter goes on.
TEST_F(EntriesTest, CandidateScanReturnsAtTheFirstFreePage) {
  struct Row {
    const char *what;
    uint8_t first_flags, first_team, second_active, second_flags, third_flags, d_low;
    bool found;
  };
  const Row rows[] = {
      {"first", 0x00, 0x05, 1, 0x80, 0x80, 0x00, true},
      {"first is the page at D", 0x00, 0x05, 1, 0x80, 0x80, 0x20, false},
      {"first of another team, second", 0x00, 0x06, 1, 0x7F, 0x80, 0x00, true},
      {"second inactive, third", 0x80, 0x05, 0, 0x00, 0x00, 0x00, true},
      {"none", 0x80, 0x05, 1, 0x80, 0x80, 0x00, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    enter(1, 1, r.d_low);
    cpu->y = 0x05;
    set8(0x00D8, 0x20);
    set8(0x00C5, 0x40);
    set8(0x00DD, 0x60);
    set8(0x00D9, 0x07);
    for (uint8_t pg : {0x20, 0x40, 0x60}) {
      set8(0x0030 + pg, 1);
      set8(0x009A + pg, 0x05);
    }
    set8(0x006D + 0x20, r.first_flags);
    set8(0x009A + 0x20, r.first_team);
    set8(0x0030 + 0x40, r.second_active);
    set8(0x006D + 0x40, r.second_flags);
    set8(0x006D + 0x60, r.third_flags);
    snapshot();
    ASSERT_EQ(call_long(CODE_80D3D9_M1X1), 0u);
    EXPECT_TRUE(changes().empty());
    if (r.found) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->s, kStartS);
    } else {
      expect_hand_over(0x80D41A);
      EXPECT_EQ(bridges[0].xr, 0x07);
      EXPECT_EQ(bridges[0].y, 0x0A);
    }
  }
}

// $80:D42F leaves the byte +$44 at 1, $80:D435 at 0; both clear $12AC and
// $12AE and stop after LDA #$03.
TEST_F(EntriesTest, FlagEntriesSetTheByteAndClearTheCounters) {
  for (RecompFn fn : {CODE_80D42F_M1X1, CODE_80D435_M1X1}) {
    enter(1, 1);
    cpu->a = 0x6600;
    snapshot();
    ASSERT_EQ(call_long(fn), 0u);
    EXPECT_EQ(f8(0x44), fn == CODE_80D42F_M1X1 ? 1 : 0);
    EXPECT_EQ(w8(0x12AC), 0);
    EXPECT_EQ(w8(0x12AE), 0);
    expect_changes_within({{kPage + 0x44u, kPage + 0x44u}, {0x12AC, 0x12AC}, {0x12AE, 0x12AE}});
    expect_hand_over(0x80D43F);
    EXPECT_EQ(bridges[0].a, 0x6603);
  }
}

// The short openings: $80:D1C3, $80:D220 (D stays pushed) and $80:D3AB.
TEST_F(EntriesTest, ShortOpeningsHandOverWithTheirBytes) {
  enter(1, 1);
  setf8(0x9A, 0x0E);
  set8(0x00D4 + 0x0E, 0x99);
  set8(0x00A6 + 0x0E, 0x31);
  ASSERT_EQ(call_long(CODE_80D1C3_M1X1), 0u);
  expect_hand_over(0x80D1D6);
  EXPECT_EQ(f8(0x40), (uint8_t)kPage);
  EXPECT_EQ(f8(0x44), 0x99);
  EXPECT_EQ(bridges[0].a & 0xFF, cart::row_byte(0x31));
  EXPECT_EQ(bridges[0].y, 0x31);

  enter(1, 1, 0x1A34);
  bridges.clear();
  ASSERT_EQ(call_long(CODE_80D220_M1X1), 0u);
  expect_hand_over(0x80D227);
  EXPECT_EQ(w8(0x0002), 0x34);
  EXPECT_EQ(bridges[0].s, kStartS - 5);
  EXPECT_EQ(w16(kStartS - 4), 0x1A34);

  enter(1, 1);
  bridges.clear();
  setf8(0x86, 0xA7);
  ASSERT_EQ(call_long(CODE_80D3AB_M1X1), 0u);
  expect_hand_over(0x80D3AF);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x07);
}

}  // namespace
