// The scene loader entry, the per-frame scene step and the positioning
// against the interpreter on the same bytes (the fixture:
// tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/recomp_scene_step/scene_state.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using scene_state::Scene;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    scene_cart::put(cart, [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

// The follow-target step runs from the cartridge image the bus presents: a
// stadium profile's word at $0B:82B1 (here the dead zone's left edge)
// decides whether the native step moves the camera. A target $70 right of
// the view lies inside the zone [$60, $A0) and left of [$78, $B8).
std::function<void(uint8_t *)> scene(Scene s);
Scene target(int16_t dx, int16_t dy, uint16_t switches = 0);
TEST_F(InterpMatchTest, FollowTargetStepRunsThePatchedCartridgeWord) {
  const uint32_t at = ((scene_cart::kDeadZoneWord >> 16 & 0x7F) << 15) | (scene_cart::kDeadZoneWord & 0x7FFF);
  for (uint16_t edge : {scene_cart::kDeadZoneDefault, (uint16_t)0x0078}) {
    SCOPED_TRACE(edge);
    rom[at] = (uint8_t)edge;
    rom[at + 1] = (uint8_t)(edge >> 8);
    const Case c{"8051 patched", 0x8B8051, 0, 0, 0, 0, 0, scene(target(0x70, 0x80))};
    const Snapshot native = run(c, true, {});
    EXPECT_FALSE(native.rec.sites.empty());
    EXPECT_EQ(get16(native.wram, 0x1FFAA), edge);
    const bool moved = get16(native.wram, 0x1FFDC) != 0;
    EXPECT_EQ(moved, edge != scene_cart::kDeadZoneDefault);
    check(c);
  }
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// Near calls into bank $0B come from a caller in that bank.
constexpr uint32_t kBank0BCaller = 0x8BFE00;

std::function<void(uint8_t *)> scene(Scene s) {
  return [s](uint8_t *w) { scene_state::put(w, s); };
}
Scene layout(int n) {
  Scene s;
  s.layout = n;
  return s;
}
// A scene whose follow target lies (dx, dy) from the scroll position.
Scene target(int16_t dx, int16_t dy, uint16_t switches) {
  Scene s;
  s.target_x = (uint16_t)(s.x + dx);
  s.target_y = (uint16_t)(s.y + dy);
  s.switches = switches;
  s.moved_since_last_frame = true;
  return s;
}
// A point to place the camera at, on layout `n`, with the view origin.
std::function<void(uint8_t *)> placing(int n, uint16_t ox, uint16_t oy) {
  return [n, ox, oy](uint8_t *w) {
    scene_state::put(w, layout(n));
    put16(w, 0x0098, ox);
    put16(w, 0x009A, oy);
  };
}
// The scroll position (x, y) on layout `n`, for the clamp and its helpers.
std::function<void(uint8_t *)> at(int n, uint16_t x, uint16_t y) {
  return [n, x, y](uint8_t *w) {
    Scene s = layout(n);
    s.x = x;
    s.y = y;
    scene_state::put(w, s);
    put16(w, 0x0098, 0x1111);
    put16(w, 0x009A, 0x2222);
  };
}

const std::vector<Case> &cases() {
  using scene_cart::layout_word;
  static const std::vector<Case> v = {
      // The loader entry.
      {"8000 layout 0", 0x8B8000, 0, 0, 0x5555, 0x1234, 0x4321, scene(layout(0))},
      {"8000 layout 5", 0x8B8000, 0, 0, 0, 0, 0, scene(layout(5))},
      {"8000 layout 10", 0x8B8000, 0, 0, 0xFFFF, 0, 0, scene(layout(10))},
      {"8000 8-bit", 0x8B8000, 1, 1, 0x1234, 0, 0, scene(layout(2)), false, 0x8B8002},
      // The per-frame step: target in both dead zones, down and right, up
      // and left (negative), with the running sums on.
      {"8051 still", 0x8B8051, 0, 0, 0x1111, 0x2222, 0x3333, scene(target(0x80, 0x80))},
      {"8051 down right", 0x8B8051, 0, 0, 0, 0, 0, scene(target(0xB4, 0x9A, 1))},
      {"8051 up left", 0x8B8051, 0, 0, 0, 0, 0, scene(target(-0x10, -0x04, 1))},
      {"8051 just outside", 0x8B8051, 0, 0, 0, 0, 0, scene(target(0x5F, 0x77, 3))},
      {"8051 edges", 0x8B8051, 0, 0, 0, 0, 0, scene(target(0xA0, 0x88, 2))},
      {"8051 8-bit", 0x8B8051, 1, 1, 0x1234, 0, 0, scene(target(0xB4, 0x9A)), false, 0x8B8053},
      // The tail and the camera words.
      {"80A1", 0x8B80A1, 0, 0, 0, 0, 0, scene(layout(1))},
      {"80A1 8-bit", 0x8B80A1, 1, 1, 0, 0, 0, scene(layout(1)), false, 0x8B80BF},
      {"80AA", 0x8B80AA, 0, 0, 0x9999, 0, 0,
       [](uint8_t *w) {
         put16(w, 0x1FF98, 0xFFF8);
         put16(w, 0x1FF9A, 0x0123);
       }},
      {"80AA 8-bit", 0x8B80AA, 1, 1, 0x9999, 0, 0, [](uint8_t *w) { put16(w, 0x1FF98, 0x01F8); }, false, 0x8B80BF},
      // The dispatcher alone (JSR from bank $0B, data bank $81).
      {"80CF row and column", 0x0B80CF, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         Scene s = target(0, 0);
         s.vacc = 0xFFF7;
         s.hacc = 0x0009;
         scene_state::put(w, s);
         put16(w, 0x1FFA8, 0xFFFF);  // negative: up by 8
         put16(w, 0x1FFA6, 0x00C0);  // past the right edge
         put16(w, 0x1FFAA, 0x0060);
         put16(w, 0x1FFAC, 0x00A0);
       },
       true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"80CF empty dead zone", 0x0B80CF, 0, 0, 0, 0, 0,
       [](uint8_t *w) {
         scene_state::put(w, target(0, 0));
         put16(w, 0x1FFA8, 0x0078);  // the top of the dead band
         put16(w, 0x1FFA6, 0x0070);
         put16(w, 0x1FFAA, 0x0070);
         put16(w, 0x1FFAC, 0x0070);
       },
       true, 0, 0x81, false, nullptr, kBank0BCaller},
      // The clamp: layout 8 (none), inside, above max_y, below the lower x
      // bound, at and past the upper x bound.
      {"8868 layout 8", 0x8B8868, 0, 0, 0, 0x0777, 0, at(8, 0x0010, 0xFFF0)},
      {"8868 inside", 0x8B8868, 0, 0, 0, 0x0777, 0, at(3, 0x0140, 0x0110)},
      {"8868 above max_y", 0x8B8868, 0, 0, 0, 0x0777, 0, at(3, 0x0140, 0xFFF0)},
      {"8868 left of the region", 0x8B8868, 0, 0, 0, 0x0777, 0, at(4, 0x0020, 0x0140)},
      {"8868 past the cap", 0x8B8868, 0, 0, 0, 0x0777, 0, at(0, 0x0300, 0x0180)},
      {"8868 8-bit", 0x8B8868, 1, 1, 0, 0x77, 0, at(3, 0x0140, 0x0110), false, 0x8B886D},
      // The helpers (JSR, Y = 2 x layout).
      {"88A5 past the anchor", 0x0B88A5, 0, 0, 0, 0, 6, at(3, 0, 0x0120), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"88A5 below the anchor", 0x0B88A5, 0, 0, 0, 0, 6, at(3, 0, 0x0105), true, 0, 0x81, false, nullptr,
       kBank0BCaller},
      {"88B7 below the cap", 0x0B88B7, 0, 0, 0, 0, 2, at(1, 0, 0x0080), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"88B7 capped", 0x0B88B7, 0, 0, 0, 0, 2, at(1, 0, 0x0170), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"88CC inside", 0x0B88CC, 0, 0, 0, 0, 4, at(2, 0, 0x0100), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"88CC below min_y", 0x0B88CC, 0, 0, 0, 0, 4, at(2, 0, 0x0047), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"88CC at max_y", 0x0B88CC, 0, 0, 0, 0, 4, at(2, 0, 0x0190), true, 0, 0x81, false, nullptr, kBank0BCaller},
      {"8907 8-bit", 0x8B8907, 1, 1, 0x1234, 0, 0, nullptr, false, 0x8B8909},
      // The positioning and the start point.
      {"8BA0 inside", 0x8B8BA0, 0, 0, 0, 0x0150, 0x0120, placing(5, 0x0010, 0xFF80)},
      {"8BA0 clamped on both axes", 0x8B8BA0, 0, 0, 0, 0x0400, 0x0020, placing(6, 0x0010, 0xFF80)},
      {"8BA0 layout 9", 0x8B8BA0, 0, 0, 0, 0x0001, 0xFFFF, placing(9, 0x0010, 0xFF80)},
      {"8BA0 8-bit", 0x8B8BA0, 1, 1, 0, 0x50, 0x20, placing(5, 0, 0), false, 0x8B886D},
      {"8C90 layout 0", 0x8B8C90, 0, 0, 0, 0, 0, placing(0, 0x0100, 0x0200)},
      {"8C90 layout 7", 0x8B8C90, 0, 0, 0, 0, 0, placing(7, 0x0100, 0x0200)},
      {"8C90 8-bit", 0x8B8C90, 1, 1, 0, 0, 0, placing(3, 0, 0), false, 0x8B886D},
  };
  (void)layout_word;
  return v;
}

}  // namespace
