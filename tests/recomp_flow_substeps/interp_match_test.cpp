// The flow's video-memory steps, the presentation's sub-steps with their
// dispatcher and slide, and the team-control choice against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// with the sub-step table, the layout and team tables and stand-ins for the
// script start, the colour tables and the commentary request on the
// cartridge.
#include <vector>

#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    substeps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                       [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The 8-bit stray entry runs its BPL's landing in the nine-record runner
// natively: its one hand-over is the $00 of ADC #$0006 at $83:BEBC.
TEST_F(InterpMatchTest, EightBitStrayEntryRunsOnInTheRunnersBytes) {
  int runs = 0;
  for (const Case &c : cases()) {
    if (c.target != 0x83BF0D || c.m == 0) continue;
    runs++;
    const Snapshot probe = run(c, true, {});
    EXPECT_EQ(probe.rec.hand_overs, std::vector<uint32_t>{0x03BEBC}) << c.name;
  }
  EXPECT_EQ(runs, 2);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_substeps/cases.inc"
}  // namespace
