// The flow step and the flow script list against the interpreter on the
// same bytes (the fixture: tests/support/interp_match.h): the flow step's
// callees come in as neighbours, their tables, the scripts, the effect
// entries and the stand-ins for the routines no reading holds on the
// cartridge.
#include <vector>

#include "tests/recomp_flow_step/flow_step_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    flow_step_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                        [](uint32_t at) { return all_readings().covered(at); });
    // The entry graphics upload's tables: the nine starts call it first.
    upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_flow_step/cases.inc"
}  // namespace
