// The pitch coordinates, map position, facings, velocities and the height
// step's 8-bit entries against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on object pages at D.
#include <vector>

#include "tests/recomp_kin_motion/kin_motion_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    kin_motion_cart::put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kin_motion/cases.inc"
}  // namespace
