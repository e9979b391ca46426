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

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_phase_reach/cases.inc"
}  // namespace
