// The restart point at the quadrant's corner, the ball interception test,
// the descriptor-page entries and the 8-bit entries beside them against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_aim_contact/aim_contact_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    aim_contact_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The directions to the ball and to a point belong to another package:
    // fixed directions while they have no reading here.
    if (!all_readings().covered(0x80F46D)) cart.put(0x80F46D, {0xA9, 0x11, 0x00, 0x6B});  // LDA #$0011; RTL
    if (!all_readings().covered(0x80F431)) cart.put(0x80F431, {0xA9, 0x1D, 0x00, 0x6B});  // LDA #$001D; RTL
    // The game's code where the 8-bit entries hand over is not part of these
    // readings: a return there brings each call back to its caller.
    for (uint32_t at : {0x80ED22u, 0x80ED2Bu, 0x80ED4Du, 0x80ED68u, 0x80ED8Cu, 0x80EDD0u, 0x80EE85u, 0x80EE9Cu,
                        0x80EF88u})
      cart.put(at, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_aim_contact/cases.inc"
}  // namespace
