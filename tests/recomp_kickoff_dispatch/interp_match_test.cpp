// The set-up kind dispatch and the set-up steps against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h), with the step
// table, the set-up services' tables and the per-player bodies on the
// cartridge. The 16-bit cases run whole set-up chains down to the RTL of
// the last per-player wrapper.
#include <vector>

#include "tests/recomp_kickoff_dispatch/kickoff_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    kickoff_cart::put_cart([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                           [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The 8-bit steps call the 8-bit variants of the set-up services, which
// read 16-bit code at 8 bits and hand it to the interpreter or end at a
// WAI: compared up to the first hand-over of the native run.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), probed_cases().begin(), probed_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kickoff_dispatch/cases.inc"
}  // namespace
