// The special match types' bank-$0C steps (the frame step and its stoppage
// handlers, the kick-off steps and set-up, the situations and their
// placements, the per-kind play step) and the result record of bank $24
// against the interpreter on the same bytes (tests/support/interp_match.h),
// with the kind tables, the kick-off tables of bank $81 and stand-ins for
// the interpreted target routines on the cartridge.
#include <vector>

#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    special_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return all_readings().covered(at); });
    put_map_blocks(cart);  // the records the roll's cues draw
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_special_matches/cases.inc"
}  // namespace
