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

namespace {

// The closing step's save and a set-up sequence's restore meet in the same
// stamina words: after a save, with every page's kept word overwritten in
// between (as the kick-off's page clear does), the restore brings each
// page's word back; the saved words sit at the team's table base plus
// twice the roster index of the page's line-up slot.
TEST_F(InterpMatchTest, SaveThenRestoreBringsEveryKeptWordBack) {
  Case save = scene_case("CC19 save", 0x83CC19, 0, 0, 0, 0);
  const Snapshot saved = run(save, true, {});
  for (uint32_t p = 0; p < 22; p++) {
    const uint32_t page = 0x0500 + 0x100 * p;
    const uint32_t lineup = (p < 11 ? 0x3F90 : 0x3FA4) + get16(saved.wram, page + 0x68);
    const uint32_t word = (p < 11 ? 0xD3C0 : 0xD3E8) + 2 * (saved.wram[lineup] & 0x1F);
    EXPECT_EQ(get16(saved.wram, word), 0x9C00 + p) << std::hex << page;
  }
  Case restore{"CC28 restore", 0x83CC28, 0, 0, 0, 0, 0, [&saved](uint8_t *w) {
                 memcpy(w, saved.wram.data(), kWramSize);
                 for (uint32_t page = 0x0500; page < 0x1B00; page += 0x100) put16(w, page + 0x9C, 0x5555);
               }};
  const Snapshot restored = run(restore, true, {});
  for (uint32_t p = 0; p < 22; p++) EXPECT_EQ(get16(restored.wram, 0x0500 + 0x100 * p + 0x9C), 0x9C00 + p) << p;
  EXPECT_EQ(restored.d, 0);
  EXPECT_EQ(restored.s, saved.s);
}

}  // namespace
