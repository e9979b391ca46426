// The position update, the target point, the edge turns, the side-line
// placement, the page flag clears and the 8-bit entries of $80:CFA7-$80:D43F
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_kin_pitch/kin_pitch_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Callees of other packages that stand on this cartridge only until their
// own readings land: each answers from WRAM words a case sets, with no
// immediate operand, so it runs the same at any widths.
void put_stand_ins(CartBuilder &cart) {
  auto stand_in = [&cart](uint32_t at, std::vector<uint8_t> bytes) {
    if (!all_readings().covered(at)) cart.put(at, bytes.data(), bytes.size());
  };
  // The arrival divides: N and Y from the word $1F00 ($80:D8BF, which also
  // writes +$40 from $1F04), $1F02 ($80:D878), $1F06 ($80:D80F).
  stand_in(0x80D8BF, {0xAD, 0x04, 0x1F, 0x85, 0x40, 0xAC, 0x00, 0x1F, 0x6B});
  stand_in(0x80D878, {0xAC, 0x02, 0x1F, 0x6B});
  stand_in(0x80D80F, {0xAC, 0x06, 0x1F, 0x6B});
  // The predicted coordinates: A from $1F08 ($80:D8F3) and $1F0A ($80:D923).
  stand_in(0x80D8F3, {0xAD, 0x08, 0x1F, 0x6B});
  stand_in(0x80D923, {0xAD, 0x0A, 0x1F, 0x6B});
  // The box test: C = bit 0 of $1F0C.
  stand_in(0x80D978, {0xAD, 0x0C, 0x1F, 0x4A, 0x6B});
  // The aim directions: A from $1F0E.
  stand_in(0x80D732, {0xAD, 0x0E, 0x1F, 0x6B});
  stand_in(0x80D73E, {0xAD, 0x0E, 0x1F, 0x6B});
  // The direction body an aim direction runs on into.
  stand_in(0x80F47F, {0x6B});
  // The inverse view transform (16-bit): $0000 := pitch y; Y := pitch y -
  // [$009A]; X := pitch x + pitch y - [$0098].
  stand_in(0x80E19B, {0x8C, 0x00, 0x00, 0x98, 0x38, 0xED, 0x9A, 0x00, 0x48, 0x8A, 0x18,
                      0x6D, 0x00, 0x00, 0x38, 0xED, 0x98, 0x00, 0xAA, 0x7A, 0x6B});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    kin_pitch_cart::put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    put_stand_ins(cart);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kin_pitch/cases.inc"
}  // namespace
