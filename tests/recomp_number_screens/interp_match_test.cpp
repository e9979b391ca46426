// The score-offset routine, its neighbours in bank $8A and the number
// screens against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The number screens' tables of bank $A4 (script offsets, then row
  // positions), a one-byte stub for the screen-script runner of another
  // package, and the cartridge code after two hand-overs whose bytes no
  // reading holds: RTS after $8A:B706's opening, RTL at $8A:B6F0. Read
  // with 8-bit registers the number printer $85:9498 runs its 16-bit code
  // into bytes that never come back; past its 8-bit hand-over this
  // cartridge pulls what it pushed and returns (PLY; PLA; RTL).
  void put_cartridge(CartBuilder &cart) override {
    std::vector<uint8_t> table;
    for (int k = 0; k < 11; k++) {
      const uint16_t script = (uint16_t)(0x9100 + 0x23 * k);
      table.push_back((uint8_t)script);
      table.push_back((uint8_t)(script >> 8));
    }
    for (int k = 0; k < 11; k++) {
      const uint16_t pos = (uint16_t)(0x0405 + 0x0200 * k);
      table.push_back((uint8_t)pos);
      table.push_back((uint8_t)(pos >> 8));
    }
    cart.put(0xA4F8BB, table.data(), (uint32_t)table.size());
    if (!all_readings().covered(0x859FD6)) cart.put(0x859FD6, {0x6B});
    cart.put(0x8AB70E, {0x60});
    cart.put(0x8AB6F0, {0x6B});
    cart.put(0x8594A1, {0x7A, 0x68, 0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_number_screens/cases.inc"
}  // namespace
