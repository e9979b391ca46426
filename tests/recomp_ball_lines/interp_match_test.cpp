// The ball-line check, the line words and the offside-line search against
// the interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_ball_lines/ball_lines_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    ball_lines_cart::put_tables(cart, [](uint32_t a) { return all_readings().covered(a); });
    // The dispatch table's targets that no package translates.
    foreign_entries = {0x24A388, 0x24A3A0, 0x24A3C9};
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The 8-bit resume steps call the panel, clock and scene routines with
// 8-bit registers, whose hand-overs leave their 16-bit bytes to the
// interpreter: each such case stops at the first hand-over of a native run.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), probed_cases().begin(), probed_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_ball_lines/cases.inc"
}  // namespace
