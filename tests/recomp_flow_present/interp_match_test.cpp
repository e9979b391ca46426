// The presentation states, the coin toss states and the display-list
// services against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with their tables on the cartridge and
// the flow's other routines as stand-ins where no reading holds them.
#include <vector>

#include "tests/recomp_flow_present/present_cart.h"
#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_scene_objects/scene_cart.h"
#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The sub-steps' tables and stand-ins first: the layout colours of the
    // presentation's cartridge reach into the layout tables after them.
    substeps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                       [](uint32_t at) { return all_readings().covered(at); });
    present_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return all_readings().covered(at); });
    // The state blocks' tables, which the set-up and the per-frame update read.
    blocks_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The scene helpers' callees of packages not built here, the walk's
    // jump tables and the choice screen's tables.
    const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    scene_cart::put_stubs(put, [](uint32_t at) { return all_readings().covered(at); });
    scene_cart::put_walk_tables(put);
    scene_cart::put_choice_tables(put);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_present/cases.inc"
}  // namespace
