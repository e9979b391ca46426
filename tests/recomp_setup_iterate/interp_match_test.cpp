// The for-each-player iterator, its wrappers, the stamina table and the
// formation placement against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), with the per-player bodies, the
// stamina values and the formation lists on the cartridge.
#include <vector>

#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const iterate_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
      cart.put(at, b.data(), b.size());
    };
    iterate_cart::put_bodies(put, [](uint32_t a) { return all_readings().covered(a); });
    iterate_cart::put_tables(put);
    // Bytes the 8-bit readings compare with.
    cart.put(0x81FC4C, {0x5A});
    cart.put(0x81FC22, {0x1F});
    cart.put(0x81DE80, {0x40});
    cart.put(0x81CF80, {0x02});
    cart.put(0x819B80, {0xFF});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The 8-bit save and restore run the stamina word of another package before
// they end: compared up to the first hand-over of the native run.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), probed_cases().begin(), probed_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_setup_iterate/cases.inc"
}  // namespace
