// The set-up of both teams on the canary-WRAM fixture: with an 8-bit
// accumulator only the control words' low bytes are cleared, and the
// line-up fill takes its start from D, not from what the colour set-up
// leaves in A: each of the four tables holds 0 to 19 (the fill counts A up
// per byte).
#include <gtest/gtest.h>

#include "recomp/presentation/presentation.h"
#include "tests/support/game_fixture.h"

namespace {

class TeamSetUpTest : public GameFixture {};

TEST_F(TeamSetUpTest, AnEightBitAccumulatorClearsOnlyTheLowBytes) {
  // The colour set-up runs in the interpreter here and leaves A = $FFFF.
  callee_effect[0x8BCFAF] = [](CpuState *c) { c->a = 0xFFFF; };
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
  // Only the colour set-up runs in the interpreter: the line-up fill comes
  // back with a 16-bit accumulator, so the player pages and the squad data
  // run their native 16-bit variants.
  std::vector<uint32_t> called;
  for (const BridgeEvent &b : bridges)
    if (b.kind == 'c') called.push_back(b.target);
  EXPECT_EQ(called, (std::vector<uint32_t>{0x8BCFAF}));
}

}  // namespace
