// The ball's arrival divides and predicted coordinates, the ball at the
// feet, facings from directions, the restart and match-byte tests and the
// animation step lookups against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_kin_ball/kin_ball_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    kin_ball_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The direction to the ball belongs to another package: a return with
    // A unchanged while it has no reading here.
    if (!all_readings().covered(0x80F46D)) cart.put(0x80F46D, {0x6B});
    // The game's code after $80:DEC1 is not part of these readings: a return
    // behind its BRK brings $80:DEAA's call back.
    cart.put(0x80DEC2, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// An object page at D = 0: facing +$2E, position +$08/+$0C, animation step
// +$1A, mode +$30, ball offset +$78.
void page(uint8_t *w, uint16_t facing, uint16_t x, uint16_t y, uint16_t mode = 0, uint16_t step = 4) {
  put16(w, 0x002E, facing);
  put16(w, 0x0008, x);
  put16(w, 0x000C, y);
  put16(w, 0x0030, mode);
  put16(w, 0x001A, step);
  put16(w, 0x0078, 0x00F0);
}

// The ball's offset +$78/+$7A from the object at D = 0, its step +$76 = $1E
// and the count +$70.
void offset(uint8_t *w, uint16_t x, uint16_t y, uint16_t ox, uint16_t oy, uint8_t count) {
  put16(w, 0x0008, x);
  put16(w, 0x000C, y);
  put16(w, 0x0078, ox);
  put16(w, 0x007A, oy);
  put16(w, 0x0076, 0x001E);
  w[0x0070] = count;
}

// The match byte $00D0, the restart player $00A6 and both control words.
void match(uint8_t *w, uint8_t hold, uint16_t restart, uint16_t c1 = 0x0001, uint16_t c2 = 0x0080) {
  w[0x00D0] = hold;
  put16(w, 0x00A6, restart);
  put16(w, 0x0DA4, c1);
  put16(w, 0x0EA4, c2);
}

const std::vector<Case> &feet_cases() {
  static const std::vector<Case> v = {
      // The ball at the feet: a negative offset, a facing past the first
      // table, the 8-bit sums that lose their carry.
      {"DE3D facing 3", 0x80DE3D, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { page(w, 3, 0x0100, 0x0240); }},
      {"DE3D facing 7 wraps", 0x80DE3D, 0, 0, 0, 0, 0, [](uint8_t *w) { page(w, 7, 0xFFFC, 0x0002); }},
      {"DE3D facing 9", 0x80DE3D, 0, 0, 0, 0, 0, [](uint8_t *w) { page(w, 9, 0x0180, 0x0090); }},
      {"DE3D 8-bit", 0x80DE3D, 1, 1, 0x4500, 0, 0, [](uint8_t *w) { page(w, 2, 0x01F8, 0x00FE); }},
      {"DE3F 8-bit", 0x80DE3F, 1, 1, 0x7705, 0, 0, [](uint8_t *w) { page(w, 0, 0x0130, 0x0044); }},
      {"DE3D decimal", 0x80DE3D, 0, 0, 0, 0, 0, [](uint8_t *w) { page(w, 1, 0x0199, 0x0958); }, false, 0, 0x81,
       false, nullptr, 0, {}, false, true},
      {"DE3F 8-bit decimal", 0x80DE3F, 1, 1, 0x9904, 0, 0, [](uint8_t *w) { page(w, 0, 0x0187, 0x0046); }, false, 0,
       0x81, false, nullptr, 0, {}, false, true},
      {"DE55 8-bit", 0x80DE55, 1, 1, 0, 0, 0, [](uint8_t *w) { page(w, 6, 0x02FF, 0x0101); }},
      // Facings: directions 0, 63 and past the table; D set and B non-zero.
      {"DE35 direction 0", 0x80DE35, 0, 0, 0x0000, 0, 0x7777, nullptr},
      {"DE35 direction 63", 0x80DE35, 0, 0, 0x003F, 0, 0, nullptr},
      {"DE35 direction 70", 0x80DE35, 0, 0, 0x0046, 0, 0, nullptr},
      {"DE35 8-bit", 0x80DE35, 1, 1, 0xAB21, 0x12, 0, nullptr},
      {"DE36 direction 32", 0x80DE36, 0, 0, 0x5555, 0, 0x0020, nullptr},
      {"DE36 8-bit", 0x80DE36, 1, 1, 0xCD00, 0, 0x3F, nullptr},
      {"DE31 8-bit", 0x80DE31, 1, 1, 0x0210, 0, 0, [](uint8_t *w) { page(w, 0, 0x0100, 0x0100); }},
      // The ball at an offset: placed, counted, cleared, advanced.
      {"DF1D carries lost", 0x80DF1D, 1, 1, 0x5A00, 0, 0, [](uint8_t *w) { offset(w, 0x01F0, 0x0280, 0x30, 0xC0, 1); }},
      {"DF1D decimal", 0x80DF1D, 1, 1, 0x5A00, 0, 0, [](uint8_t *w) { offset(w, 0x0145, 0x0219, 0x38, 0x99, 1); },
       false, 0, 0x81, false, nullptr, 0, {}, false, true},
      {"DF00 counting", 0x80DF00, 1, 1, 0x2200, 0, 0, [](uint8_t *w) { offset(w, 0x0100, 0x0100, 0x08, 0x10, 3); }},
      {"DF00 wraps", 0x80DF00, 1, 1, 0, 0, 0, [](uint8_t *w) { offset(w, 0x0100, 0x0100, 0x08, 0x10, 0); }},
      {"DF00 zero", 0x80DF00, 1, 1, 0x3300, 0, 0, [](uint8_t *w) { offset(w, 0x0100, 0x0100, 0x08, 0x10, 1); }, false,
       0x80DF06},
      {"DEAA Y 5", 0x80DEAA, 1, 1, 0x1100, 0, 5, [](uint8_t *w) { offset(w, 0x0120, 0x0340, 0x08, 0x10, 1); }},
      {"DEB9 sum", 0x80DEB9, 1, 1, 0x77F0, 0, 0, [](uint8_t *w) { offset(w, 0, 0, 0x08, 0x10, 1); }, false, 0x80DEC1},
      {"DEB9 decimal", 0x80DEB9, 1, 1, 0x7719, 0, 0, [](uint8_t *w) { offset(w, 0, 0, 0x08, 0x10, 1); }, false,
       0x80DEC1, 0x81, false, nullptr, 0, {}, false, true},
      {"DE6D advance", 0x80DE6D, 1, 1, 0x6600, 0, 0, [](uint8_t *w) { offset(w, 0, 0, 0x05, 0x10, 1); }, false,
       0x80DE76},
      {"DEA5", 0x80DEA5, 1, 1, 0x9900, 0, 0, nullptr, false, 0x80DEA7},
      // The restart player and the match byte.
      {"DF37 restart player", 0x80DF37, 1, 1, 0x3300, 0, 0, [](uint8_t *w) { match(w, 0, 0x0500); },
       false, 0x80DF42},
      {"DF37 restart player decimal", 0x80DF37, 1, 1, 0x3300, 0, 0,
       [](uint8_t *w) { match(w, 0, 0x0500); w[0x78] = 0x95; }, false, 0x80DF42, 0x81, false, nullptr, 0, {}, false,
       true},
      {"DF37 other page", 0x80DF37, 1, 1, 0x3300, 0, 0, [](uint8_t *w) { match(w, 0, 0x0610); }},
      {"DF67 match held", 0x80DF67, 1, 1, 0x1200, 0, 0, [](uint8_t *w) { match(w, 0x80, 0); }},
      {"DF67 match on", 0x80DF67, 1, 1, 0x1200, 0, 0, [](uint8_t *w) { match(w, 0, 0); page(w, 0, 0, 0, 1); },
       false, 0x80DF70},
      {"DFBE match on", 0x80DFBE, 1, 1, 0, 0, 0, [](uint8_t *w) { match(w, 0, 0); page(w, 0, 0, 0, 2); },
       false, 0x80DFC7},
      {"DFBE match held", 0x80DFBE, 1, 1, 0x4400, 0, 0, [](uint8_t *w) { match(w, 1, 0, 0x0003, 0x00C0); },
       false, 0x80DFD4},
      // Animation steps: the own step, the table, an odd offset.
      {"DFD9 mode 1", 0x80DFD9, 0, 0, 0, 0x9999, 0x8888, [](uint8_t *w) { page(w, 0, 0, 0, 1, 6); }},
      {"DFD9 mode 2", 0x80DFD9, 0, 0, 0, 0x9999, 0x8888, [](uint8_t *w) { page(w, 0, 0, 0, 2, 6); }},
      {"DFD9 8-bit", 0x80DFD9, 1, 1, 0x6600, 0x11, 0x22, [](uint8_t *w) { page(w, 0, 0, 0, 0, 4); }},
      {"DFEA odd step", 0x80DFEA, 0, 0, 0, 0, 0, [](uint8_t *w) { page(w, 0, 0, 0, 0, 3); }},
      {"DFEA 8-bit mode 1", 0x80DFEA, 1, 1, 0, 0, 0, [](uint8_t *w) { page(w, 0, 0, 0, 1, 2); }},
  };
  return v;
}

#include "tests/recomp_kin_ball/cases_arrival.inc"

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all = feet_cases();
    for (const Case &c : arrival_cases()) all.push_back(c);
    return all;
  }();
  return v;
}

}  // namespace
