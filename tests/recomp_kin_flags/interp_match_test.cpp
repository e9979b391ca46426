// The ball flag helpers, the box tests, the restart player's reset and the
// short 8-bit entries against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The action setter of the object driver (another package): JSR $854E;
    // RTL, and at $854E the action number to +$32 and the four words of its
    // record at DB:$BD58 + A to +$90, +$92, +$94 and +$60.
    cart.put(0x848544, {0x20, 0x4E, 0x85, 0x6B});
    cart.put(0x84854E, {0x85, 0x32, 0xA8, 0xB9, 0x58, 0xBD, 0x85, 0x90, 0xB9, 0x5A, 0xBD, 0x85, 0x92,
                        0xB9, 0x5C, 0xBD, 0x85, 0x94, 0xB9, 0x5E, 0xBD, 0x85, 0x60, 0x60});
    cart.put(0x81BD58, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01, 0x80});
    // The facing table byte $80:D9AE reads at Y = $44.
    cart.put(0x819676, {0x86});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kin_flags/cases.inc"
}  // namespace
