// The scene objects, the scroll steps and the scene walker against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// with their tables on the cartridge and stand-ins for the routines of
// packages not built here.
#include <vector>

#include "tests/recomp_scene_objects/scene_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    scene_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_objects/cases.inc"
}  // namespace
