// The scene sequencer, its steps and helpers against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h), with the
// scene's tables on the cartridge and stand-ins for the scene's later steps
// while no reading holds them.
#include <vector>

#include "tests/recomp_scene_sequencer/scene_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    scene_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The later steps of the scene and the helper they share: RTL at once.
    for (uint32_t a : {0x83E80Eu, 0x83E817u, 0x83E86Cu, 0x83E882u, 0x83E951u, 0x83E96Cu, 0x83E996u, 0x83EA1Au,
                       0x83EA23u, 0x83EAC1u, 0x83EACCu})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_sequencer/cases.inc"
}  // namespace
