// The bank-$8A password and number screen routines, the scenery blocks and
// the situation words against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The password screen's slot table (bank $81 through the data bank) and
  // the tables of bank $87 that the string routine reads.
  void put_cartridge(CartBuilder &cart) override {
    std::vector<uint8_t> slots;
    for (int s = 0; s < 60; s++) {
      const uint16_t pos = (uint16_t)(0x0104 + 2 * s + 0x40 * (s / 20));
      slots.push_back((uint8_t)pos);
      slots.push_back((uint8_t)(pos >> 8));
    }
    cart.put(0x81E355, slots.data(), (uint32_t)slots.size());
    std::vector<uint8_t> chars;
    for (int c = 0; c < 256; c++) {
      chars.push_back((uint8_t)c);
      chars.push_back(0x21);
    }
    cart.put(0x87C016, chars.data(), (uint32_t)chars.size());
    // The cartridge code after the 8-bit page clear's hand-over: RTL.
    cart.put(0x8AA354, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_password_screens/cases.inc"
}  // namespace
