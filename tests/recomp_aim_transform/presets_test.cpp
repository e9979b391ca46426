// The aim-word presets on the canary-WRAM fixture: the pair each entry
// writes (byte stores: the high bytes stay), the restart-player test on low
// bytes, the pitch refresh, and the hand-overs at $80:E019 and $80:E088.
#include <gtest/gtest.h>

#include "tests/recomp_aim_transform/aim_fixture.h"

namespace {

using namespace aim_test;

class PresetTest : public AimFixture {};

TEST_F(PresetTest, EachEntryPresetsItsPairAndRefreshesThePitch) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t d, restart;
    uint16_t w40, w42;
  } rows[] = {
      {"DFFB restart player", CODE_80DFFB_M1X1, 0x0600, 0x0600, 0xFF00, 0xFF00},
      {"DFFB same low byte", CODE_80DFFB_M1X1, 0x0600, 0x0700, 0xFF00, 0xFF00},
      {"DFFB other low byte", CODE_80DFFB_M1X1, 0x0610, 0x0600, 0xFF00, 0xFF01},
      {"DFFB no restart player", CODE_80DFFB_M1X1, 0x0600, 0x0000, 0xFF00, 0xFF00},
      {"DFFB restart page $0601", CODE_80DFFB_M1X1, 0x0600, 0x0601, 0xFF00, 0xFF01},
      {"E009", CODE_80E009_M1X1, 0x0600, 0x0601, 0xFF00, 0xFF00},
      {"E00D", CODE_80E00D_M1X1, 0x0600, 0x0600, 0xFF01, 0xFF00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(1, 1, r.d);
    set16(0x00A6, r.restart);
    set16(0x0098, 0x0020);
    set16(0x009A, 0x0010);
    set_field(0x08, 0x0234);
    set_field(0x0C, 0x0155);
    set_field(0x40, 0xFF77);
    set_field(0x42, 0xFF66);
    cpu->a = 0x1200;
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(field(0x40), r.w40);
    EXPECT_EQ(field(0x42), r.w42);
    // $80:DCA9 at 8 bits: pitch y = $55 + $10, pitch x = $34 + $20 - $65.
    EXPECT_EQ(w8(r.d + 0x2C), 0x65);
    EXPECT_EQ(w8(r.d + 0x2A), 0xEF);
    EXPECT_EQ((uint8_t)cpu->a, 0xC0);
    EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x00E019});
    expect_changes_within({stack_zone, {r.d + 0x2Au, r.d + 0x2Au}, {r.d + 0x2Cu, r.d + 0x2Cu},
                           {r.d + 0x40u, r.d + 0x40u}, {r.d + 0x42u, r.d + 0x42u}});
  }
}

TEST_F(PresetTest, ClearYHandsOverAtTheImmediatesHighByte) {
  on_page(1, 1);
  cpu->y = 0x7F;
  snapshot();
  ASSERT_EQ(call_long(CODE_80E086_M1X1), 0u);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_EQ(cpu->flag_z, 1);
  EXPECT_EQ(cpu->flag_n, 0);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x00E088});
  expect_changes_within({stack_zone});
}

}  // namespace
