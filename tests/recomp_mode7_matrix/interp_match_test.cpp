// The Mode 7 shadow, its upload and the matrix routines against the
// interpreter on the same bytes (tests/support/interp_match.h), on a
// cartridge with the line tables' state table and the sine magnitudes
// (mode7_cart.h); the arithmetic routines come in with the kernel's
// readings.
#include <vector>

#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    mode7_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// A shadow with a distinct byte in every uploaded position.
void shadow(uint8_t *w, uint16_t enable) {
  put16(w, 0x1C60, enable);
  for (int k = 0; k < 14; k++) w[0x1EC6 + k] = (uint8_t)(0x11 * (k + 1));
}

Case with_d(Case c, uint16_t d) {
  c.d = d;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // $A4:B741: the upload by the enable word, D restored to 0 when it runs.
      with_d(Case{"B741 off", 0xA4B741, 0, 0, 0x1234, 0x0010, 0x0020, [](uint8_t *w) { shadow(w, 0); }}, 0x0300),
      with_d(Case{"B741 on", 0xA4B741, 0, 0, 0x1234, 0x0010, 0x0020, [](uint8_t *w) { shadow(w, 1); }}, 0x0300),
      Case{"B741 enable $0100", 0xA4B741, 0, 0, 0, 0, 0, [](uint8_t *w) { shadow(w, 0x0100); }},
      Case{"B741 enable $8002", 0xA4B741, 0, 0, 0, 0, 0, [](uint8_t *w) { shadow(w, 0x8002); }},
      // 8-bit: the byte $1C60 alone; AND ($5B,X) through the word at
      // $005B + X, the copies into D + $1A ... D + $20.
      Case{"B741 8-bit off", 0xA4B741, 1, 1, 0x55, 0x04, 0, [](uint8_t *w) { shadow(w, 0x0100); }},
      Case{"B741 8-bit on", 0xA4B741, 1, 1, 0x55, 0x04, 0,
           [](uint8_t *w) {
             shadow(w, 0x0001);
             put16(w, 0x005F, 0x0340);
             w[0x0340] = 0x3C;
           }},
      with_d(Case{"B741 8-bit on, D $0200", 0xA4B741, 1, 1, 0x55, 0x02, 0,
                  [](uint8_t *w) {
                    shadow(w, 0x0007);
                    put16(w, 0x025D, 0x0341);
                    w[0x0341] = 0xC3;
                  }},
             0x0200),
      // $A4:B4B8: the initialisation.
      Case{"B4B8", 0xA4B4B8, 0, 0, 0x1234, 0x0042, 0x0043, nullptr},
      Case{"B4B8 8-bit", 0xA4B4B8, 1, 1, 0x34, 0x42, 0x43, nullptr},
  };
  return v;
}

}  // namespace
