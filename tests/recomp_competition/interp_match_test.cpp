// The campaign screens' dispatchers, steps and fixture helpers against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_competition/competition_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead of the tests because the definitions come from the .inc files included at the end
// of this namespace.
const std::vector<Case> &step_cases();
const std::vector<Case> &fixture_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    competition_cart::put_all(cart, [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, StepsMatchInterpreted) {
  for (const Case &c : step_cases()) check(c);
}

TEST_F(InterpMatchTest, FixtureHelpersMatchInterpreted) {
  for (const Case &c : fixture_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  // Copied because the list is const; both lists are checked together, since either alone would
  // leave the other's variants without a case.
  std::vector<Case> all = step_cases();
  // begin() and end() come from separate calls, so fixture_cases() must return the same vector
  // each time.
  all.insert(all.end(), fixture_cases().begin(), fixture_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_competition/cases_fixtures.inc"
#include "tests/recomp_competition/cases_steps.inc"
}  // namespace
