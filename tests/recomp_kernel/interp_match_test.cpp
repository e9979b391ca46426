// Native routines of the kernel and the services against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h).
#include "tests/support/interp_match.h"
#include "tests/support/kernel_match_cases.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { kernel_match::put_cartridge(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : kernel_match::cases()) check(c);
}

// The reset stub runs the reset routine, which ends in its idle loop.
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  expect_every_variant_has_a_case(kernel_match::cases(), {0x00FF90});
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
