// The team panels and the squad loader against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_team_panels/line_cart.h"
#include "tests/recomp_team_panels/marks_goals_cart.h"
#include "tests/recomp_team_panels/squad_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &line_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The squad pointer table and blocks of bank $87, and a marking stand-in
  // for the all-star builder of another package.
  void put_cartridge(CartBuilder &cart) override {
    put_squads(cart, !all_readings().covered(0xA49C89));
    put_line_cartridge(cart);
    // The booking-mark words of another package: a return while it has no
    // reading here.
    if (!all_readings().covered(0x80CCE2)) cart.put(0x80CCE2, {0x60});
    marks_goals_cart::put(cart, [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_team_panels/cases_marks_goals.inc"
#include "tests/recomp_team_panels/cases.inc"
#include "tests/recomp_team_panels/cases_lines.inc"
}  // namespace
