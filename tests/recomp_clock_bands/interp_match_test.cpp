// The scroll-band HDMA tables, the reserved team sprites and the display
// set-up against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the HDMA mask table, the sprite
// positions and the window template on the cartridge.
#include <vector>

#include "tests/recomp_clock_bands/bands_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { bands_cart::put(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_clock_bands/cases.inc"
}  // namespace
