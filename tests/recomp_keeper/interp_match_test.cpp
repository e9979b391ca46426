// The box tests, the goalkeeper's ball tests, the ball reach test and the
// intercept target against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the tables of keeper_cart.h and the
// aiming package's stand-ins where no reading holds bytes.
#include <vector>

#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const keeper_cart::Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
      cart.put(at, b.data(), b.size());
    };
    keeper_cart::put_tables(put);
    aim_cart::put_tables(put);
    aim_cart::put_stand_ins(put, [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_keeper/cases.inc"
}  // namespace
