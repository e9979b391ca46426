// The player-change set-up and objects, the player pages and their attached
// sprite records against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The attached-record tables of bank $81: record addresses per team
    // ($AF01 team 1, $AF07 team 2) and base tile words ($AF0D).
    cart.put(0x81AF01, {0x00, 0x24, 0x20, 0x24, 0x40, 0x24, 0x60, 0x24, 0x80, 0x24, 0xA0, 0x24,
                        0x00, 0x01, 0x40, 0x01, 0x80, 0x01, 0xC0, 0x01, 0x00, 0x02, 0x40, 0x02});
    // The words after the tables, which a pass with more styled players
    // than entries takes as further base tile words.
    cart.put(0x81AF19, {0xA5, 0x01, 0x10, 0x2C, 0xFE, 0xFF, 0x00, 0x00});
    // Stand-ins for routines of packages that land alongside this one,
    // where the program has no reading of them: the squad-record routines
    // and the object placement shim ($84:F80F).
    squad_callees::put_stand_ins([&cart](uint32_t at, std::initializer_list<uint8_t> b) { cart.put(at, b); },
                                 [](uint32_t at) { return all_readings().covered(at); });
    if (!all_readings().covered(0x84F80F)) cart.put(0x84F80F, {0x6B});
    // State 0 of the change objects (native): the placement $83:F222, which
    // has no reading here, and the walking animation's data.
    if (!all_readings().covered(0x83F222)) cart.put(0x83F222, {0x6B});
    const anim_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    anim_cart::put(put);
    for (uint16_t r : {0xE34A, 0xCF9F}) anim_cart::put_record(put, r);
  }
  void SetUp() override {
    InterpMatchFixture::SetUp();
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_setup_pages/cases.inc"
}  // namespace
