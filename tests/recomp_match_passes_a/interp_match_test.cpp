// The per-frame object and pitch passes against the interpreter on the same
// bytes (tests/support/interp_match.h): the re-basing pass with positive,
// negative and wrapping steps over records at the windows' edges, and the
// dispatch-only entry after it. The 8-bit copies are compared where they hand
// over, since the interpreter then reads the 16-bit bytes at 8 bits.
#include <functional>
#include <vector>

#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { (void)cart; }
};

Case pass(const char *name, uint32_t target, int wide, uint16_t dx, uint16_t dy, uint32_t stop = 0,
          uint32_t present = 0x2B5Du) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, (uint16_t)(wide ? 0x4321 : 0x21), 0x5678,
         [=](uint8_t *w) { passes_world::rebase_world(w, dx, dy, present); }};
  c.stop = stop;
  return c;
}

const std::vector<Case> &rebase_cases() {
  static const std::vector<Case> all = {
      pass("CFBD step right and down", 0x83CFBD, 1, 0x0003, 0x0002),
      pass("CFBD negative step", 0x83CFBD, 1, 0xFFFB, 0xFFF9),
      pass("CFBD zero step", 0x83CFBD, 1, 0, 0),
      pass("CFBD wrapping step, all records present", 0x83CFBD, 1, 0x8001, 0x7FFF, 0, 0x3FFF),
      pass("CFBD no record present", 0x83CFBD, 1, 0x0010, 0xFFF0, 0, 0),
      pass("CFB7 refresh clears the step", 0x83CFB7, 1, 0x0021, 0xFFE7),
      pass("D0F2 replay, negative step", 0x83D0F2, 1, 0xFFFE, 0xFFFD),
      pass("D0F2 replay, positive step", 0x83D0F2, 1, 0x0040, 0x0001, 0, 0x0F0F),
      pass("CFBD 8-bit", 0x83CFBD, 0, 0x00FD, 0x0003, 0x83CFFC),
      pass("CFB7 8-bit", 0x83CFB7, 0, 0x0005, 0x00FE, 0x83CFFC),
      pass("D0F2 8-bit", 0x83D0F2, 0, 0x00FF, 0x0081, 0x83D035),
  };
  return all;
}

const std::vector<Case> &spare_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (int borrow = 0; borrow < 2; borrow++) {
      Case c{borrow ? "D103 byte above $FF" : "D103", 0x83D103, 1, 1, 0x0077, 0x0003, 0x0011, [=](uint8_t *w) {
               put16(w, 0x00C8, 0x0B0A);
               w[0x0002] = 0x99;
               w[0x0490] = borrow ? 0xFF : 0x7F;
             }};
      c.stop = 0x83D112;
      v.push_back(c);
    }
    return v;
  }();
  return all;
}

TEST_F(InterpMatchTest, RebasingPassMatches) {
  for (const Case &c : rebase_cases()) check(c);
}
TEST_F(InterpMatchTest, DispatchOnlyEntryMatchesUpToItsHandOver) {
  for (const Case &c : spare_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all;
  for (const auto *list : {&rebase_cases(), &spare_cases()}) all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
