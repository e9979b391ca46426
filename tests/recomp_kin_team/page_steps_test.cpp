// The page steps on the canary-WRAM fixture: the direction components on
// the multiplier, the aim from the goal line, the velocity clear, the small
// page tests and the 8-bit entry stubs.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_team.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0600;

class PageStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The unsigned multiplier: the product of the last two bytes written.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      if (addr == 0x4216) *value = (uint8_t)product;
      else if (addr == 0x4217) *value = (uint8_t)(product >> 8);
      else return false;
      return true;
    };
  }
  // The table bytes of row d: x factor at $8C:CE01 + 16d, y at $8C:CD01 + 16d.
  void factors(int d, uint8_t x, uint8_t y) {
    rom_put(0x8CCE01 + 16 * d, {x});
    rom_put(0x8CCD01 + 16 * d, {y});
  }
  bool handed_over_at(uint32_t pc) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == pc) return true;
    return false;
  }
};

// Each component is the product's high byte, negated by the direction's
// sign rule (x for $10-$2F, y for $20 and above, on the whole word); only
// Y's low byte multiplies and the row comes from the low five bits.
TEST_F(PageStepsTest, ComponentsFromTheMultiplier) {
  struct Row {
    uint16_t dir, magnitude;
    uint8_t xf, yf;
    uint16_t x, y;
  };
  const Row rows[] = {
      {0x0009, 0x00FF, 0xFF, 0xFF, 0x00FE, 0x00FE}, {0x0010, 0x00FF, 0xFF, 0xFF, 0xFF02, 0x00FE},
      {0x0020, 0x00FF, 0xFF, 0xFF, 0xFF02, 0xFF02}, {0x0030, 0x00FF, 0xFF, 0xFF, 0x00FE, 0xFF02},
      {0x000F, 0x00FF, 0xFF, 0xFF, 0x00FE, 0x00FE}, {0x002F, 0x00FF, 0xFF, 0xFF, 0xFF02, 0xFF02},
      {0x0040, 0x00FF, 0xFF, 0xFF, 0x00FE, 0xFF02}, {0x0033, 0x0000, 0xFF, 0xFF, 0x0000, 0x0000},
      {0x0033, 0x00FF, 0x00, 0x00, 0x0000, 0x0000}, {0x0025, 0x000F, 0x10, 0x10, 0x0000, 0x0000},
      {0x0025, 0x0180, 0xFF, 0x40, 0xFF81, 0xFFE0}, {0x0015, 0x00C8, 0x80, 0x7F, 0xFF9C, 0x0063},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.dir << " " << r.magnitude);
    SetUp();
    native(0, 0);
    cpu->d = kPage;
    factors(r.dir & 0x1F, r.xf, r.yf);
    cpu->a = r.dir;
    cpu->y = r.magnitude;
    snapshot();
    ASSERT_EQ(call_long(CODE_80D6D9_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x40), r.x);
    EXPECT_EQ(w16(kPage + 0x42), r.y);
    EXPECT_EQ(w16(kPage + 0x44), r.dir);
    EXPECT_EQ(cpu->a, r.y);
    EXPECT_EQ(cpu->x, (r.dir & 0x1F) * 16);
    EXPECT_EQ(cpu->y, r.magnitude);
    EXPECT_EQ(cpu->flag_m, 0);
    expect_changes_within({{kPage + 0x40, kPage + 0x45}});
  }
}

// The opposite direction (EOR $20) reads the same table bytes and flips the
// sign of each non-zero component.
TEST_F(PageStepsTest, OppositeDirectionFlipsBothSigns) {
  for (uint16_t dir = 0; dir < 0x40; dir += 7) {
    uint16_t x[2], y[2];
    for (int k = 0; k < 2; ++k) {
      SetUp();
      native(0, 0);
      cpu->d = kPage;
      factors(dir & 0x1F, 0x9B, 0x31);
      cpu->a = (uint16_t)(dir ^ (k ? 0x20 : 0));
      cpu->y = 0x00E0;
      ASSERT_EQ(call_long(CODE_80D6D9_M0X0), 0u);
      x[k] = w16(kPage + 0x40);
      y[k] = w16(kPage + 0x42);
    }
    EXPECT_EQ((uint16_t)-x[0], x[1]) << dir;
    EXPECT_EQ((uint16_t)-y[0], y[1]) << dir;
  }
}

// The origin is (0 or the pitch length, half the width) by bit 0 of the
// flags alone; the ball is the target; the direction body runs next (the
// run stops as it starts, before it overwrites the work words).
TEST_F(PageStepsTest, AimOriginFromTheFlagsBit) {
  for (uint16_t flags : {(uint16_t)0x0000, (uint16_t)0x0001, (uint16_t)0xFFFE, (uint16_t)0x8001}) {
    SCOPED_TRACE(flags);
    SetUp();
    native(0, 0);
    cpu->d = kPage;
    set16(kPage + 0x6E, flags);
    set16(0x042A, 0x0234);
    set16(0x042C, 0x0156);
    set16(0x12A2, 0x0600);
    set16(0x12D8, 0x0180);
    snapshot();
    stop_at_block(0x00F47F);
    EXPECT_NE(call_long(CODE_80D73E_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x40), 0x0234);
    EXPECT_EQ(w16(kPage + 0x42), 0x0156);
    EXPECT_EQ(w16(kPage + 0x44), (flags & 1) ? 0x0600 : 0x0000);
    EXPECT_EQ(w16(kPage + 0x46), 0x0180);
    EXPECT_EQ(cpu->x, (flags & 1) ? 0x0600 : 0x0000);
  }
}

// The 16-bit clear stops the object; the 8-bit one clears only low bytes
// and can leave it moving (1.5 units becomes 0.5).
TEST_F(PageStepsTest, VelocityClearByWidth) {
  for (int m = 0; m < 2; ++m) {
    SetUp();
    native(m, m);
    cpu->d = kPage;
    set16(kPage + 0x22, 0x8000);
    set16(kPage + 0x24, 0x0001);
    set16(kPage + 0x26, 0x1234);
    set16(kPage + 0x28, 0xFFFE);
    snapshot();
    ASSERT_EQ(call_long(m ? CODE_80D48D_M1X1 : CODE_80D48D_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x22), m ? 0x8000 : 0);
    EXPECT_EQ(w16(kPage + 0x24), 0);
    EXPECT_EQ(w16(kPage + 0x26), m ? 0x1200 : 0);
    EXPECT_EQ(w16(kPage + 0x28), m ? 0xFF00 : 0);
    expect_changes_within({{kPage + 0x22, kPage + 0x29}});
  }
}

// The end-line test in its 8-bit form: low bytes compared with the flag
// clear; the carry always set with it set.
TEST_F(PageStepsTest, EndLineTest) {
  struct Row {
    uint16_t flags, pitch_x, line;
    bool c, z;
  };
  const Row rows[] = {{0, 0x0140, 0x0130, true, false},
                      {0, 0x0120, 0x0130, false, false},
                      {0, 0x0230, 0x0130, true, true},
                      {1, 0x0000, 0x0130, true, false},
                      {1, 0x0600, 0x0000, true, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.flags << " " << std::hex << r.pitch_x);
    SetUp();
    native(1, 1);
    cpu->d = kPage;
    cpu->x = 0;
    set16(kPage + 0x6E, r.flags);
    set16(kPage + 0x2A, r.pitch_x);
    set16(0x12B4, r.line);
    set16(kPage + 0xC5, 0x0300);
    set8(0x0300, 0x40);
    ASSERT_EQ(call_long(CODE_80D55C_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, r.c);
    if (!r.flags) EXPECT_EQ(cpu->flag_z, r.z);
    else EXPECT_EQ(cpu->a & 0xFF, 0x81);  // ($40 | $80) rotated left, the carry in
  }
}

// D against $00C8 in 8 bits: every page has low byte 0, so only the byte
// $00C8 decides; when they differ the ball word's clear runs next.
TEST_F(PageStepsTest, CarrierTestComparesLowBytes) {
  for (uint16_t c8 : {(uint16_t)0x0000, (uint16_t)0x0900, (uint16_t)0x0605}) {
    SCOPED_TRACE(c8);
    SetUp();
    native(1, 1);
    cpu->d = kPage;
    set16(0x00C8, c8);
    set16(0x11FA, 0x80C3);
    call_long(CODE_80D76B_M1X1);
    const bool differs = (c8 & 0xFF) != 0;
    // The clear's 8-bit entry hands over at its BRK ($80:D788) when it is native.
    EXPECT_EQ(handed_over_at(0x80D786) || handed_over_at(0x80D788) || w8(0x11FA) != 0xC3, differs);
    if (!differs) {
      EXPECT_EQ(cpu->flag_z, 1);
    }
  }
}

// The pad merge: $0088 = 2 ORs the byte at $0016 into $002A.
TEST_F(PageStepsTest, PadMerge) {
  native(1, 1);
  set8(0x0088, 2);
  set8(0x0016, 0x81);
  set8(0x002A, 0x06);
  snapshot();
  ASSERT_EQ(call_long(CODE_80D75E_M1X1), 0u);
  EXPECT_EQ(w8(0x002A), 0x87);
  EXPECT_EQ(cpu->x, 2);
  expect_changes_within({{0x002A, 0x002A}});
}

// The stubs hand over with the flags their first instructions leave.
TEST_F(PageStepsTest, StubFlagsAtTheHandOver) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t cell;
    uint8_t value;
    uint32_t pc;
    uint8_t a;
    bool n, z, c;
    bool decimal = false;
  };
  const Row rows[] = {
      {"type 4", CODE_80D587_M1X1, 0x00E8, 4, 0x80D58C, 4, false, true, true},
      {"type 3", CODE_80D587_M1X1, 0x00E8, 3, 0x80D58C, 3, true, false, false},
      {"x F8 + 12", CODE_80D56D_M1X1, kPage + 0x08, 0xF8, 0x80D572, 0x04, false, false, true},
      {"x 39 + 12 decimal", CODE_80D56D_M1X1, kPage + 0x08, 0x39, 0x80D572, 0x4B, false, false, false, true},
      {"x 95 + 12 decimal", CODE_80D56D_M1X1, kPage + 0x08, 0x95, 0x80D572, 0x07, false, false, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    native(1, 1);
    cpu->d = kPage;
    cpu->a = 0x5A00;
    cpu->flag_d = r.decimal;
    set8(r.cell, r.value);
    call_long(r.fn);
    EXPECT_TRUE(handed_over_at(r.pc));
    EXPECT_EQ(cpu->a, 0x5A00 | r.a);
    EXPECT_EQ(cpu->flag_n, r.n);
    EXPECT_EQ(cpu->flag_z, r.z);
    EXPECT_EQ(cpu->flag_c, r.c);
  }
  SetUp();
  native(1, 1);
  set8(0x0070, 8);
  call_long(CODE_80D6AB_M1X1);
  EXPECT_TRUE(handed_over_at(0x80D6B0));
  EXPECT_EQ(cpu->y, 8);
  EXPECT_EQ(cpu->flag_c, 0);
  EXPECT_EQ(cpu->flag_n, 1);
}

// Entered by a long call, the RTI pulls the return address's low byte as P
// (here $03: C and Z, 16-bit registers) and leaves S one byte above where
// an RTL would have left it.
TEST_F(PageStepsTest, StopClearRtiPullsTheReturnAddress) {
  native(1, 1);
  cpu->a = 0x9955;
  set8(0x00C2, 0x55);
  snapshot();
  ASSERT_EQ(call_long(CODE_80D772_M1X1), 0u);
  EXPECT_EQ(w8(0x00C2), 0);
  EXPECT_EQ(cpu->a, 0x9900);
  EXPECT_EQ(cpu->s, kStartS + 1);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->flag_z, 1);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  expect_changes_within({{0x00C2, 0x00C2}});
}

}  // namespace
