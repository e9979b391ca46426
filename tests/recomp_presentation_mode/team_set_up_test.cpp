// The set-up of both teams on the canary-WRAM fixture: with an 8-bit
// accumulator only the control words' low bytes are cleared, and the
// line-up fill takes its start from D, not from what the colour set-up
// leaves in A: each of the four tables holds 0 to 19 (the fill counts A up
// per byte).
#include <gtest/gtest.h>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class TeamSetUpTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The team colour set-up runs natively: its tables and team words.
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
  }
};

TEST_F(TeamSetUpTest, AnEightBitAccumulatorClearsOnlyTheLowBytes) {
  set16(0x0DA4, 0x1234);
  set16(0x0EA4, 0x5678);
  snapshot();
  native(1, 0);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(CODE_8ADD5E_M1X0), 0u);
  EXPECT_EQ(w16(0x0DA4), 0x1200);
  EXPECT_EQ(w16(0x0EA4), 0x5600);
  for (uint32_t table : {0x3F90u, 0x3FA4u, 0xD864u, 0xD878u})
    for (uint32_t k = 0; k < 20; k++) EXPECT_EQ(w8(table + k), k) << std::hex << table + k;
  // The line-up fill comes back with a 16-bit accumulator, so the player
  // pages and the squad data run their native 16-bit variants: nothing is
  // called through the interpreter.
  for (const BridgeEvent &b : bridges) EXPECT_NE(b.kind, 'c') << std::hex << b.target;
}

}  // namespace
