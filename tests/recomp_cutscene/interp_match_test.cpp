// The cut-scene mode's dispatcher and screens against the interpreter on the
// same bytes (the fixture: tests/support/interp_match.h). The kernel's,
// sound, palette, resource, screen and mode routines they call are
// neighbours; the scene routines of sibling packages and the routines of
// packages that are not native yet are stand-ins (tests/recomp_cutscene/
// cutscene_cart.h).

#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    ball_root_cart::put(cart);  // the ball reset's table and its callees' stand-ins
    cutscene_cart::put_all([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                           [](uint32_t a) { return all_readings().covered(a); });
    // Submode $3882 reads its entry at $8B:FF01, far past the table: a
    // target that is no screen's entry (the per-frame tail $0B:8F8C).
    cart.put(0x8BFF01, {0x8C, 0x8F});
    // The entry graphics upload's tables (the flow scripts' start calls it).
    upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// Each probed case stops at the first hand-over of a native run.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), probed_cases().begin(), probed_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_cutscene/cases.inc"
}  // namespace
