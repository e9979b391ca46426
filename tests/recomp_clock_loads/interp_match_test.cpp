// The team loads, the composite squads, the bank-end routines and the
// camera-side switches against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with their tables
// and data (tests/recomp_clock_loads/loads_cart.h). The resource-list
// templates are of a type the loader ends at once (the list form that
// decodes blocks goes to the bridge's fast path in the native run, which
// leaves the loader's work words otherwise than its cartridge code), so the
// runs compare everything the loads do around the loader; a second
// cartridge has the view-table operand patched as a stadium profile
// patches it.
#include <vector>

#include "tests/recomp_clock_loads/loads_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &patched_cases();

// The cartridge of every run: the tables and data, and stand-ins for the
// code of other packages and for the cartridge code the bank-end routines
// hand over to (a stand-in only where no reading gives the bytes).
void put_common(CartBuilder &cart, uint8_t list_type) {
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  loads_cart::put_team_graphics(put, list_type);
  loads_cart::put_team_colours(put);
  loads_cart::put_squads(put);
  loads_cart::put_camera_tables(put);
  loads_cart::put_view_tables(put);
  const auto covered = [](uint32_t a) { return all_readings().covered(a); };
  if (!covered(0xA4B7AF)) put(0xA4B7AF, loads_cart::task_start_stand_in());
  // $A4:A031 sets the low byte of X to $38; the cartridge's code after it
  // returns to $A4:A000.
  if (!covered(0xA4A031)) cart.put(0xA4A031, {0xA2, 0x38});
  if (!covered(0xA4A033)) cart.put(0xA4A033, {0x60});
  // After $A4:9F90's hand-over the cartridge returns; after $A4:9FFD's it
  // pulls the pushed index and returns.
  if (!covered(0xA49F92)) cart.put(0xA49F92, {0x6B});
  if (!covered(0xA4A00D)) cart.put(0xA4A00D, {0x68, 0x6B});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_common(cart, 0x80); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The operand of the view-table load at $A4:A009 as a stadium profile
// patches it: the native prefixes read the patched table.
class InterpMatchPatchedTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_common(cart, 0x80);
    cart.put(0xA4A00A, {(uint8_t)loads_cart::kPatchedView, (uint8_t)(loads_cart::kPatchedView >> 8)});
  }
};

TEST_F(InterpMatchPatchedTest, ViewTableOperandIsReadFromTheImage) {
  for (const Case &c : patched_cases()) check(c);
}

#include "tests/recomp_clock_loads/cases.inc"
}  // namespace
