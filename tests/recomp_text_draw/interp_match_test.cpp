// The tile writers, number printers and block copies against the
// interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "recomp/common/kit_extra.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

#include "tests/recomp_text_draw/number_tables.inc"

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // Where the 8-bit openings hand over, the rest of the game's routine is
    // not on this cartridge: short endings that undo the opening's pushes
    // and return let the callers' own native code run on.
    cart.put(0x85900B, {0x68, 0x6B});              // $85:8FFE: PLA; RTL
    cart.put(0x85908E, {0x60});                    // $85:9088: RTS
    cart.put(0x8590DC, {0x60});                    // $85:90D6: RTS
    cart.put(0x8590F7, {0x2B, 0x68, 0x68, 0x60});  // $85:90EC: PLD; PLA; PLA; RTS
    cart.put(0x859767, {0x60});                    // $85:975C: RTS
    cart.put(0x8598AD, {0x2B, 0x28, 0x60});        // $85:989B: PLD; PLP; RTS
    // The side offsets $85:992D reads through the data bank.
    cart.put(0x85D8DD, {0x10, 0x00, 0x20, 0x01, 0xF8, 0x00, 0x30, 0x01});
    put_number_tables(cart, !all_readings().covered(0x858885));
    // A sprite definition's palette word in ROM bank $88.
    cart.put(0x888126, {0x34, 0xFB});
    // Where the expander's near return lands after a long call from $80:FE00
    // (its own bank, the call's return offset): INC $1F00, then PEA $FE03 and
    // RTL back to the caller with the bank byte the RTS left on the stack.
    cart.put(0x85FE04, {0xEE, 0x00, 0x1F, 0xF4, 0x03, 0xFE, 0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_text_draw/cases_writers.inc"
#include "tests/recomp_text_draw/cases_numbers.inc"
#include "tests/recomp_text_draw/cases_blocks.inc"

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all;
    for (const auto *group : {&writer_cases(), &number_cases(), &block_cases()})
      all.insert(all.end(), group->begin(), group->end());
    return all;
  }();
  return v;
}

}  // namespace
