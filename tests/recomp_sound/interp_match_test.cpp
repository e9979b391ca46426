// The sound and resource routines against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h). The sound CPU of these
// runs echoes every port write at once, so the game's write-and-wait loops
// and the native exchanges both end at their first compare.
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Routines of later subsystems that the read routines call: RTL at once.
const uint32_t kLaterRoutines[] = {0x80BF3Au, 0x80C048u};
// The same for near routines: RTS at once.
const uint32_t kLaterNearRoutines[] = {0x80C0DBu};

// The cartridge tables the routines read: voice lines 10, 11, $41 and $105
// (pointers into bank $83, the second with a low word of $FFFE) and their
// sample blocks.
void put_tables(CartBuilder &cart) {
  cart.put(0x829D98 + 3 * 10, {0x00, 0x80, 0x83});
  cart.put(0x829D98 + 3 * 11, {0xFE, 0xFF, 0x83});
  cart.put(0x829D98 + 3 * 0x41, {0x10, 0x80, 0x83});
  cart.put(0x829D98 + 3 * 0x105, {0x20, 0x80, 0x83});
  cart.put(0x838000, {0x23, 0x01, 0xAA, 0xBB, 0xCC});
  cart.put(0x83FFFE, {0x02, 0x00});
  cart.put(0x838010, {0x05, 0x00});
  cart.put(0x838020, {0x40, 0x00});
  // Upload entries: a plain block of L = 6 at $85:9000 (byte 2 $C5: command
  // $F1, bank $85), one of L = 5 ($45: $F0), 128 words at $85:A000, one
  // whose data starts past $85:FFFF, and an empty entry.
  cart.put(0x82A000, {0x00, 0x90, 0xC5});
  cart.put(0x82A003, {0x10, 0x90, 0x45});
  cart.put(0x82A006, {0x00, 0xA0, 0x05});
  cart.put(0x82A009, {0xFE, 0xFF, 0x05});
  cart.put(0x82A00C, {0x00, 0x00, 0x05});
  cart.put(0x859000, {0x06, 0x00, 0x11, 0x22, 0x33, 0x44});
  cart.put(0x859010, {0x05, 0x00, 0x55, 0x66, 0x77, 0x88});
  std::vector<uint8_t> big = {0x02, 0x01};
  for (int i = 0; i < 256; i++) big.push_back((uint8_t)(i * 7));
  cart.put(0x85A000, big.data(), big.size());
  cart.put(0x85FFFE, {0x06, 0x00});
  cart.put(0x858000, {0x99, 0xAA, 0xBB, 0xCC});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_tables(cart);
    // Routines of other subsystems that the read routines call: RTL at once.
    for (uint32_t a : kLaterRoutines)
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    for (uint32_t a : kLaterNearRoutines)
      if (!all_readings().covered(a)) cart.put(a, {0x60});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_sound/cases.inc"
}  // namespace
