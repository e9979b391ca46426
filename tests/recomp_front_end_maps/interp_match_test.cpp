// The timed value sequences, the scenery-map blocks and rows and the bank-$8A
// entry stubs against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The value lists of bank $81 and the tile-map blocks of bank $81 with
  // their copy data at the same addresses of bank $87.
  void put_cartridge(CartBuilder &cart) override {
    put_value_lists(cart);
    put_map_blocks(cart);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_front_end_maps/cases.inc"
}  // namespace
