// The reach tests, the holder choice, the ball-control tracker and the
// per-player table steps against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"
#include "tests/recomp_phase_reach/reach_cart.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { reach_cart::put_tables(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The holder scan and its shim run natively to their RTL, or on into the
// hand-over $85:FA2E: no case that runs to the caller reaches the
// interpreter.
const std::vector<Case> &holder_cases();
TEST_F(InterpMatchTest, TheHolderScanRunsNatively) {
  int scans = 0;
  for (const Case &c : holder_cases()) {
    if (c.stop || (c.target != 0x85F9CE && c.target != 0x85F9C6)) continue;
    scans++;
    const Snapshot probe = run(c, true, {});
    EXPECT_TRUE(probe.rec.hand_overs.empty()) << c.name << ": hands over at $" << std::hex
                                              << (probe.rec.hand_overs.empty() ? 0 : probe.rec.hand_overs[0]);
    check(c);
  }
  EXPECT_GT(scans, 0);
}

// The 8-bit variants run natively up to their stated hand-overs: the 8-bit
// keep test runs the scan's checks from $85:FA08 up to $85:FA21.
TEST_F(InterpMatchTest, EightBitHolderStepsHandOverAtTheirStops) {
  for (const Case &c : holder_cases()) {
    if (!c.m || !c.stop) continue;
    const Snapshot probe = run(c, true, {});
    ASSERT_FALSE(probe.rec.hand_overs.empty()) << c.name;
    EXPECT_EQ(probe.rec.hand_overs.front(), c.stop & 0x7FFFFF) << c.name;
  }
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_phase_reach/cases.inc"
}  // namespace
