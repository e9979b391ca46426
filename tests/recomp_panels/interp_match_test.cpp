// The menu panels and screen objects against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The object pool's tables and the bytes after its native prefixes.
    pool_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    put_panel_cartridge(cart);
  }
  void put_panel_cartridge(CartBuilder &cart);
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// The roster panel's up-counter $86:B12C, which the game enters with 16-bit
// A: only its 8-bit entry exists, so the dispatch passes it by and the
// interpreter runs it from its first byte; the hook the bridge attaches to
// $86:B12C (its correction) fires once, from the interpreter, and no native
// block runs. Its 8-bit entry, selected, hands over at the same address
// without reporting it first: once again.
TEST_F(InterpMatchTest, RosterCounterEntryHookFiresOnceFromTheInterpreter) {
  auto roster = [](uint8_t *w) {
    put16(w, 0x1E, 1);  // a pending command: the counter is reset, RTL
    put16(w, 0x46, 0);
  };
  for (int m : {0, 1}) {
    SCOPED_TRACE(m ? "8-bit entry" : "16-bit entry");
    const Case c = {"B12C", 0x86B12C, m, m, 0x1234, 0x56, 0x78, roster, false, m ? 0x86B12Cu : 0u};
    Snapshot s = run(c, true, {0x06B12C});
    EXPECT_EQ(s.rec.visits[0x06B12C], 1);
    EXPECT_TRUE(s.rec.sites.empty());
    if (m) {
      ASSERT_EQ(s.rec.hand_overs.size(), 1u);
      EXPECT_EQ(s.rec.hand_overs[0], 0x06B12Cu);
    } else {
      EXPECT_TRUE(s.rec.hand_overs.empty());
      EXPECT_EQ(s.wram[0x1E] | s.wram[0x1F] << 8, 0);  // the counter step ran: command taken
    }
  }
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_panels/cases.inc"
}  // namespace
