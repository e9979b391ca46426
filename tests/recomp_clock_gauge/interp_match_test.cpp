// The elapsed-time gauge and the status tilemap cells against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// with the gauge's and the cells' tables on the cartridge.
#include <array>
#include <vector>

#include "tests/recomp_clock_gauge/gauge_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    gauge_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The byte the reset's 8-bit reading subtracts ($16:EC8D + X, X = $34).
    cart.put(0x16ECC1, {0x27});
    // The team label row clear of another package: a return while it has
    // no reading here (both rows call it with a queue in order).
    if (!all_readings().covered(0xA4963C)) cart.put(0xA4963C, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_clock_gauge/cases.inc"
}  // namespace
