// The event-state reset, the period commentary, the timer set-up, the sound
// cues and the step position against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_commentary_a/commentary_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { commentary_cart::put_tables(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_commentary_a/cases.inc"
}  // namespace
