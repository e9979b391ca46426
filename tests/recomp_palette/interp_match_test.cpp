// The palette task system and its operations against the interpreter on the
// same bytes (the fixture: tests/support/interp_match.h): their readings on
// a synthetic cartridge with the scripts, colour blocks, colour rows and
// tables they read, beside the kernel's and the services' readings (the
// fixed-colour routine $80:8A2E the fades call). The cases and tables live
// in cases.inc.
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
void put_palette_tables(CartBuilder &cart);

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_palette_tables(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_palette/cases.inc"
}  // namespace
