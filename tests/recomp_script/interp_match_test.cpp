// The screen-script interpreter and its routines against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_script/script_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Where the test scripts lie in bank $87, and the routine that the table's
// place gives the bytes $C0-$CD (the gap after the fetchers holds it).
constexpr uint32_t kScripts = 0x879000;
constexpr uint32_t kOutsideRoutine = 0x85FD00;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_script_tables(cart, [](uint32_t a) { return all_readings().covered(a); });
    for (const auto &s : scripts()) cart.put(s.first, s.second.data(), (uint32_t)s.second.size());
  }
  static const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> &scripts();
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_script/cases.inc"
}  // namespace

namespace {

// A cartridge with more than eight stadiums: three NOPs stand in place of
// the STA $1FA2 at $85:A507, so the stadium number keeps values of 8 and
// above while the base layout $0086 gets 0-7. The native set-up hands over
// there and the interpreter runs the cartridge's bytes: both runs agree,
// and stadium 9 stays 9.
class MoreStadiumsMatchTest : public InterpMatchTest {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    InterpMatchTest::put_cartridge(cart);
    cart.put(0x85A507, {0xEA, 0xEA, 0xEA});
  }
};

TEST_F(MoreStadiumsMatchTest, StadiumNumbersOfEightAndAboveStay) {
  for (uint16_t kind : {0x0000, 0x0400}) {
    SCOPED_TRACE(kind);
    const Case c = {
        "A3FB stadium 9, more stadiums", 0x85A3FB, 0, 0, 0, 0, 0, [kind](uint8_t *w) { settings_state(w, kind); }};
    check(c);
    Snapshot n = run(c, true, {});
    EXPECT_EQ(n.wram[0x1FA2] | n.wram[0x1FA3] << 8, 9);
    const std::vector<uint32_t> at_store = {0x05A507};
    if (kind == 0) {  // gate B open: the stadium is taken over
      EXPECT_EQ(n.wram[0x0086] | n.wram[0x0087] << 8, 1);
      EXPECT_EQ(n.rec.hand_overs, at_store);
    } else {  // gate B closed: the stadium is not touched, no hand-over
      EXPECT_EQ(n.wram[0x0086] | n.wram[0x0087] << 8, 2);
      EXPECT_TRUE(n.rec.hand_overs.empty());
    }
  }
}

}  // namespace
