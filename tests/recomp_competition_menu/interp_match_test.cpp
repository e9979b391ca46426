// The competition screens' option menu against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_competition_menu/menu_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &fragment_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    menu_cart::put_menu([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, FragmentsMatchInterpreted) {
  for (const Case &c : fragment_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), fragment_cases().begin(), fragment_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The menu's fields in the task page: selector, cursor, wrap, bound; the
// pad word D+$40 points at gives the key scan's X; $1648 and $167C.
struct Menu {
  uint8_t select = 0, cursor = 2, wrap = 8, bound = 10, pad = 0, ora = 0;
  uint16_t kind = 0x0000, value = 3;
};

std::function<void(uint8_t *)> menu(Menu m) {
  return [m](uint8_t *w) {
    using namespace menu_cart;
    w[kTask + 0x42] = m.select;
    w[kTask + 0x44] = m.cursor;
    w[kTask + 0x46] = 0x77;
    w[kTask + 0x48] = m.wrap;
    w[kTask + 0x4A] = m.bound;
    put16(w, kTask + 0x40, kPadWord);
    put16(w, kPadWord, m.pad);
    put16(w, 0x1648, m.kind);
    put16(w, 0x167C, m.value);
    w[kTask + 0xF0] = 0x3C;   // TSB $F0 of the set-up's 8-bit bytes
    w[kTask + 0xA9] = 0x00;   // ORA $A9
    put16(w, kTask + 0x00, 0x1230);  // ORA ($00,X)
    w[0x1230] = m.ora;  // the byte the selector takes in the 8-bit decode
  };
}

Case on_task(const char *name, uint32_t target, uint16_t a, uint16_t x, Menu m, uint32_t stop = 0) {
  Case c{name, target, 1, 1, a, x, 0x33, menu(m)};
  c.d = menu_cart::kTask;
  c.stop = stop;
  return c;
}

Menu with(uint8_t select, uint8_t cursor, uint16_t value = 3, uint8_t pad = 0) {
  Menu m;
  m.select = select;
  m.cursor = cursor;
  m.value = value;
  m.pad = pad;
  return m;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    // The dispatch: every table entry the key scan gives, and one past it.
    for (uint8_t x : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}) {
      static char names[13][24];
      char *n = names[x / 2];
      snprintf(n, 24, "C29C input %d", x / 2);
      // Input 0 yields: compared at the yield's entry (below).
      c.push_back(on_task(n, 0x8BC29C, 0x45, 0, with(0, 4, 3, x), x == 0 ? 0x8586A8 : 0));
    }
    c.push_back(on_task("C2BF", 0x8BC2BF, 0x12, 0x34, with(0, 0)));
    // The yield's kind-2 body with 8-bit registers reads its 16-bit bytes
    // astray, so the runs are compared at its entry: the stack holds the
    // JSL's own return address $8B:C2C3, from which the yield takes the
    // resume point $0B:C2C5.
    c.push_back(on_task("C2C0 yield", 0x8BC2C0, 0x12, 0, with(0, 0), 0x8586A8));
    c.push_back(on_task("C2D0 confirm, first table", 0x8BC2D0, 0, 0, with(0, 4)));
    c.push_back(on_task("C2D0 confirm, second table", 0x8BC2D0, 0, 0, with(1, 6)));
    c.push_back(on_task("C2D7", 0x8BC2D7, 0x12, 0x34, with(0, 0)));
    c.push_back(on_task("C2D8 back", 0x8BC2D8, 0, 0, with(0, 4)));
    c.push_back(on_task("C2D8 back from 0 wraps", 0x8BC2D8, 0, 0, with(1, 0)));
    c.push_back(on_task("C2EC forward", 0x8BC2EC, 0, 0, with(0, 4)));
    c.push_back(on_task("C2EC forward from the last wraps", 0x8BC2EC, 0, 0, with(1, 8)));
    c.push_back(on_task("C302 change", 0x8BC302, 0, 0, with(0, 3)));
    c.push_back(on_task("C30F change", 0x8BC30F, 0, 0, with(1, 6)));
    Menu second = with(0, 6, 5);
    second.ora = 1;
    c.push_back(on_task("C31C value 0", 0x8BC31C, 0, 0, with(1, 6, 0)));
    c.push_back(on_task("C31C first table", 0x8BC31C, 0, 0, with(0, 6, 4)));
    c.push_back(on_task("C31C second table", 0x8BC31C, 0, 0, second));
    c.push_back(on_task("C351", 0x8BC351, 0, 0, with(0, 5)));
    c.push_back(on_task("C35F first", 0x8BC35F, 0, 0, with(0, 5)));
    c.push_back(on_task("C35F second", 0x8BC35F, 0, 0, with(1, 5)));
    c.push_back(on_task("C3AD first", 0x8BC3AD, 0, 0, with(0, 2)));
    c.push_back(on_task("C3AD second", 0x8BC3AD, 0, 0, with(1, 4)));
    c.push_back(on_task("C3C5 first", 0x8BC3C5, 0, 0, with(0, 2)));
    c.push_back(on_task("C3C5 second", 0x8BC3C5, 0, 0, with(1, 4)));
    return c;
  }();
  return v;
}

#include "tests/recomp_competition_menu/cases_fragments.inc"
}  // namespace
