// The foul decision, the 8-bit object entries and the direction finding
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_aim_foul/aim_foul_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Declared ahead because the tests below call it, while its definition stands after the case
// includes.
const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // Besides the writer, put receives a predicate that answers from the readings whether they
    // cover an address.
    aim_foul_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                       [](uint32_t at) { return all_readings().covered(at); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_aim_foul/cases_foul.inc"
#include "tests/recomp_aim_foul/cases_entries.inc"
#include "tests/recomp_aim_foul/cases_direction.inc"

const std::vector<Case> &cases() {
  // Built on the first call and kept until exit, so both tests walk the same vector and the
  // returned reference stays valid.
  static const std::vector<Case> v = [] {
    std::vector<Case> all;
    // Taking addresses avoids copying whole vectors into the list; it needs all three functions to
    // return references to one type.
    for (const auto *part : {&foul_cases(), &entry_cases(), &direction_cases()}) all.insert(all.end(), part->begin(), part->end());
    return all;
  }();
  return v;
}

}  // namespace
