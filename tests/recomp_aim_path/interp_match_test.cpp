// The squad-record word, the ball's ground travel, the ball at the carrier,
// the path prediction, the ball heading and the small entries after it
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_aim_path/aim_path_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    aim_path_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // $80:EA70 runs whole in the interpreter and no reading gives its
    // bytes: a stand-in that sets the carry and returns.
    cart.put(0x80EA70, {0x38, 0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// $80:EB7A has no native variant for a 16-bit accumulator: the interpreter
// reads its bytes as STZ $00D2, TDC, CMP #$1000, BCC, INC $00D2, RTL, and the
// side number changes at the page $1000.
TEST_F(InterpMatchTest, SideNumberReadAt16Bits) {
  struct Row {
    uint16_t d, want;
  };
  for (const Row &r : {Row{0x0F00, 0}, Row{0x1000, 1}, Row{0x0500, 0}, Row{0x1A00, 1}}) {
    Case c{"EB7A 16-bit", 0x80EB7A, 0, 0, 0, 0, 0, [](uint8_t *w) { put16(w, 0x00D2, 0x7777); }};
    c.d = r.d;
    const Snapshot i = run(c, false, {});
    EXPECT_EQ(get16(i.wram.data(), 0x00D2), r.want) << std::hex << r.d;
    EXPECT_EQ(i.s, 0x01AF);
  }
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_aim_path/cases.inc"
}  // namespace
