// The ball root, the ball handler dispatch with its handlers and the ball
// reset against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the handler table and stand-ins for
// the routines of other packages on the cartridge.
#include <vector>

#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    ball_root_cart::put(cart);
    cart.put(0xBDA804, {0x6B});  // where the 8-bit running handler's JML lands
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_ball_root/cases.inc"
}  // namespace
