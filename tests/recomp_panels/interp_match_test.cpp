// The menu panels and screen objects against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// The pool take of the kick-off package: the record address from $1FF0 and
// the carry from bit 0 of $1FF2 (set: the pool was empty).
constexpr uint32_t kPoolTake = 0xA4D4A3;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    cart.put(kPoolTake, {0xAE, 0xF0, 0x1F, 0xAD, 0xF2, 0x1F, 0x4A, 0x6B});  // LDX; LDA; LSR A; RTL
    put_panel_cartridge(cart);
  }
  void put_panel_cartridge(CartBuilder &cart);
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_panels/cases.inc"
}  // namespace
