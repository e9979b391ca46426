// The match clock and its drawing against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h), with the start times and the
// digit tiles on the cartridge.
#include <vector>

#include "tests/recomp_clock_count/clock_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    clock_cart::put_tables([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
    // The elapsed-time gauge's display pass and full redraw (another
    // package): returns at once until their own code is on the cartridge.
    for (uint32_t at : {0xA49498u, 0xA49434u})
      if (!all_readings().covered(at)) cart.put(at, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_clock_count/cases.inc"
}  // namespace
