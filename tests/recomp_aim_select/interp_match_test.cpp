// The team-mate selection, the page words from a pitch point, the
// relative-angle lookups and the follower slots against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_aim_select/aim_select_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    aim_select_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The pitch-to-object conversion belongs to another package: its bytes
    // while it has no reading here.
    if (!all_readings().covered(0x80E19B)) {
      const std::vector<uint8_t> &b = aim_select_cart::pitch_to_object_bytes();
      cart.put(0x80E19B, b.data(), b.size());
    }
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_aim_select/cases_select.inc"
#include "tests/recomp_aim_select/cases_lookups.inc"

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> all = select_cases();
    for (const Case &c : lookup_cases()) all.push_back(c);
    return all;
  }();
  return v;
}

}  // namespace
