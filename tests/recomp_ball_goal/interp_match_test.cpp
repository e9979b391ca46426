// The pitch-bounds pass, the back-net and goal-mouth steps and their
// helpers against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h). The routines of other packages they call
// are stand-ins until their own code is on the cartridge; a second
// cartridge has the net-animation limit word at $83:8C12 patched as a
// stadium profile patches code operands.
#include <vector>

#include "tests/recomp_ball_goal/ball_goal_cart.h"
#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/recomp_commentary_b/commentary_b_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &patched_cases();

void put_common(CartBuilder &cart) {
  ball_goal_cart::put_stand_ins([&cart](uint32_t at, const std::vector<uint8_t> &b) {
    if (!all_readings().covered(at)) cart.put(at, b.data(), b.size());
  });
  // The ball-state update's tables and the stand-ins of its callees of other
  // packages (the boundary step puts the ball into state 0).
  entries_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  // The end-line exit step's callees of other packages, and its tables.
  height_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return all_readings().covered(at); });
  // What the goal follow-up (native, a neighbour) calls further.
  commentary_b_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return all_readings().covered(at); });
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_common(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The limit word of the net animation's scroll test as a profile rewrites
// it: the pass reads the image's word, not the one of its reading.
class InterpMatchPatchedTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_common(cart);
    cart.put(0x838C12, {(uint8_t)ball_goal_cart::kPatchedNetLimit, (uint8_t)(ball_goal_cart::kPatchedNetLimit >> 8)});
  }
};

TEST_F(InterpMatchPatchedTest, NetLimitOperandIsReadFromTheImage) {
  for (const Case &c : patched_cases()) check(c);
}

#include "tests/recomp_ball_goal/cases.inc"
}  // namespace
