// The campaign entries against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with the team
// tables and returns where the entries' screen code goes on
// (campaign_cart.h). Entries whose continuation is screen code are
// compared where they hand over.
#include <vector>

#include "tests/recomp_campaign/campaign_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    campaign_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

using Setup = std::function<void(uint8_t *)>;

// A JSL with 8-bit registers, compared where the entry hands over.
Case at8(const char *name, uint32_t target, uint16_t a, uint16_t xr, uint16_t y, Setup setup, uint32_t stop) {
  Case c{name, target, 1, 1, a, xr, y, std::move(setup)};
  c.stop = stop;
  return c;
}

// A JSR from a caller in bank $85.
Case near85(Case c) {
  c.near = true;
  c.caller = 0x85FE00;
  return c;
}

Case with_carry(Case c) {
  c.carry = true;
  return c;
}

Case with_decimal(Case c) {
  c.decimal = true;
  return c;
}

Case with_d(Case c, uint16_t d) {
  c.d = d;
  return c;
}

Case with_db(Case c, uint8_t db) {
  c.db = db;
  return c;
}

// The kind word and the selector of the saved copy.
void kind(uint8_t *w, uint16_t k, uint16_t cup_word, uint16_t saved) {
  put16(w, 0x1648, k);
  put16(w, 0x0050, cup_word);
  put16(w, 0xDE07, saved);
}

// The team comparison's pointers: dp $20 -> $0340, dp $C1 -> $0360 (data
// bank $81), the home team's number.
void pointers(uint8_t *w, uint8_t at340, uint8_t at360y, uint8_t y, uint8_t home) {
  put16(w, 0x0020, 0x0340);
  put16(w, 0x00C1, 0x0360);
  w[0x0340] = at340;
  w[0x0360 + y] = at360y;
  w[0x0DA0] = home;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // 48.110: the block copy, the scratch clears, the 8-bit copy entries.
      Case{"B947 copy", 0x85B947, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { put16(w, 0x14AA, 0xBEEF); }},
      with_db(Case{"B947 copy, data bank $7E", 0x85B947, 0, 0, 0, 0, 0, nullptr}, 0x7E),
      at8("B947 8-bit", 0x85B947, 0x1234, 0x12, 0x34, nullptr, 0x85B94A),
      at8("B931 8-bit", 0x85B931, 0x1234, 0x12, 0x34, nullptr, 0x85B934),
      Case{"B38F", 0x85B38F, 1, 1, 0x1234, 0x56, 0x78, nullptr},
      Case{"B38B", 0x85B38B, 1, 1, 0x1234, 0x56, 0x78, nullptr},
      // 48.111: the slot conversion, the divide, the two-step look-up.
      Case{"C113 cup n=13", 0x85C113, 0, 0, 13, 0x4444, 0, [](uint8_t *w) { kind(w, 0x0004, 0, 0); }},
      Case{"C113 cup n=$FFFF", 0x85C113, 0, 0, 0xFFFF, 0x4444, 0, [](uint8_t *w) { kind(w, 0x0024, 0, 0); }},
      Case{"C113 series", 0x85C113, 0, 0, 13, 0x4444, 0, [](uint8_t *w) { kind(w, 0x0020, 0, 0); }},
      Case{"C113 saved copy (cup)", 0x85C113, 0, 0, 11, 0, 0, [](uint8_t *w) { kind(w, 0x0020, 1, 0x0004); }},
      Case{"C113 saved copy (series)", 0x85C113, 0, 0, 11, 0, 0, [](uint8_t *w) { kind(w, 0x0004, 1, 0x0020); }},
      with_decimal(Case{"C113 cup, decimal", 0x85C113, 0, 0, 0x0057, 0, 0, [](uint8_t *w) { kind(w, 0x0004, 0, 0); }}),
      at8("C113 8-bit", 0x85C113, 0x0011, 0x22, 0, [](uint8_t *w) { kind(w, 0x0004, 0, 0); }, 0x85C128),
      near85(Case{"C117 cup n=6", 0x85C117, 0, 0, 6, 0x0102, 0x0304, [](uint8_t *w) { kind(w, 0x0004, 0, 0); }}),
      near85(at8("C117 8-bit saved", 0x85C117, 0x0007, 0x22, 0, [](uint8_t *w) { kind(w, 0x0000, 0x0100, 0x04); },
                 0x85C128)),
      near85(at8("C117 8-bit", 0x85C117, 0x0007, 0x22, 0, [](uint8_t *w) { kind(w, 0x0004, 0x0000, 0x00); },
                 0x85C128)),
      near85(Case{"C162 $FFFF", 0x85C162, 0, 0, 0xFFFF, 0x1234, 0x5678, nullptr}),
      near85(Case{"C162 17", 0x85C162, 0, 0, 17, 0, 0, nullptr}),
      near85(at8("C162 8-bit", 0x85C162, 0x0017, 0, 0, nullptr, 0x85C164)),
      with_db(near85(Case{"C231", 0x85C231, 1, 1, 0, 0, 0,
                          [](uint8_t *w) {
                            w[0x1662] = 0x03;
                            w[0x1652] = 0x21;
                          }}),
              0x8B),
      with_db(near85(Case{"C231 $1662 = $80, $1652 = $90", 0x85C231, 1, 1, 0, 0, 0,
                          [](uint8_t *w) {
                            w[0x1662] = 0x80;
                            w[0x1652] = 0x90;
                          }}),
              0x8B),
      with_decimal(with_db(near85(Case{"C231 decimal", 0x85C231, 1, 1, 0, 0, 0,
                                       [](uint8_t *w) {
                                         w[0x1662] = 0x01;
                                         w[0x1652] = 0x19;
                                       }}),
                           0x8B)),
      // 48.112: the team look-ups.
      with_carry(at8("C6DF carry set", 0x85C6DF, 0x1234, 0x56, 0x9A, nullptr, 0)),
      at8("C6DF carry clear", 0x85C6DF, 0x1234, 0x56, 0x9A, nullptr, 0x85C6DF),
      with_carry(Case{"C6F5 carry set", 0x85C6F5, 1, 1, 0x1234, 0x56, 0x9A,
                      [](uint8_t *w) {
                        w[0x26] = 0x07;
                        w[0x14] = 0xFF;
                        pointers(w, 0x11, 0x22, 0x07, 0x33);
                        w[0x1648] = 0x24;
                      }}),
      with_carry(with_d(Case{"C6F5 carry set, D $0100", 0x85C6F5, 1, 1, 0x1234, 0x56, 0x9A,
                             [](uint8_t *w) {
                               w[0x126] = 0x04;
                               w[0x114] = 0x10;
                               put16(w, 0x0120, 0x0340);
                               put16(w, 0x01C1, 0x0360);
                               w[0x0340] = 0x01;
                               w[0x0364] = 0x20;
                               w[0x0DA0] = 0x21 | 0x24;
                               w[0x1648] = 0x20;
                             }},
                        0x0100)),
      at8("C6F5 carry clear", 0x85C6F5, 0x1234, 0x56, 0x9A, nullptr, 0x85C6F5),
      near85(Case{"C760 7", 0x85C760, 1, 1, 0x1207, 0, 0, nullptr}),
      near85(Case{"C760 $FE", 0x85C760, 1, 1, 0x00FE, 0, 0, nullptr}),
      near85(Case{"C174 equal", 0x85C174, 1, 1, 0, 0x33, 0x05,
                  [](uint8_t *w) {
                    pointers(w, 0x40, 0x02, 0x05, 0x44 ^ 0x02);
                    w[0x1648] = 0x04;
                  }}),
      near85(Case{"C174 unequal", 0x85C174, 1, 1, 0, 0x33, 0x05,
                  [](uint8_t *w) {
                    pointers(w, 0x40, 0x02, 0x05, 0x47);
                    w[0x1648] = 0x04;
                  }}),
      // 48.113: the screen entries.
      at8("B27A Y=$80", 0x85B27A, 0x12, 0x34, 0x80, nullptr, 0x85B28D),
      at8("B27A Y=$11", 0x85B27A, 0x12, 0x34, 0x11, nullptr, 0x85B28D),
      at8("B28E", 0x85B28E, 0x1234, 0x56, 0x78, nullptr, 0x85B292),
      Case{"B28E 16-bit A", 0x85B28E, 0, 1, 0x1234, 0x56, 0x78, nullptr, false, 0x85B292},
      at8("B2C0", 0x85B2C0, 0x12, 0x34, 0x56, nullptr, 0xA4D3C5),
      at8("B2DE", 0x85B2DE, 0, 0, 0,
          [](uint8_t *w) {
            w[0x1648] = 0x24;
            w[0xD0] = 0x41;
            w[0x89] = 0x81;
          },
          0x85B2E5),
      with_d(at8("B2DE D $0200", 0x85B2DE, 0, 0, 0,
                 [](uint8_t *w) {
                   w[0x1648] = 0x02;
                   w[0x2D0] = 0x10;
                   w[0x289] = 0x40;
                 },
                 0x85B2E5),
             0x0200),
      at8("B375", 0x85B375, 0x1234, 0, 0, nullptr, 0x85B378),
      Case{"B3A6", 0x85B3A6, 1, 1, 0x12, 0x34, 0x56, nullptr},
      at8("B3AB", 0x85B3AB, 0x12, 0x34, 0x56, nullptr, 0x85A693),
      Case{"B918", 0x85B918, 1, 1, 0x1234, 0x34, 0x56, nullptr},
      near85(Case{"B91C", 0x85B91C, 1, 1, 0x1234, 0x34, 0x56, nullptr}),
      at8("B95D", 0x85B95D, 0x1234, 0, 0, nullptr, 0x85B960),
      at8("BEA5", 0x85BEA5, 0x12, 0x34, 0x56, nullptr, 0x85BEAF),
      at8("BF05", 0x85BF05, 0x12, 0x34, 0x56, nullptr, 0x85BF0D),
      at8("BF4C", 0x85BF4C, 0x12, 0x34, 0x56, nullptr, 0x85BF54),
      at8("BF87", 0x85BF87, 0x12, 0x34, 0x56, nullptr, 0x85BF8F),
      at8("C001 A=2", 0x85C001, 0x02, 0, 0, nullptr, 0x85C003),
      at8("C001 A=3", 0x85C001, 0x03, 0, 0, nullptr, 0x85C003),
      at8("C037 step 0", 0x85C037, 0x55, 0, 0,
          [](uint8_t *w) {
            w[0x1662] = 0;
            w[0x1658] = 0x9C;
          },
          0x85C041),
      at8("C037 step 1", 0x85C037, 0x55, 0, 0, [](uint8_t *w) { w[0x1662] = 1; }, 0x85C046),
      at8("C037 step 2", 0x85C037, 0x55, 0, 0, [](uint8_t *w) { w[0x1662] = 2; }, 0x85C046),
      at8("C058", 0x85C058, 0, 0, 0, [](uint8_t *w) { w[0x1648] = 0x84; }, 0x85C05D),
      at8("C0F0", 0x85C0F0, 0x77, 0, 0, nullptr, 0x85C0F5),
      Case{"C230 16-bit", 0x85C230, 0, 0, 0x1234, 0x5678, 0x9ABC, nullptr},
      Case{"C230 8-bit", 0x85C230, 1, 1, 0x1234, 0x56, 0x78, nullptr},
      at8("C249", 0x85C249, 0x1234, 0, 0, nullptr, 0x85C24C),
      at8("C549", 0x85C549, 0, 0, 0, [](uint8_t *w) { w[0x30] = 0x06; }, 0x85C54D),
      at8("C5EA", 0x85C5EA, 0, 0, 0, [](uint8_t *w) { w[0x30] = 0x02; }, 0x85C5EE),
      Case{"C675", 0x85C675, 1, 1, 0, 0, 0, [](uint8_t *w) { w[0x1648] = 0x02; }},
      Case{"C77B", 0x85C77B, 1, 1, 0x12, 0x34, 0x56, nullptr},
      with_d(Case{"C77B D $1234", 0x85C77B, 1, 1, 0x12, 0x34, 0x56, nullptr}, 0x1234),
      Case{"C79B", 0x85C79B, 1, 1, 0x12, 0x34, 0x56, nullptr},
      at8("C7E4 $F0", 0x85C7E4, 0x5A, 0x40, 0,
          [](uint8_t *w) {
            w[0x0C] = 0x66;
            w[0x08] = 0xF0;
          },
          0x85C7F1),
      with_decimal(at8("C7E4 decimal", 0x85C7E4, 0x5A, 0x40, 0,
                       [](uint8_t *w) {
                         w[0x0C] = 0x66;
                         w[0x08] = 0x19;
                       },
                       0x85C7F1)),
  };
  return v;
}

}  // namespace
