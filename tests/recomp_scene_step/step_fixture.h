// The canary-WRAM fixture of the scene step's edge tests: the layout and
// start-position tables of tests/recomp_scene_step/scene_cart.h in the
// fixture's cartridge, a scene in work RAM, and a log of the routines the
// step dispatcher calls with the A they get: interpreted callees through
// the bridge recorder, native ones at their entry block (the first routine
// entered after a block of the dispatcher), so the log reads the same
// whether the scroll and strip steps have native bodies or not.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/recomp_scene_step/scene_state.h"
#include "tests/support/game_fixture.h"

namespace step_test {

using scene_state::ws;

struct Call {
  uint32_t routine;  // bit 23 clear
  uint16_t a;
  bool operator==(const Call &o) const { return routine == o.routine && a == o.a; }
};
inline std::ostream &operator<<(std::ostream &os, const Call &c) {
  return os << std::hex << "$" << c.routine << "(A=$" << c.a << ")";
}

// The scroll and strip steps the dispatcher calls.
inline const std::set<uint32_t> &dispatched() {
  static const std::set<uint32_t> s = {0x0B82E3, 0x0B82E9, 0x0B82FD, 0x0B8333, 0x0B8339,
                                       0x0B8458, 0x0B84A6, 0x0B84F4, 0x0B853F};
  return s;
}

class SceneFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int t = 0; t < 8; t++)
      for (int layout = 0; layout <= 10; layout++)
        rom_word(scene_cart::kLayoutTables + 22 * t + 2 * layout, scene_cart::layout_word(t, layout));
    for (int layout = 0; layout <= 10; layout++) {
      rom_word(scene_cart::kStartTable + 4 * layout, scene_cart::start_x(layout));
      rom_word(scene_cart::kStartTable + 4 * layout + 2, scene_cart::start_y(layout));
    }
    current_scene = this;
  }
  void TearDown() override {
    current_scene = nullptr;
    GameFixture::TearDown();
  }

  void scene(const scene_state::Scene &s) { scene_state::put(wram.data(), s); }

  // A scene in which every scroll step is refused (the lowest y above the
  // highest, the camera at x = 0 left of the region) and every strip step
  // finds the position unchanged since the previous frame, so real scroll
  // and strip steps leave the accumulators as they were set.
  void refusing_scene(uint16_t vacc, uint16_t hacc) {
    scene_state::Scene s;
    s.x = 0;
    s.y = 0x0100;
    s.vacc = vacc;
    s.hacc = hacc;
    scene(s);
    set16(ws(0xFFC2), 0xFFFF);
    set16(ws(0xFFC4), 0x0000);
  }

  // Starts the call log.
  void log_calls() {
    calls.clear();
    after_dispatcher_block = false;
    for (uint32_t r : dispatched()) {
      callee_effect[0x800000 | r] = [r](CpuState *c) { current_scene->calls.push_back({r, c->a}); };
    }
    recomp_set_site_hook([](CpuState *c, uint32_t site) {
      SceneFixture *f = current_scene;
      site &= 0x7FFFFF;
      if (site >= 0x0B80CF && site <= 0x0B8156) {
        f->after_dispatcher_block = true;
        return;
      }
      if (f->after_dispatcher_block && dispatched().count(site)) f->calls.push_back({site, c->a});
      f->after_dispatcher_block = false;
    });
  }

  std::vector<Call> calls;
  bool after_dispatcher_block = false;
  static inline SceneFixture *current_scene = nullptr;
};

}  // namespace step_test
