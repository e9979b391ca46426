// The panel, row and palette-copy helpers, the closing step with the
// match-ending setter and the small set-up steps against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h), on a cartridge
// with the tables they read (tests/recomp_kickoff_helpers/helpers_cart.h).
#include <tuple>
#include <vector>

#include "tests/recomp_clock_loads/loads_cart.h"
#include "tests/recomp_kickoff_helpers/helpers_cart.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &panel_line_cases();

#include "tests/recomp_text_draw/number_tables.inc"

// The cartridge of every run: the tables, and stand-ins where the
// interpreter needs bytes that no reading of this program gives (the code
// of packages that have not landed, and the cartridge's code after the
// cell step's hand-over).
void put_common(CartBuilder &cart) {
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), (uint32_t)b.size()); };
  loads_cart::put_team_colours(put);
  colours_cart::put_colours(put, true, false);  // the team colour set-up (native), beside the loads' own
  helpers_cart::put_panel_tables(put);
  helpers_cart::put_palette_scripts(put);
  put_number_tables(cart, !all_readings().covered(0x858885));
  const auto covered = [](uint32_t a) { return all_readings().covered(a); };
  for (uint32_t a : helpers_cart::kLongStandIns)
    if (!covered(a)) cart.put(a, {0x6B});  // RTL
  // Where the campaign's text entry $85:B28E hands over: a return.
  cart.put(0x85B292, {0x6B});
  // The stamina word that the closing step's player pass calls for each
  // page, and the cartridge's code after the cell step's hand-over.
  iterate_cart::put_bodies(put, covered);
  if (!covered(0xA4C4C4)) cart.put(0xA4C4C4, {0x6B});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_common(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The panel line calls the number printer with an 8-bit index; the digit
// routine behind it hands over at $85:8588A3 in its 8-bit-index reading,
// which the fixture's own check looks for in the readings of the case's
// entry widths (8-bit). The runs are compared there, every native site of
// the panel line checked against its reading.
TEST_F(InterpMatchTest, PanelLineMatchesUpToTheDigitsHandOver) {
  for (const Case &c : panel_line_cases()) {
    SCOPED_TRACE(c.name);
    const Snapshot probe = run(c, true, {});
    ASSERT_FALSE(probe.rec.hand_overs.empty());
    EXPECT_EQ(probe.rec.hand_overs.front(), c.stop & 0x7FFFFF);
    for (uint32_t s : probe.rec.sites) {
      if ((s >> 16) != 0x24) continue;
      EXPECT_TRUE(all_readings().is_start(s, c.m, c.x)) << std::hex << s;
    }
    std::set<uint32_t> hooked = {c.target & 0x7FFFFF};
    for (uint32_t s : probe.rec.sites) hooked.insert(s);
    const Snapshot i = run(c, false, hooked);
    const Snapshot n = run(c, true, hooked);
    const auto regs = [](const Snapshot &r) { return std::make_tuple(r.a, r.x, r.y, r.s, r.d, r.db, r.p); };
    EXPECT_EQ(regs(n), regs(i));
    EXPECT_TRUE(n.wram == i.wram);
    EXPECT_TRUE(n.rec.writes == i.rec.writes);
    EXPECT_EQ(n.rec.visits, i.rec.visits);
  }
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), panel_line_cases().begin(), panel_line_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_kickoff_helpers/cases.inc"
}  // namespace
