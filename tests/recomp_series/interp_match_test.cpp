// The series screens, the table page and the after-match status update
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_series/series_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    series_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                     [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_series/cases.inc"
}  // namespace
