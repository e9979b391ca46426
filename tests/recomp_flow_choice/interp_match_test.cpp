// The flow helpers, the highlight-bar tables, the choice steps and the
// number objects against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with their tables and the task-slot fill's
// stand-in on the cartridge.
#include <vector>

#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    choice_cart::put(put, [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_choice/cases.inc"
}  // namespace
