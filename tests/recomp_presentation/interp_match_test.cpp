// The team colour copy, the goal scene and the cut-scene sprite objects
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_presentation/presentation_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &short_sequence_cases();

void put_data(CartBuilder &cart) {
  presentation_cart::put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_data(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// A cartridge whose destination entry $62 (the fourth copy of set B) is the
// direct-page word $16 and whose block for that copy of team word $0C is
// two bytes (1, 0): the copy itself switches the short sequence on, so the
// test after the fourth copy sees $16 non-zero in both runs.
class ShortSequenceMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_data(cart);
    const uint16_t dest = 0x0016;
    cart.put(0x810000u | (uint16_t)(presentation_cart::kDestinations + 0x62), {(uint8_t)dest, (uint8_t)(dest >> 8)});
    const int n = presentation_cart::table_word(3, 2 * 0x0C);
    cart.put(0x890000u | presentation_cart::block_of_word(n), {0x01, 0x00, 0x01, 0x00});
  }
};

TEST_F(ShortSequenceMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : short_sequence_cases()) check(c);
}

#include "tests/recomp_presentation/cases.inc"
}  // namespace
