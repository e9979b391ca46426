// The results mode's routines against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); },
                     [](uint32_t a) { return all_readings().covered(a); });
    // The ball's set-up $83:9C66: the sprite package's frame lists and tables.
    sprite_cart::put_tables([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
    // The Mode 7 step's sine magnitudes and line-table states.
    mode7_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_front_end/cases.inc"
}  // namespace
