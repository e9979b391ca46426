// The text and tile drawing routines against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The tables of bank $87 (GlyphFont, CharacterTable, ElementTable) and
  // the byte tables the 8-bit opening of $85:88F9 reads.
  void put_cartridge(CartBuilder &cart) override {
    std::vector<uint8_t> font;
    for (int c = 0; c < 0xFE; c++) {
      font.push_back((uint8_t)(c * 7 + 3));
      font.push_back((uint8_t)(c * 5 + 1));
    }
    font[0xA0 * 2] = 0xF8;      // code $A0: upper entry 0
    font[0xA1 * 2 + 1] = 0xF8;  // code $A1: lower entry 0
    cart.put(0x87BE6A, font.data(), (uint32_t)font.size());
    std::vector<uint8_t> chars;
    for (int c = 0; c < 256; c++) {
      uint16_t w = (uint16_t)(c * 3 + 0x0100 + ((c & 1) << 10));
      chars.push_back((uint8_t)w);
      chars.push_back((uint8_t)(w >> 8));
    }
    cart.put(0x87C016, chars.data(), (uint32_t)chars.size());
    // Elements 1-4: corner, w, h.
    cart.put(0x87AC84,
             {0x00, 0xE0, 0x02, 0x00, 0x42, 0xE0, 0x05, 0x03, 0x10, 0xE1, 0x01, 0x40, 0x00, 0xE2, 0x00, 0x01});
    cart.put(0x858952, {0x11, 0x22, 0x33, 0x44});
    cart.put(0x858968, {0x55, 0x66, 0x77, 0x88});
    cart.put(0x85897E, {0x99, 0xAA, 0xBB, 0xCC});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_text/cases.inc"
}  // namespace
