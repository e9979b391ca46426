// The resource loader, the decompressor and the transfer routines against
// the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h). The loader and decompressor cases and
// tables live in loader_cases.inc, the transfer and conversion ones in
// transfer_cases.inc.
#include "tests/recomp_resources/transfer_fixture.h"
#include "tests/support/compressed_block.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

std::vector<Case> loader_cases();
std::vector<Case> transfer_cases();
void put_loader_tables(CartBuilder &cart);
void put_transfer_tables(CartBuilder &cart);

const std::vector<Case> &cases() {
  static const std::vector<Case> k = [] {
    std::vector<Case> v = loader_cases();
    std::vector<Case> t = transfer_cases();
    v.insert(v.end(), t.begin(), t.end());
    return v;
  }();
  return k;
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_loader_tables(cart);
    put_transfer_tables(cart);
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_resources/loader_cases.inc"
#include "tests/recomp_resources/transfer_cases.inc"
}  // namespace
