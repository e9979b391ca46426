// The box tests, the goalkeeper's ball tests, the ball reach test and the
// intercept target against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h), with the tables of keeper_cart.h and the
// aiming package's stand-ins where no reading holds bytes.
#include <set>
#include <vector>

#include "port/bridge/gameplay.h"

#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &decision_cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // The keeper's action starts end in the sprite animation entries.
    foreign_entries = {0x04E60C, 0x04E600};
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    keeper_cart::put_tables(put);
    aim_cart::put_tables(put);
    aim_cart::put_stand_ins(put, [](uint32_t at) { return all_readings().covered(at); });
    // Stand-ins for the animation entries, the predicted-point aim and the
    // steering of the ball contact while their packages have no reading
    // here: each counts its calls in a word and returns.
    const struct {
      uint32_t at;
      std::vector<uint8_t> bytes;
    } stand_ins[] = {
        {0x84E60C, {0xEE, 0x00, 0x1F, 0x60}},        // INC $1F00; RTS
        {0x84E600, {0xEE, 0x02, 0x1F, 0x60}},        // INC $1F02; RTS
        {0x849C7F, {0xEE, 0x04, 0x1F, 0x60}},        // INC $1F04; RTS
        {0x98FE0F, {0xEE, 0x06, 0x1F, 0xA5, 0x2E, 0xA0, 0x24, 0x69, 0x6B}},  // INC $1F06; LDA $2E; LDY #$6924; RTL
    };
    for (const auto &st : stand_ins)
      if (!all_readings().covered(st.at)) put(st.at, st.bytes);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// The decision routine's cases between them reach every exit of the routine
// and every action start natively.
TEST_F(InterpMatchTest, DecisionCasesReachEveryExit) {
  std::set<uint32_t> seen;
  for (const Case &c : decision_cases()) {
    const Snapshot n = run(c, true, {});
    seen.insert(n.rec.sites.begin(), n.rec.sites.end());
  }
  for (uint32_t exit : {0x04DBF3u, 0x04DC2Bu, 0x04DC58u, 0x04DD13u, 0x04DD34u, 0x04DD35u, 0x04DD5Au, 0x04DD64u,
                        0x04DDADu, 0x04DE17u, 0x04DE1Bu, 0x04DE39u, 0x04DE45u, 0x04DE69u, 0x04DE6Du, 0x04DE6Eu,
                        0x04DED3u, 0x04DEDEu, 0x04DEE4u, 0x04DF14u, 0x04DF44u, 0x04DF48u, 0x04DF75u, 0x04DF7Eu,
                        0x04DA2Bu, 0x04DA1Bu, 0x049C67u, 0x04EE95u, 0x04EFADu, 0x04F043u, 0x04F08Du, 0x04F0CAu,
                        0x04F10Fu, 0x04F140u, 0x04F166u, 0x04F609u, 0x04F1A6u, 0x04F1D5u, 0x04F228u, 0x04F27Du,
                        0x04F29Au, 0x04F2C7u, 0x04F305u, 0x04F329u}) {
    EXPECT_TRUE(seen.count(exit)) << "no case reaches $" << std::hex << exit;
  }
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_keeper/cases.inc"
}  // namespace
