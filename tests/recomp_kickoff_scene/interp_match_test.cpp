// The kick-off initialisation, the restart view and the scene object steps
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the set-up, view and step tables and
// the stadium and object tables on the cartridge.
#include <algorithm>
#include <vector>

#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/recomp_kickoff_scene/scene_cart.h"
#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &probed_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    const scene_cart::Covered covered = [](uint32_t at) { return all_readings().covered(at); };
    // The object pool's tables and the bytes after its native prefixes, and
    // the stadium records the constructor reads (both neighbours).
    const auto put_bytes = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    pool_cart::put(put_bytes);
    stadium_cart::put(put_bytes);
    scene_cart::put_tables(put);
    scene_cart::put_continuations(put, covered);
    scene_cart::put_stand_ins(put, covered);
    // The per-player bodies behind the set-up's iterator wrappers.
    iterate_cart::put_bodies([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                             covered);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// Steps whose callee of another package lands alongside this one: compared
// up to the first hand-over a native run makes.
TEST_F(InterpMatchTest, NativeMatchesInterpretedUpToTheFirstHandOver) {
  for (const Case &c : probed_cases()) check_up_to_first_hand_over(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  for (const Case &c : probed_cases()) all.push_back(c);
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kickoff_scene/cases.inc"
#include "tests/recomp_kickoff_scene/edges.inc"
}  // namespace
