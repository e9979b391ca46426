// The submode machines and their steps, and the small entries of bank $A4,
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <cstdio>
#include <string>
#include <vector>

#include "tests/recomp_mode_steps/mode_steps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

void put_common(CartBuilder &cart) {
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  mode_steps_cart::put_tables(put);
  mode_steps_cart::put_stand_ins(put);
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_common(cart);
    // Where the 8-bit jump goes with a stale high byte: the stand-ins' RTL.
    foreign_entries.insert(0x24FF40);
    foreign_entries.insert(0x24FFAD);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_mode_steps/cases.inc"
}  // namespace
