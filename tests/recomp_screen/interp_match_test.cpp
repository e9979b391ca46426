// The screen-control routines against the interpreter on the same bytes
// (the fixture: tests/support/interp_match.h). The kernel's display and RAM
// routines that the screen clears call are neighbours: their readings and
// native variants come along.
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
void hdma_cartridge(CartBuilder &cart);

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // Where the two-row writers hand over, game code that no reading holds
  // goes on: a return stands in for it here, so the runs end at the caller.
  void put_cartridge(CartBuilder &cart) override {
    if (!all_readings().covered(0x809E8D)) cart.put(0x809E8D, {0x6B});  // RTL
    for (uint32_t a : {0x809EAFu, 0x809EE8u})
      if (!all_readings().covered(a)) cart.put(a, {0x60});  // RTS
    // Routines of other packages the attract steps call: RTL at once.
    for (uint32_t a : {0x80B3DAu, 0x80B527u, 0x80A31Du, 0x80A310u, 0x80A031u, 0x80C048u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    // The resource list the boot set-up loads: type $80, which the loader
    // (native) ends at once, so its native fast path and its interpreted
    // bytes do the same.
    cart.put(0x8284E8, {0x80});
    // Text strings: a row of three tiles; a column with $FC as a tile, an
    // attribute change and a second row; a header-less run of two tiles.
    cart.put(0x819000, {0x40, 0x58, 0x01, 0x02, 0x03, 0xFF});
    cart.put(0x819010, {0x00, 0x59, 0xFC, 0x10, 0xFC, 0xFD, 0x24, 0x11, 0xFE, 0x20, 0x59, 0x30, 0xFF});
    cart.put(0x819030, {0x05, 0x06, 0xFF});
    cart.put(0x818527, {0x00, 0x58, 0x41, 0x42, 0xFF});  // the attract sequence's line
    // The attract step table: ten handlers, the plain wait serving two steps.
    const uint16_t steps[11] = {0xA0DF, 0xA15B, 0xA191, 0xA1A7, 0xA1C0, 0xA1DE, 0xA261, 0xA234, 0xA25A, 0xA26A, 0xA261};
    for (int i = 0; i < 11; i++) cart.put(0x80A0C9 + 2 * i, {(uint8_t)steps[i], (uint8_t)(steps[i] >> 8)});
    hdma_cartridge(cart);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_screen/hdma_cases.inc"
#include "tests/recomp_screen/cases.inc"
}  // namespace
