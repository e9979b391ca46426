// The score panel sequence's engine and the fade-out mode against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// on a cartridge with the state and submode tables and the start delays
// (panel_cart.h).
#include <vector>

#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    panel_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The panel state words: state, countdown, kind, match type and $00A8.
void panel(uint8_t *w, uint16_t state, uint16_t countdown) {
  put16(w, 0x15A0, state);
  put16(w, 0x15AA, countdown);
  put16(w, 0x15A4, 0x0014);
}
void match(uint8_t *w, uint16_t type, uint16_t a8) {
  put16(w, 0x00E8, type);
  put16(w, 0x00A8, a8);
}
// The fade-out mode: submode, countdown and the byte the 8-bit jump takes
// as its high byte.
void fade(uint8_t *w, uint16_t submode, uint16_t countdown) {
  put16(w, 0x0072, submode);
  put16(w, 0x18B6, countdown);
  w[0x0001] = 0xB0;
  put16(w, 0x1EA0, 0x000F);
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      Case{"B032 submode 0", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 0, 0x0021); }},
      Case{"B032 submode 1", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 1, 0x0021); }},
      Case{"B032 submode 1 ends", 0x8BB032, 0, 0, 0, 0x1234, 0x5678, [](uint8_t *w) { fade(w, 1, 0x0000); }},
      Case{"B032 8-bit", 0x8BB032, 1, 1, 0, 0x34, 0x78, [](uint8_t *w) { fade(w, 1, 0x0005); }},
      Case{"B046", 0x8BB046, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { fade(w, 0, 0x7777); }},
      Case{"B046 8-bit", 0x8BB046, 1, 1, 0x1111, 0x22, 0x33, [](uint8_t *w) { fade(w, 0, 0x7777); }},
      Case{"B054 waits", 0x8BB054, 0, 0, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0030); }},
      Case{"B054 leaves", 0x8BB054, 0, 0, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0000); }},
      Case{"B054 8-bit waits", 0x8BB054, 1, 1, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0130); }},
      Case{"B054 8-bit leaves", 0x8BB054, 1, 1, 0, 0, 0, [](uint8_t *w) { fade(w, 1, 0x0100); }},
      Case{"B064", 0x8BB064, 0, 0, 0x4444, 0, 0, nullptr},
      Case{"B064 8-bit", 0x8BB064, 1, 1, 0x44, 0, 0, nullptr, false, 0x8BB0D7},
      Case{"B070 8-bit", 0x8BB070, 1, 1, 0, 0, 0, [](uint8_t *w) { match(w, 5, 0); }, false, 0x8BB075},
      Case{"B06C", 0x8BB06C, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 0x0807, 0); }},
      Case{"B06C 8-bit", 0x8BB06C, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 0x0807, 0); }},
      Case{"B0C4 goal", 0x8BB0C4, 0, 0, 0x0014, 0x1234, 0, [](uint8_t *w) { match(w, 0, 0); }},
      Case{"B0C4 type 4", 0x8BB0C4, 0, 0, 0x0014, 0, 0, [](uint8_t *w) { match(w, 4, 0); }},
      Case{"B0C4 type 5", 0x8BB0C4, 0, 0, 0x0014, 0, 0, [](uint8_t *w) { match(w, 5, 0); }},
      Case{"B0C4 kind 11, $00A8 1", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 1, 1); }},
      Case{"B0C4 kind 11, $00A8 0", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 3, 0); }},
      Case{"B0C4 kind 11, $00A8 2", 0x8BB0C4, 0, 0, 0x000B, 0, 0, [](uint8_t *w) { match(w, 2, 2); }},
      Case{"B0C4 8-bit", 0x8BB0C4, 1, 1, 0x14, 0, 0, [](uint8_t *w) { match(w, 0, 0); }, false, 0x8BB0C9},
      Case{"B0FB state 0", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 0, 3); }},
      Case{"B0FB state 1", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 1, 3); }},
      Case{"B0FB state 1 ends", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 1, 0); }},
      Case{"B0FB state 3", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 3, 0); }, false, 0x8BB14D},
      Case{"B0FB state 8", 0x8BB0FB, 0, 0, 0, 0x4321, 0, [](uint8_t *w) { panel(w, 8, 0); }, false, 0x8BB41A},
      Case{"B0FB 8-bit", 0x8BB0FB, 1, 1, 0, 0x21, 0, [](uint8_t *w) {
             panel(w, 1, 0x0105);
             w[0x0001] = 0xB1;
           }},
      Case{"B11D counts", 0x8BB11D, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 5); }},
      Case{"B11D ends", 0x8BB11D, 0, 0, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0); }},
      Case{"B11D 8-bit counts", 0x8BB11D, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0x0205); }},
      Case{"B11D 8-bit ends", 0x8BB11D, 1, 1, 0, 0, 0, [](uint8_t *w) { panel(w, 1, 0x0200); }},
      Case{"B14C", 0x8BB14C, 0, 0, 0x1234, 0, 0, nullptr},
      Case{"B14C 8-bit", 0x8BB14C, 1, 1, 0x12, 0, 0, nullptr},
  };
  return v;
}

}  // namespace
