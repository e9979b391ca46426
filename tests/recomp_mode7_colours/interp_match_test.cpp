// The team-1 colour-table copies, the pre-step's RTL and the screen task's
// flag-byte helpers against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with the source
// tables and colour tables they copy (colours_cart.h).
#include <vector>

#include "tests/recomp_mode7_colours/colours_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    colours_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// Team word t in the team-1 record; the task's bytes around its flags.
void team(uint8_t *w, uint16_t t) {
  put16(w, 0x0DA0, t);
  put16(w, 0x0EA0, 0x0010);
}
void task_bytes(uint8_t *w, uint8_t word, uint8_t match) {
  w[0x146A] = 0x5A;
  w[0x146B] = 0x6B;
  w[0x146C] = word;
  w[0x149C] = 0x7C;
  w[0x149D] = 0x8D;
  w[0xD44A] = match;  // $7E:D44A
}

Case with_db(Case c, uint8_t db) {
  c.db = db;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      Case{"BFC6", 0xA4BFC6, 0, 0, 0x1234, 0x5678, 0x9ABC, nullptr},
      Case{"BFC6 8-bit", 0xA4BFC6, 1, 1, 0x1234, 0x56, 0x9A, nullptr},
      Case{"BFC7 team 0", 0xA4BFC7, 0, 0, 0, 0x1111, 0x2222, [](uint8_t *w) { team(w, 0x0000); }},
      Case{"BFC7 team 35", 0xA4BFC7, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0046); }},
      with_db(Case{"BFC7 team 36, DB $7E", 0xA4BFC7, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0048); }}, 0x7E),
      Case{"BFC7 team 71", 0xA4BFC7, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x008E); }},
      Case{"BFC7 8-bit", 0xA4BFC7, 1, 1, 0, 0, 0, [](uint8_t *w) { team(w, 0x0048); }, false, 0xA4BFCD},
      Case{"BFF5 team 1", 0xA4BFF5, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0002); }},
      Case{"BFF5 team 35", 0xA4BFF5, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0046); }},
      Case{"BFF5 team 36", 0xA4BFF5, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0048); }},
      with_db(Case{"BFF5 team 71, DB $7E", 0xA4BFF5, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x008E); }}, 0x7E),
      // Team words of $90 and up index past the 36 records: record 36 of
      // each table is the next table's first, and past the last table the
      // cartridge's zero bytes send the copy to $89:0000 (low work RAM).
      Case{"BFF5 team 72", 0xA4BFF5, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0090); }},
      Case{"BFC7 team 72", 0xA4BFC7, 0, 0, 0, 0, 0, [](uint8_t *w) { team(w, 0x0090); }},
      Case{"BFF5 8-bit", 0xA4BFF5, 1, 1, 0, 0, 0, [](uint8_t *w) { team(w, 0x0046); }, false, 0xA4BFFB},
      Case{"BFA9", 0xA4BFA9, 1, 1, 0x1234, 0x05, 0x9A, [](uint8_t *w) { task_bytes(w, 0x33, 0x33); }},
      Case{"BFA9 X $FF", 0xA4BFA9, 1, 1, 0x1234, 0xFF, 0x9A, [](uint8_t *w) { task_bytes(w, 0x33, 0x33); }},
      Case{"BFB6 equal", 0xA4BFB6, 1, 1, 0x1234, 0x05, 0x9A, [](uint8_t *w) { task_bytes(w, 0x33, 0x33); }},
      Case{"BFB6 both zero", 0xA4BFB6, 1, 1, 0x1234, 0x80, 0x9A, [](uint8_t *w) { task_bytes(w, 0x00, 0x00); }},
      Case{"BFB6 differ", 0xA4BFB6, 1, 1, 0x1234, 0x05, 0x9A, [](uint8_t *w) { task_bytes(w, 0x33, 0x00); }},
  };
  return v;
}

}  // namespace
