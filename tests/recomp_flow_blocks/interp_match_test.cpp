// The state blocks' set-ups, per-frame update, countdowns and animation
// steps against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the blocks' tables and pictures on the
// cartridge.
#include <functional>
#include <vector>

#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    blocks_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_blocks/cases.inc"
}  // namespace
