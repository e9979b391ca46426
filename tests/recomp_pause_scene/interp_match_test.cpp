// The pause menu, the caption rows' 8-bit copies and the scene screen
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the menu's lists and blocks, the HDMA
// entry table and the status cells' tables, and the scene screen's tables
// with what its states' callees read, on the cartridge.
#include <vector>

#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/recomp_pause_scene/scene_screen_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    pause_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    scene_screen_cart::put(cart, [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_pause_scene/cases.inc"
}  // namespace
