// The squad-record set-up, the line-up steps and the pitch scale factors
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the squad table, the condition
// patterns and the upload limits on the cartridge.
#include <vector>

#include "tests/recomp_setup_squads/squads_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const std::vector<uint8_t> squads = squads_cart::squad_table();
    cart.put(squads_cart::kSquadTable, squads.data(), squads.size());
    const std::vector<uint8_t> patterns = squads_cart::pattern_table();
    cart.put(squads_cart::kPatternTable, patterns.data(), patterns.size());
    const std::vector<uint8_t> limits = squads_cart::limit_table();
    cart.put(squads_cart::kLimitTable, limits.data(), limits.size());
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_setup_squads/cases.inc"
}  // namespace
