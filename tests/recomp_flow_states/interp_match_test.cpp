// The flow dispatcher, the closing states, the match start states and the
// stadium scene states against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with the flow's
// tables, its callees' data and stand-ins for the routines of packages that
// are not native yet (tests/recomp_flow_states/flow_cart.h).
#include <vector>

#include "tests/recomp_flow_states/flow_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &whole_cases();
const std::vector<Case> &patched_cases();

const auto kCovered = [](uint32_t a) { return all_readings().covered(a); };

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { flow_cart::put(cart, kCovered); }

  // Both runs of a case that hands over to cartridge code no reading holds
  // (the match-event clear $86:DCF1 that the sound reset jumps into, in the
  // middle of state 0) and comes back to the caller: the registers, all of
  // WRAM and the register writes at the end.
  void check_whole(const Case &c) {
    SCOPED_TRACE(c.name);
    Snapshot i = run(c, false, {});
    Snapshot n = run(c, true, {});
    EXPECT_FALSE(n.rec.sites.empty());
    EXPECT_EQ(n.rec.sites.empty() ? 0u : n.rec.sites.front(), c.target & 0x7FFFFF);
    EXPECT_EQ(n.a, i.a);
    EXPECT_EQ(n.x, i.x);
    EXPECT_EQ(n.y, i.y);
    EXPECT_EQ(n.s, i.s);
    EXPECT_EQ(n.db, i.db);
    EXPECT_EQ(n.p, i.p);
    int shown = 0;
    for (uint32_t k = 0; k < kWramSize; k++)
      if (n.wram[k] != i.wram[k] && shown++ < 4)
        ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $"
                      << (int)i.wram[k];
    EXPECT_TRUE(n.rec.writes == i.rec.writes) << "register writes";
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// State 0 runs whole: its sound reset hands the last clear to the
// interpreter and state 0 goes on natively after it.
TEST_F(InterpMatchTest, MatchStartRunsWholeAroundTheInterpretedClear) {
  for (const Case &c : whole_cases()) check_whole(c);
}

// A flow state table that a mod rewrites: the dispatcher jumps where the
// cartridge's entry points, here state 29's entry moved to the common exit
// $83:B15B (INC $72; RTL), which runs in the interpreter.
class InterpMatchPatchedTest : public InterpMatchTest {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    flow_cart::put(cart, kCovered);
    cart.put(flow_cart::kStateTable + 2 * 29, {0x5B, 0xB1});
  }
};

TEST_F(InterpMatchPatchedTest, DispatchFollowsThePatchedTable) {
  for (const Case &c : patched_cases()) check(c);
}

#include "tests/recomp_flow_states/cases.inc"
}  // namespace
