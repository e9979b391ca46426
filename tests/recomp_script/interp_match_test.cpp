// The screen-script interpreter and its routines against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_script/script_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Where the test scripts lie in bank $87, and the routine that the table's
// place gives the bytes $C0-$CD (the gap after the fetchers holds it).
constexpr uint32_t kScripts = 0x879000;
constexpr uint32_t kOutsideRoutine = 0x85FD00;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_script_tables(cart, [](uint32_t a) { return all_readings().covered(a); });
    for (const auto &s : scripts()) cart.put(s.first, s.second.data(), (uint32_t)s.second.size());
  }
  static const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> &scripts();
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_script/cases.inc"
}  // namespace
