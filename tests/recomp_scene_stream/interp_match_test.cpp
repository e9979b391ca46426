// The scene streamer, its replay step and the scroll and strip steps against
// the interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_scene_stream/stream_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using stream_cart::ws;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The metatile-placement tables of bank $81.
  void put_cartridge(CartBuilder &cart) override {
    stream_cart::put_tables([&](uint32_t a, uint16_t v) { cart.put(a, {(uint8_t)v, (uint8_t)(v >> 8)}); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_scene_stream/cases_scroll.inc"
#include "tests/recomp_scene_stream/cases_stream.inc"

const std::vector<Case> &cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    for (const auto *part : {&scroll_cases(), &stream_cases()}) v.insert(v.end(), part->begin(), part->end());
    return v;
  }();
  return all;
}

}  // namespace
