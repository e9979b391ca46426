// The phase set-up and its entries, the phase decision and the small phase
// routines of bank $85 against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The ball-state update $83:94A4 (another package, its reading here): its
    // tables and the stand-ins of its callees of other packages.
    entries_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return all_readings().covered(at); });
    // The reach tests $85:FAF1 and $85:FAEA come with their reading (a
    // neighbour); while none holds them, a stand-in answers the carry from
    // bit 0 of the byte $1F00 (LDA $1F00; LSR A; RTL).
    for (uint32_t at : {0x85FAF1u, 0x85FAEAu})
      if (!all_readings().covered(at)) cart.put(at, {0xAD, 0x00, 0x1F, 0x4A, 0x6B});
    // The rest of $85:F3E6 past its 8-bit hand-over: the high byte $00 of
    // LDY #$001D (passed over), then RTS.
    cart.put(0x85F3E9, {0x60});
    // The data-bank tables: the direction words at $9632, the ball-state
    // flags at $DB1E, the facing tables $DAFE/$DB06/$DB0E and the ball's
    // offsets at $97C2 that $80:DE3F reads.
    std::vector<uint8_t> dirs;
    for (int i = 0; i < 64; i++) {
      dirs.push_back((uint8_t)(i * 5 + 3));
      dirs.push_back((uint8_t)(0x80 | i));
    }
    cart.put(0x819632, dirs.data(), dirs.size());
    std::vector<uint8_t> flags;
    for (int i = 0; i < 64; i++) flags.push_back((uint8_t)(i * 0x13 + 1));
    cart.put(0x81DB1E, flags.data(), flags.size());
    std::vector<uint8_t> facing;
    for (int i = 0; i < 0x40; i++) facing.push_back((uint8_t)(0xA0 + i * 3));
    cart.put(0x81DAFE, facing.data(), facing.size());
    std::vector<uint8_t> feet;
    for (int i = 0; i < 0x40; i++) feet.push_back((uint8_t)(i * 7 - 20));
    cart.put(0x8197C2, feet.data(), feet.size());
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_phase_state/cases.inc"
}  // namespace
