// The presentation mode against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // A handler case jumps to a table word that names no step (cartridge
    // code without a reading).
    foreign_entries = {0x0AF000};
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    presentation_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                           [](uint32_t a) { return all_readings().covered(a); });
    // The team colour set-up's tables (it runs natively from the teams' set-up).
    colours_cart::put_colours([&cart](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_presentation_mode/cases.inc"
}  // namespace
