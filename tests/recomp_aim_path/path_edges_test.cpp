// The squad-record word, the ball's ground travel, the ball at the carrier,
// the path prediction and the ball heading on the canary-WRAM fixture: the
// results the routines' arithmetic gives at its edges, what each writes and
// nothing else, and where the 8-bit entries hand over.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_path.h"
#include "tests/recomp_aim_path/aim_path_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using aim_path_cart::curve;
using aim_path_cart::pose;

constexpr uint16_t kPage = 0x0600;

class PathEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The PPU multiplier (the signed multiplicand from the last two $211B
    // writes, times the signed last $211C byte) and the divider (a zero
    // divisor gives $FFFF).
    read_hook = [this](uint16_t addr, uint8_t *value) {
      const std::vector<RegAccess> mc = writes_in(0x211B, 0x211B);
      const int16_t multiplicand =
          mc.size() >= 2 ? (int16_t)(mc[mc.size() - 2].value | mc.back().value << 8) : 0;
      const int32_t product = multiplicand * (int8_t)last_write(0x211C, 0);
      const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0x12) << 8);
      const uint8_t divisor = last_write(0x4206, 0);
      const uint16_t quotient = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
      if (addr >= 0x2134 && addr <= 0x2136) *value = (uint8_t)(product >> (8 * (addr - 0x2134)));
      else if (addr == 0x4214) *value = (uint8_t)quotient;
      else if (addr == 0x4215) *value = (uint8_t)(quotient >> 8);
      else return false;
      return true;
    };
  }
  void tables() {
    aim_path_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void start(int m) {
    fill(0x0000, 0x41FF, kCanary);  // low WRAM and the squad records, for each row afresh
    tables();
    native(m, m);
    cpu->d = kPage;
    regs.clear();
    bridges.clear();
  }
  // The ball's ground velocities, position and deceleration bytes.
  void ball(uint16_t vx, uint16_t vy, uint16_t x, uint16_t y, uint8_t ax, uint8_t ay) {
    set16(0x0423, vx);
    set16(0x0427, vy);
    set16(0x0408, x);
    set16(0x040C, y);
    set8(0x0479, ax);
    set8(0x047B, ay);
  }
  void expect_hand_over(uint32_t pc) {
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
  }
};

// floor(n / 2) and floor(n / 256) as the shifts give them.
int floor_div(int n, int d) { return (n - ((n % d) + d) % d) / d; }

// The motion step: floor(v*t/256) + floor(m/2), m the middle byte of
// a*q(t) as a signed byte.
int step_value(int a, int v, int t) {
  const int product = (int16_t)a * curve(t);
  const int m = (int8_t)(uint8_t)(product >> 8);
  return floor_div((int16_t)v * t, 256) + floor_div(m, 2);
}

// Team 1 reads its line-up at $7E:3F90, team 2 at $7E:3FA4 with its record
// 200 bytes on; bits 5-7 of the line-up byte do not count.
TEST_F(PathEdgesTest, SquadWordBySideAndRosterIndex) {
  struct Row {
    uint16_t d, slot;
    uint8_t lineup;
    uint16_t offset;
  };
  const Row rows[] = {{0x0500, 0, 0x03, 3}, {0x0F00, 10, 0x13, 8}, {0x1000, 1, 0x03, 3}, {0x1A00, 7, 0x23, 3},
                      {0x1200, 4, 0xFF, 9}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.d);
    start(0);
    cpu->d = r.d;
    const bool team2 = r.d >= 0x1000;
    set16(r.d + 0x68, r.slot);
    set8((team2 ? 0x3FA4 : 0x3F90) + r.slot, r.lineup);
    const uint16_t address = (uint16_t)((team2 ? 200 : 0) + aim_path_cart::record_offset(r.lineup & 0x1F) + r.offset);
    set16(address, 0xBEEF);
    cpu->a = r.offset;
    snapshot();
    ASSERT_EQ(call_long(CODE_80E8AD_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0xBEEF);
    EXPECT_EQ(cpu->x, address);
    EXPECT_EQ(cpu->y, team2 ? 0x00C8 : 0);
    EXPECT_EQ(w16(r.d + 0x40), r.offset);
    expect_changes_within({{r.d + 0x40u, r.d + 0x41u}, stack_zone});
  }
}

// With 8-bit registers a page-aligned D branches into $80:E83F's bytes and
// hands over behind the first-level index read, by the side bit; a D whose
// low byte has bit 7 set hands over at $80:E8C0.
TEST_F(PathEdgesTest, SquadWordEightBitHandOvers) {
  struct Row {
    uint16_t d;
    uint8_t side;
    uint32_t pc;
  };
  for (const Row &r : {Row{0x0600, 0, 0x80E85E}, Row{0x1000, 1, 0x80E865}, Row{0x0680, 0, 0x80E8C0}}) {
    start(1);
    cpu->d = r.d;
    cpu->a = 0xAB03;
    cpu->y = 0x12;
    set8(0x00CC + 0x12, 0x05);
    set8(0x19DA, 0x07);
    set8(r.d + 0x6E, r.side);
    ASSERT_EQ(call_long(CODE_80E8AD_M1X1), 0u);
    expect_hand_over(r.pc);
    if (r.pc != 0x80E8C0) {
      // (5 * 8 + 7) indexes the first-level table; TDC left D's high byte in B.
      EXPECT_EQ(cpu->a, (r.d & 0xFF00) | aim_path_cart::record_index(5 * 8 + 7));
      EXPECT_EQ(cpu->y, 5 * 8 + 7);
    }
    EXPECT_EQ(w8(r.d + 0x40), 0x03);
  }
}

// The travel is floor(frames * 16 * v16 / 256) with v16 = bits 4-11 of the
// 8.8 velocity as a signed byte: -1.5 px/frame over 8 frames is -12; from 8
// px/frame on the byte wraps; 2048 frames overflow the multiplicand.
TEST_F(PathEdgesTest, GroundTravelOnTheMultiplier) {
  struct Row {
    uint16_t frames, vx, vy;
    uint16_t want_x, want_y;
  };
  const Row rows[] = {
      {8, 0xFE80, 0x0180, (uint16_t)-12, 12},
      {10, 0x0800, 0x07F0, (uint16_t)-80, 79},        // $80 is -128/16; $7F is 127/16
      {0x0800, 0x0100, 0xFF00, 0x0000, 0x0000},       // 2048 * 16 = $8000: -32768 * 16 >> 8
      {3, 0x0008, 0xFFF7, 0, (uint16_t)-1},           // below 1/16 px: 0 and -1
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frames);
    start(0);
    ball(r.vx, r.vy, 0, 0, 0, 0);
    cpu->y = r.frames;
    snapshot();
    ASSERT_EQ(call_long(CODE_80E940_M0X0), 0u);
    if (r.frames == 0x0800) {
      // The multiplicand is $8000 (-32768): v16 = 16 gives -2048 and -16 gives 2048.
      EXPECT_EQ(w16(kPage + 0x40), (uint16_t)-2048);
      EXPECT_EQ(w16(kPage + 0x42), 2048);
    } else {
      EXPECT_EQ(w16(kPage + 0x40), r.want_x);
      EXPECT_EQ(w16(kPage + 0x42), r.want_y);
    }
    EXPECT_EQ(cpu->y, (uint16_t)(r.frames * 16));
    EXPECT_EQ(cpu->x, (uint16_t)(r.vx >> 4));
    EXPECT_EQ(cpu->a, w16(kPage + 0x42));
    expect_changes_within({{kPage + 0x40u, kPage + 0x43u}, stack_zone});
  }
}

// The 8-bit entry multiplies Y's low byte * 16 (mod 256, high byte B) by
// the byte $0423 >> 4 and ends with a 16-bit accumulator.
TEST_F(PathEdgesTest, GroundTravelEightBit) {
  start(1);
  ball(0x00F3, 0x0020, 0, 0, 0, 0);
  cpu->a = 0x0100;  // B = 1: the multiplicand's high byte
  cpu->y = 0x13;    // * 16 = $30 (mod 256)
  ASSERT_EQ(call_long(CODE_80E940_M1X1), 0u);
  EXPECT_EQ(w16(kPage + 0x40), (uint16_t)((0x0130 * 0x0F) >> 8));
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->y, 0x30);
}

// The ball at the carrier: x + dx (or - dx with bit 6 of +$04), y + dy and
// height + dz, never mirrored; record (step - 2) / 2 of the facing's list,
// an odd step reading between two records; facing 0 reads the table's own
// first byte.
TEST_F(PathEdgesTest, BallAtTheCarrier) {
  struct Row {
    uint16_t step, facing;
    uint8_t mirror;
  };
  for (const Row &r : {Row{2, 0, 0x00}, Row{6, 3, 0x00}, Row{6, 3, 0x40}, Row{8, 7, 0xBF}, Row{5, 2, 0x40}}) {
    SCOPED_TRACE(testing::Message() << r.step << " " << r.facing << " " << (int)r.mirror);
    start(0);
    set16(kPage + 0x08, 0x0300);
    set16(kPage + 0x0C, 0x0120);
    set16(kPage + 0x10, 0x0004);
    set16(kPage + 0x1A, r.step);
    set16(kPage + 0x2E, r.facing);
    set8(kPage + 0x04, r.mirror);
    cpu->y = aim_path_cart::kPoseTable;
    snapshot();
    ASSERT_EQ(call_long(CODE_80E97D_M0X0), 0u);
    const int v = r.step - 2;
    const int k = v + v / 2 + (v & 1);  // byte offset in the facing's list
    const int first = 8 + 12 * r.facing + k;
    auto byte = [&](int i) { return (int8_t)pose((first + i - 8) / 12, ((first + i - 8) % 12) / 3, (first + i - 8) % 3); };
    const int dx = (r.mirror & 0x40) ? -byte(0) : byte(0);
    EXPECT_EQ(w16(0x0408), (uint16_t)(0x0300 + dx));
    EXPECT_EQ(w16(0x040C), (uint16_t)(0x0120 + byte(1)));
    EXPECT_EQ(w16(0x0410), (uint16_t)(0x0004 + byte(2)));
    EXPECT_EQ(w16(kPage + 0x42), v);
    EXPECT_EQ(w16(kPage + 0x40), aim_path_cart::kPoseTable + 8 + 12 * r.facing - 1);
    expect_changes_within({{0x0408, 0x0409}, {0x040C, 0x040D}, {0x0410, 0x0411}, {kPage + 0x40u, kPage + 0x43u},
                           stack_zone});
  }
}

// The 8-bit entries keep the record offset in X and hand over at AND's
// high byte with the facing's table byte in A.
TEST_F(PathEdgesTest, BallAtTheCarrierEightBit) {
  start(1);
  set8(kPage + 0x1A, 8);
  cpu->a = 0x4400;
  cpu->y = 0x00;
  set16(kPage + 0x2E, aim_path_cart::kPoseTable + 3);  // the facing word is the pointer
  ASSERT_EQ(call_long(CODE_80E97D_M1X1), 0u);
  expect_hand_over(0x80E98D);
  EXPECT_EQ(cpu->x, 6 + 3);
  EXPECT_EQ(cpu->a, 0x4400 | (8 + 12 * 3));
  EXPECT_EQ(w8(kPage + 0x42), 6);
}

// The step: a = 0 gives floor(v*t/256) and +$44 = 0; the middle byte of
// a*q(t) wraps past 32767 and halves towards minus infinity (-1 stays -1).
TEST_F(PathEdgesTest, MotionStep) {
  struct Row {
    uint16_t a, v, t;
  };
  const Row rows[] = {
      {0x0000, 0xFE80, 8},   // no acceleration
      {0x0000, 0x0180, 15},
      {0x0190, 0x0230, 12},  // a*q negative
      {0x0100, 0x0000, 11},  // 256*121 = 30976: $79 in the middle byte
      {0x0200, 0x0000, 11},  // 512*121 = 61952 wraps: $F2, negative
      {0xFFF8, 0x0010, 2},   // -8*4 = -32: middle byte $FF, halved to -1
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.a << " " << r.v << " " << r.t);
    start(0);
    cpu->a = r.a;
    cpu->y = r.v;
    cpu->x = r.t;
    snapshot();
    ASSERT_EQ(call_long(CODE_80EAB6_M0X0), 0u);
    EXPECT_EQ(cpu->a, (uint16_t)step_value(r.a, r.v, r.t));
    const int m = (int8_t)(uint8_t)(((int16_t)r.a * curve(r.t)) >> 8);
    EXPECT_EQ(w16(kPage + 0x44), (uint16_t)floor_div(m, 2));
    if (r.a == 0) {
      EXPECT_EQ(w16(kPage + 0x44), 0);
    }
    EXPECT_EQ(cpu->flag_m, 0);
    expect_changes_within({{kPage + 0x44u, kPage + 0x45u}, stack_zone});
  }
}

// The ground point: each axis slowed against its motion, a velocity of 0
// counting as forwards (the deceleration is negated); both copies written.
TEST_F(PathEdgesTest, GroundPrediction) {
  struct Row {
    uint16_t vx, vy, t;
  };
  for (const Row &r : {Row{0x0000, 0x0000, 8}, Row{0xFD80, 0x0090, 8}, Row{0x0100, 0xFF00, 15}}) {
    SCOPED_TRACE(testing::Message() << std::hex << r.vx << " " << r.vy);
    start(0);
    ball(r.vx, r.vy, 0x0400, 0x0200, 0x30, 0x50);
    cpu->x = r.t;
    snapshot();
    ASSERT_EQ(call_long(CODE_80EA2D_M0X0), 0u);
    const int ax = (r.vx & 0x8000) ? 0x30 : -0x30;
    const int ay = (r.vy & 0x8000) ? 0x50 : -0x50;
    const uint16_t x = (uint16_t)(0x0400 + step_value(ax, r.vx, r.t));
    const uint16_t y = (uint16_t)(0x0200 + step_value(ay, r.vy, r.t));
    EXPECT_EQ(w16(kPage + 0x40), x);
    EXPECT_EQ(w16(kPage + 0x4C), x);
    EXPECT_EQ(w16(kPage + 0x42), y);
    EXPECT_EQ(w16(kPage + 0x4E), y);
    expect_changes_within({{kPage + 0x40u, kPage + 0x45u}, {kPage + 0x4Cu, kPage + 0x4Fu}, stack_zone});
  }
}

// With a player named in $00A6: standing (bit 15 of his +$60 clear), the
// ball's own point whatever X is; moving, the point at his velocity; with
// nobody named, the same as $80:EA2D.
TEST_F(PathEdgesTest, PredictionWithTheHolder) {
  for (uint16_t t : {0, 8, 15}) {
    start(0);
    ball(0x0300, 0x0300, 0x0444, 0x0222, 0x30, 0x50);
    set16(0x00A6, 0x0700);
    set16(0x0760, 0x7FFF);
    cpu->x = t;
    ASSERT_EQ(call_long(CODE_80E9E7_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x40), 0x0444);
    EXPECT_EQ(w16(kPage + 0x4C), 0x0444);
    EXPECT_EQ(w16(kPage + 0x42), 0x0222);
    EXPECT_EQ(w16(kPage + 0x4E), 0x0222);
  }
  start(0);
  ball(0x0300, 0x0300, 0x0444, 0x0222, 0x30, 0x50);
  set16(0x00A6, 0x1200);
  set16(0x1260, 0x8000);
  set16(0x1223, 0xFE80);
  set16(0x1227, 0x0140);
  cpu->x = 8;
  ASSERT_EQ(call_long(CODE_80E9E7_M0X0), 0u);
  EXPECT_EQ(w16(kPage + 0x40), (uint16_t)(0x0444 - 12));
  EXPECT_EQ(w16(kPage + 0x42), (uint16_t)(0x0222 + 10));
  EXPECT_EQ(w16(kPage + 0x44), 0);

  for (uint16_t t : {3, 9}) {
    start(0);
    ball(0xFE20, 0x0170, 0x0444, 0x0222, 0x30, 0x50);
    set16(0x00A6, 0);
    cpu->x = t;
    ASSERT_EQ(call_long(CODE_80EA2D_M0X0), 0u);
    const std::vector<uint8_t> direct(wram.begin(), wram.begin() + 0x2000);
    const uint16_t a = cpu->a;
    start(0);
    ball(0xFE20, 0x0170, 0x0444, 0x0222, 0x30, 0x50);
    set16(0x00A6, 0);
    cpu->x = t;
    ASSERT_EQ(call_long(CODE_80E9E7_M0X0), 0u);
    EXPECT_EQ(cpu->a, a);
    EXPECT_TRUE(std::equal(direct.begin(), direct.end(), wram.begin())) << t;
  }
}

// The 16-by-8 division: the 8-bit store leaves the dividend's high byte,
// and a zero divisor gives the quotient $FFFF.
TEST_F(PathEdgesTest, DivisionOnTheDivider) {
  struct Row {
    uint8_t dividend_high;
    uint16_t a;
    uint8_t divisor;
  };
  for (const Row &r : {Row{0x12, 0xAB64, 7}, Row{0x00, 0xAB64, 0}, Row{0x03, 0x0000, 0x10}}) {
    start(1);
    regs.push_back({'w', 0x4205, r.dividend_high});
    cpu->a = r.a;
    cpu->y = r.divisor;
    ASSERT_EQ(call_long(CODE_80EB47_M1X1), 0u);
    const uint16_t dividend = (uint16_t)(r.dividend_high << 8 | (uint8_t)r.a);
    EXPECT_EQ(cpu->a, r.divisor ? dividend / r.divisor : 0xFFFF);
    EXPECT_EQ(count_writes(0x4205), 1);  // the one planted above: the routine writes no high byte
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The heading: $0452 with nobody named whatever the pages hold; a named
// player's +$58 unmasked while bit 15 of his +$60 is set; else the table
// byte of his facing (0..255).
TEST_F(PathEdgesTest, BallHeading) {
  struct Row {
    uint16_t named, status;
    uint16_t want;
  };
  const Row rows[] = {
      {0x0000, 0x8000, 0xBEEF},
      {0x0800, 0x8000, 0xF123},
      {0x0800, 0xFFFF, 0xF123},
      {0x1300, 0x7FFF, aim_path_cart::facing_heading(0x45)},
  };
  for (const Row &r : rows) {
    start(0);
    set16(0x00A6, r.named);
    set16(0x0452, 0xBEEF);
    for (uint16_t p : {0x0800, 0x1300}) {
      set16(p + 0x60, r.status);
      set16(p + 0x58, 0xF123);
      set16(p + 0x2E, 0x0045);
    }
    snapshot();
    ASSERT_EQ(call_long(CODE_80EB5B_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want);
    EXPECT_EQ(cpu->x, r.named);
    expect_changes_within({stack_zone});
  }
  // The 8-bit entry reads $00A6's low byte (0 for every page): $0452's low
  // byte with B kept.
  start(1);
  set16(0x00A6, 0x0800);
  set16(0x0452, 0xBE2F);
  cpu->a = 0x7700;
  ASSERT_EQ(call_long(CODE_80EB5B_M1X1), 0u);
  EXPECT_EQ(cpu->a, 0x772F);
}

// The follower clear writes the low bytes of the three first words only.
TEST_F(PathEdgesTest, FollowerClearEightBit) {
  start(1);
  snapshot();
  ASSERT_EQ(call_long(CODE_80EB87_M1X1), 0u);
  EXPECT_EQ(w16(0x1BF0), 0xA500);
  EXPECT_EQ(w16(0x1C20), 0xA500);
  EXPECT_EQ(w16(0x1C50), 0xA500);
  expect_changes_within({{0x1BF0, 0x1BF0}, {0x1C20, 0x1C20}, {0x1C50, 0x1C50}, stack_zone});
}

// The 8-bit side-number entry with a page-aligned D: TCS loads S from D's
// bytes swapped ($0006 for $0600), the step's RTL pops $0007-$0009 and goes
// through the return protocol (no native body at the target: the
// interpreter there) with S and the stack bytes as the interpreter leaves
// them. With bit 7 of D's low byte set it returns normally. $00D2's low
// byte is cleared either way.
TEST_F(PathEdgesTest, SideNumberEightBitStack) {
  start(1);
  cpu->d = 0x0600;
  set16(0x00D2, 0x5555);
  set8(0x0007, 0xFF);
  set8(0x0008, 0xFE);
  set8(0x0009, 0x80);
  ASSERT_EQ(call_long(CODE_80EB7A_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'm');
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00FF00u);
  EXPECT_EQ(bridges[0].s, 0x0009);
  EXPECT_EQ(w16(0x00D2), 0x5500);
  EXPECT_EQ(w8(0x0007), 0xFF);
  EXPECT_EQ(w8(0x0009), 0x80);

  start(1);
  cpu->d = 0x0580;
  set16(0x00D2, 0x5555);
  ASSERT_EQ(call_long(CODE_80EB7A_M1X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(w16(0x00D2), 0x5500);
}

}  // namespace
