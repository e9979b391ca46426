// The team colour set-up against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead because the tests come first, while the definition needs the helpers below them.
const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The lambda passes each run of bytes on to this cart, so the cases read the same colour data as
  // the frame test.
  void put_cartridge(CartBuilder &cart) override {
    colours_cart::put_colours([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The two teams, the option words and the flags the set-up reads.
struct Teams {
  // Ids, control words and line-ups differ between the teams by default; the control words differ
  // in bit 3 alone.
  uint16_t id1 = 0x04, id2 = 0x0A, control1 = 0x0000, control2 = 0x0008;
  uint16_t option = 0, scene = 1, block_flag = 0;
  uint16_t lineup1 = 0x0305, lineup2 = 0x0107;
};

// The returned function holds its own copy of t, since the case list keeps it long after the
// argument is gone.
std::function<void(uint8_t *)> teams(Teams t) {
  return [t](uint8_t *w) {
    put16(w, 0x0DA0, t.id1);
    put16(w, 0x0EA0, t.id2);
    put16(w, 0x0DA4, t.control1);
    put16(w, 0x0EA4, t.control2);
    put16(w, 0x1E4C, t.option);
    put16(w, 0x1E58, t.scene);
    put16(w, 0xD855, t.block_flag);  // $7E:D855
    put16(w, 0x3F90, t.lineup1);     // $7E:3F90
    put16(w, 0x3FA4, t.lineup2);
    put16(w, 0xD450, 0);  // no row moves
    put16(w, 0xD452, 0);
  };
}

// X enters every case as 0x1234. The 8-bit cases each give a stop address; the 16-bit ones leave
// it 0.
Case at(const char *name, uint32_t target, int m, int x, uint16_t a, uint16_t y, Teams t, uint32_t stop = 0) {
  Case c{name, target, m, x, a, 0x1234, y, teams(t)};
  c.stop = stop;
  return c;
}

// Scene and line-ups keep their defaults, so a case that needs another scene has to build its
// Teams itself.
Teams with(uint16_t id1, uint16_t control1, uint16_t id2, uint16_t control2, uint16_t option = 0,
           uint16_t block_flag = 0) {
  Teams t;
  t.id1 = id1;
  t.control1 = control1;
  t.id2 = id2;
  t.control2 = control2;
  t.option = option;
  t.block_flag = block_flag;
  return t;
}

// The list is built on the first call and then kept, so the returned reference stays valid for
// both tests.
const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    c.push_back(at("CFAF both teams", 0x8BCFAF, 0, 0, 0, 0, Teams{}));
    // With an 8-bit accumulator the first per-team copy hands over first.
    c.push_back(at("CFAF 8-bit accumulator", 0x8BCFAF, 1, 0, 0, 0, Teams{}, 0xA49215));
    c.push_back(at("CFAF 8-bit", 0x8BCFAF, 1, 1, 0, 0, Teams{}, 0xA49215));
    // Bit 3 is clear in both control words, although team 2's has bit 15 set; the next case has
    // bit 3 set in both.
    c.push_back(at("CFBB first sets", 0x8BCFBB, 0, 0, 0, 0, with(0x04, 0x0000, 0x0A, 0x8000)));
    c.push_back(at("CFBB second sets", 0x8BCFBB, 0, 0, 0, 0, with(0x0C, 0x0008, 0x10, 0xFFFF, 2)));
    c.push_back(at("CFBB no extras", 0x8BCFBB, 0, 0, 0, 0, with(0x06, 0x0000, 0x08, 0x0000, 2)));
    c.push_back(at("CFBB no option record", 0x8BCFBB, 0, 0, 0, 0, with(0x02, 0x0008, 0x06, 0x0008, 1)));
    // Option is 0 as in the first-sets case, and the flag word 0x0100 has a zero low byte, so only
    // its high byte differs from the default.
    c.push_back(at("CFBB option block by the flag", 0x8BCFBB, 0, 0, 0, 0, with(0x04, 0, 0x0A, 0, 0, 0x0100)));
    c.push_back(at("CFBB 8-bit accumulator", 0x8BCFBB, 1, 0, 0, 0, Teams{}, 0x8BCFC5));
    c.push_back(at("CFBB 8-bit", 0x8BCFBB, 1, 1, 0, 0, Teams{}, 0x8BCFC5));
    c.push_back(at("D0EF", 0x8BD0EF, 0, 0, 0x0020, colours_cart::shared_record(4), Teams{}));
    c.push_back(at("D0EF 8-bit", 0x8BD0EF, 1, 1, 0x20, 0x30, Teams{}, 0x80A4F1));
    c.push_back(at("D0F6 8-bit", 0x8BD0F6, 1, 1, 0x00, 0, Teams{}, 0x8BD10B));
    c.push_back(at("D0FF", 0x8BD0FF, 0, 0, 0, 0, Teams{}));
    c.push_back(at("D0FF other scene", 0x8BD0FF, 0, 0, 0, 0, [] {
                  Teams t;
                  t.scene = 2;
                  return t;
                }()));
    c.push_back(at("D0FF 8-bit", 0x8BD0FF, 1, 1, 0, 0, Teams{}, 0x8BD10B));
    c.push_back(at("D110 8-bit", 0x8BD110, 1, 1, 0x0305, 4, Teams{}, 0x8BD114));
    // Y is the team's page: $0D00 + $A4 is the control word at $0DA4. Team 1's is 0x0000 by
    // default and team 2's 0x0008, hence first and second set.
    c.push_back(at("D151 first set", 0x8BD151, 0, 0, 0x2D98, 0x0D00, Teams{}));
    c.push_back(at("D151 second set", 0x8BD151, 0, 0, 0x2DB8, 0x0E00, Teams{}));
    c.push_back(at("D151 no colour byte", 0x8BD151, 0, 0, 0x2D98, 0x0D00, with(0x06, 0, 0x0A, 0)));
    // A and Y carry just the low bytes of the first case's 0x2D98 and 0x0D00.
    c.push_back(at("D151 8-bit", 0x8BD151, 1, 1, 0x98, 0x00, Teams{}, 0x8BD155));
    return c;
  }();
  return v;
}

}  // namespace
