// The bracket advance and the campaign register copies against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h),
// on a cartridge with the bracket's pointer tables and the fill table
// (bracket_cart.h).
#include <vector>

#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    bracket_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The screen step calls the advance by JSR from bank $85.
constexpr uint32_t kNearCaller = 0x85FE00;

// The lists filled, the round index and the work bytes' neighbours.
std::function<void(uint8_t *)> bracket(uint16_t round, uint8_t slot_high = 0x00) {
  return [=](uint8_t *w) {
    bracket_cart::put_lists(w);
    put16(w, 0x1652, round);
    w[0x000B] = slot_high;
  };
}

Case advance(const char *name, uint16_t a, uint16_t x, uint16_t y, uint16_t round, int m = 0) {
  Case c{name, 0x85DB4D, m, 1, a, x, y, bracket(round)};
  c.near = true;
  c.caller = kNearCaller;
  if (m) c.stop = 0x85DB58;
  return c;
}

// A helper of the body as the body calls it: D = 0, DB = $8B, 16-bit A.
Case helper(const char *name, uint32_t target, uint16_t a, uint16_t x, uint16_t y,
            std::function<void(uint8_t *)> more) {
  Case c{name, target, 0, 1, a, x, y, [more](uint8_t *w) {
           bracket(2)(w);
           more(w);
         }};
  c.near = true;
  c.caller = kNearCaller;
  c.db = 0x8B;
  return c;
}
// The two pointers at the lists of `from` and `to` (first family, t = 0).
std::function<void(uint8_t *)> pointers(int from, int to, uint16_t slot = 5) {
  return [=](uint8_t *w) {
    put16(w, 0x0018, bracket_cart::list(0, 0, from));
    put16(w, 0x001A, 0x007E);
    put16(w, 0x001C, bracket_cart::list(0, 0, to));
    put16(w, 0x001E, 0x007E);
    put16(w, 0x000A, slot);
    w[0x0008] = 0;
  };
}

// The register and the campaign values with distinct bytes.
void registers(uint8_t *w) {
  for (int k = 0; k < 16; k++) w[0x1684 + k] = (uint8_t)(0x11 * (k + 1));
  for (int k = 0; k < 8; k++) w[0xDC00 + k] = (uint8_t)(0xA0 + k);
  for (int k = 0; k < 8; k++) w[0xC100 + k] = (uint8_t)(0x50 + k);
  w[0x164A] = 0x77;
  w[0x164C] = 0x66;
}
Case copy(const char *name, uint32_t target, uint16_t a, uint16_t x, uint32_t stop = 0, bool near = false) {
  Case c{name, target, 1, 1, a, x, 0x3333, registers};
  c.stop = stop;
  if (near) {
    c.near = true;
    c.caller = kNearCaller;
  }
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v = {
        // Outcome 2: slot X itself; other outcomes: its partner.
        advance("DB4D slot 5 advances", 0x0002, 5, 0, 2),
        advance("DB4D partner 4 advances", 0x0000, 5, 0, 2),
        advance("DB4D only the low bits: 6 as 2", 0x0006, 5, 0, 2),
        advance("DB4D 1 and 3 as 0", 0x0001, 3, 0, 3),
        advance("DB4D 3: the partner", 0xFFFF, 2, 0, 3),
        advance("DB4D slot 0, partner 1", 0x0000, 0, 0, 1),
        advance("DB4D round 0: the lists of round 4", 0x0002, 7, 0, 0),
        advance("DB4D the second competition", 0x0002, 6, 2, 4),
        advance("DB4D 8-bit: the stores and the AND", 0x00FE, 5, 2, 2, 1),
    };
    // A word $000A with its high byte set: the partner word keeps it.
    Case high = advance("DB4D $000B kept in the partner word", 0x0000, 3, 0, 2);
    high.setup = bracket(2, 0x5A);
    v.push_back(high);
    // The three entry stores go through the caller's data bank.
    Case db80 = advance("DB4D entered with DB $80", 0x0002, 1, 0, 1);
    db80.db = 0x80;
    v.push_back(db80);
    v.push_back(helper("DBB5 the move", 0x85DBB5, 0x1234, 0x99, 5, pointers(2, 1)));
    v.push_back(helper("DBB5 an empty slot moves too", 0x85DBB5, 0x0000, 0x00, 2, [](uint8_t *w) {
      pointers(3, 2)(w);
      w[bracket_cart::list(0, 0, 3) + 2] = 0xFF;
    }));
    v.push_back(helper("DBCB odd slot", 0x85DBCB, 0, 0, 0, pointers(0, 0, 7)));
    v.push_back(helper("DBCB even slot", 0x85DBCB, 0, 0, 0, pointers(0, 0, 4)));
    v.push_back(helper("DBEE next list", 0x85DBEE, 0, 2, 6, pointers(0, 0)));
    v.push_back(helper("DBFD second family", 0x85DBFD, 0, 0, 4, pointers(0, 0)));
    v.push_back(helper("DC0C second family's next list", 0x85DC0C, 0, 2, 2, pointers(0, 0)));
    // The register copies.
    v.push_back(copy("E4CA four even bytes", 0x85E4CA, 0x00, 0x00, 0, true));
    v.push_back(copy("E483 copy, mark cleared, Y = 8", 0x85E483, 0x12, 0x34, 0x85E48B));
    Case on = copy("E090 on to $7E:C100 from DB $80", 0x85E090, 0x5C, 0x00, 0x85E0B9);
    on.db = 0x80;
    v.push_back(on);
    for (const bool carry : {true, false}) {
      for (const bool decimal : {false, true}) {
        Case f = copy(carry ? (decimal ? "DDB5 carry set, decimal" : "DDB5 carry set")
                            : (decimal ? "DDB5 carry clear, decimal" : "DDB5 carry clear"),
                      0x85DDB5, 0x00, 0x03, 0x85DDD2);
        f.carry = carry;
        f.decimal = decimal;
        v.push_back(f);
      }
    }
    return v;
  }();
  return all;
}

}  // namespace
