// The label rows, the panel marker and the tile-block paths against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// with the label and marker tables, the path records and tile-block lists
// on the cartridge.
#include <vector>

#include "tests/recomp_clock_tiles/tiles_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    tiles_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_clock_tiles/cases.inc"
}  // namespace
