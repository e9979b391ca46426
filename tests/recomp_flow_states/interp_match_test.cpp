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

// What the start and scene states leave, on the machine of the cases (their
// callees native or on this cartridge): state 0's clock, scores, words and
// character bases; state 2's dark screen and flag word; state 4's BG2 scroll
// from the streamer's position; state 5's switch to the scene layout with
// the streamer placed again; state 6's three objects moved down once.
TEST_F(InterpMatchTest, StatesLeaveTheirWords) {
  auto w16 = [](const Snapshot &s, uint32_t at) { return get16(s.wram, at); };
  {
    SCOPED_TRACE("state 0");
    const Snapshot n = run(whole_cases().front(), true, {});
    for (uint32_t at : {0x16D0u, 0x16D2u}) EXPECT_EQ(w16(n, at), 0x0500);
    for (uint32_t at : {0x16E8u, 0x00A8u, 0x0DA2u, 0x0EA2u, 0x19D0u, 0x19DCu, 0x19DEu}) EXPECT_EQ(w16(n, at), 0) << at;
    EXPECT_EQ(w16(n, 0x0072), 1);
    EXPECT_NE(std::find(n.rec.writes.begin(), n.rec.writes.end(), RegWrite{0x210C, 0x45}), n.rec.writes.end());
  }
  {
    SCOPED_TRACE("state 2");
    const Snapshot n = run(call("B09E", 0x83B09E, 0, 0, 0, flow(2, 1, 1, 0, nullptr)), true, {});
    EXPECT_EQ(w16(n, 0x1EA0), 0);
    EXPECT_EQ(w16(n, 0x0050), 1);
    EXPECT_EQ(w16(n, 0x0072), 3);
  }
  {
    SCOPED_TRACE("state 4");
    const Snapshot n = run(call("B11A", 0x83B11A, 0, 0, 0, flow(4, 3, 0, 1, nullptr)), true, {});
    EXPECT_EQ(w16(n, 0x13C0), (uint16_t)(w16(n, 0x1FF98) - 0x0008));
    EXPECT_EQ(w16(n, 0x13D0), (uint16_t)(w16(n, 0x1FF9A) - 0x00E0));
    EXPECT_EQ(w16(n, 0x19A4), w16(n, 0x13D0));
    EXPECT_EQ(w16(n, 0x0072), 5);
  }
  {
    SCOPED_TRACE("state 5");
    const Snapshot n = run(call("B15E", 0x83B15E, 0, 0, 0, fill(5, 0x0001)), true, {});
    EXPECT_EQ(w16(n, 0x0086), 8);
    EXPECT_EQ(w16(n, 0x19A2), 3);
    EXPECT_EQ(w16(n, 0x1FF96), 0x002A);
    EXPECT_EQ(w16(n, 0x0072), 6);
  }
  {
    SCOPED_TRACE("state 6");
    const auto objects = [](uint8_t *w) {
      put16(w, 0x04AC, 0x0100);
      put16(w, 0x050C, 0xFF00);
      put16(w, 0x100C, 0x0010);
    };
    Case c = call("B17F", 0x83B17F, 0, 0, 0, scene_fill(0x0001));
    c.setup = [objects, base = c.setup](uint8_t *w) {
      base(w);
      objects(w);
    };
    const Snapshot n = run(c, true, {});
    // The scene's set-up places the centre object at y $58 and both figures
    // at $66; the state then moves all three down by $220.
    EXPECT_EQ(w16(n, 0x04AC), 0x0058 + 0x0220);
    EXPECT_EQ(w16(n, 0x050C), 0x0066 + 0x0220);
    EXPECT_EQ(w16(n, 0x100C), 0x0066 + 0x0220);
    EXPECT_EQ(w16(n, 0x0072), 7);
  }
}
}  // namespace
