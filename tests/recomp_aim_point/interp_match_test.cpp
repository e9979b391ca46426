// The end reference point, the half-of-pitch test, the angle windows, the
// aim point copy and the short heads against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_aim_point/aim_point_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    aim_point_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The direction to the page at Y belongs to another package: while it
    // has no reading here, a stand-in that comes back as it does, with a
    // 16-bit accumulator and the direction (here the word $1F00) in A and
    // in +$40.
    if (!all_readings().covered(0x80F431)) cart.put(0x80F431, {0xC2, 0x20, 0xAD, 0x00, 0x1F, 0x85, 0x40, 0x6B});
    // The transform to pitch coordinates belongs to another package: a
    // return while it has no reading here.
    if (!all_readings().covered(0x80E189)) cart.put(0x80E189, {0x6B});
    // The page test's code after its two hand-overs is no part of these
    // readings: a return there brings the aim point copy's call back.
    cart.put(0x80E667, {0x6B});
    cart.put(0x80E69F, {0x6B});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_aim_point/cases.inc"
}  // namespace
