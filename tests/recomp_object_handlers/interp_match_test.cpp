// The handler entries $83:EB59-$83:EFE9 and the object handlers
// $83:F021-$83:F46C against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), with the tables of bank $81, the
// restart jump table and returns behind the hand-overs on the cartridge.
#include <vector>

#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    handlers_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                       [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_object_handlers/cases.inc"
}  // namespace
