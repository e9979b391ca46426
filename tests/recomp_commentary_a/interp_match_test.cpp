// The event-state reset, the period commentary, the timer set-up, the sound
// cues and the step position against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_commentary_a/commentary_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    commentary_cart::put_tables(cart, [](uint32_t at) { return all_readings().covered(at); });
    // The control-word count $86:D5EF (no reading here): A from both
    // control words, as its callers see it, then RTS.
    if (!all_readings().covered(0x86D5EF))
      cart.put(0x86D5EF, {0xAD, 0xA4, 0x0D, 0x29, 0x02, 0x00, 0x85, 0x00, 0xAD, 0xA4, 0x0E, 0x29, 0x02, 0x00, 0x18,
                          0x65, 0x00, 0xC9, 0x02, 0x00, 0x60});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_commentary_a/cases.inc"
}  // namespace
