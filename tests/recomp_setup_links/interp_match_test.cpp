// The link records, the stamina word and the squad-record routines against
// the interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_setup_links/links_scene.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    links_scene::put_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, {b}); });
    // The byte that the 8-bit link walk ORs into A (ORA $CAB5).
    cart.put(0x81CAB5, {0x01});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_setup_links/cases.inc"
}  // namespace
