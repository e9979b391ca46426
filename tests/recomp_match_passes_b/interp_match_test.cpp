// The offside passes, the state handlers at $83:D774 and the player-change
// sequence against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h). The routines of other packages are
// stand-ins on the cartridge (passes_cart.h), but $80:D680 and the
// player-change uploads, searches and lookups, whose readings come in as
// neighbours.
#include <vector>

#include "tests/recomp_match_passes_b/passes_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using namespace passes_cart;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The offside call's long jump into the commentary.
    foreign_entries = {0x06D972};
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) {
      if (!all_readings().covered(at)) cart.put(at, b.data(), b.size());
    });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_match_passes_b/cases.inc"
}  // namespace
