// The state blocks' set-ups, per-frame update, countdowns and animation
// steps, and the kick-off choice states, against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the blocks' tables and pictures, the
// choice's tables and stand-ins for its callees on the cartridge.
#include <functional>
#include <string>
#include <vector>

#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_flow_blocks/choice_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    blocks_cart::put(put);
    choice_cart::put(put, [](uint32_t at) { return all_readings().covered(at); });
  }
};

std::vector<Case> probed_choice_cases();

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) {
    bool probed = false;
    for (const Case &p : probed_choice_cases()) probed = probed || std::string(p.name) == c.name;
    if (!probed) check(c);
  }
}

TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_choice_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_blocks/cases.inc"
}  // namespace
