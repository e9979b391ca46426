// The scene's later steps and the staged scene against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h). The kernel's,
// screen, resource, palette and match set-up routines they call are
// neighbours, on the cut-scene program's cartridge world; the scene
// routines of the sibling package and the set-ups of bank $8B are
// stand-ins (tests/recomp_scene_steps/steps_cart.h).
#include <vector>

#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/recomp_scene_steps/steps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    ball_root_cart::put(cart);
    cutscene_cart::put_all([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); },
                           [](uint32_t a) { return all_readings().covered(a); });
    upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    steps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_steps/cases.inc"
}  // namespace
