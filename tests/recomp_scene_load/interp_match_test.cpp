// The fills, the scene resource loaders and the scene palettes against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    scene_load_cart::put([&](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The row streamer of another package: a return while it has no
    // reading here.
    if (!all_readings().covered(0x8B85E3)) cart.put(0x8B85E3, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_load/cases.inc"
}  // namespace
