// The player-change uploads, the tile slot searches, the line-up lookup,
// the team record set-up, the formation step and the dispatch-only entries
// against the interpreter on the same bytes (tests/support/interp_match.h),
// with the frame records, the roster table, the handler table and the RTI
// at $83:8500 on the cartridge.
#include <vector>

#include "tests/recomp_match_passes_c/passes_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The 8-bit team record set-up's JSR $8500 reaches the RTI there, which
    // goes on at the address it pulls.
    foreign_entries.insert(0x038500);
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    passes_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_match_passes_c/cases.inc"
}  // namespace
