// The canary-WRAM fixture with this package's cartridge data, the loader's
// contexts idle and the transfer queue empty, and a log of the visits at
// the block sites a test names (with the registers there), so that calls
// into native neighbours show up in order.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "recomp/scene/scene_load.h"
#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/support/game_fixture.h"

class SceneLoadFixture : public GameFixture {
 public:
  struct Visit {
    uint32_t site;  // bit 23 clear
    uint16_t a, x, y;
    uint8_t db;
  };

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene_load_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0100, 0);
    set16(0x1F00, 0);
    set16(0x0130, 0);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    stop_at_block(0xFFFFFFFF);  // no stop: the site hook feeds `on_block`
    on_block = [this](uint32_t site) {
      if (watched.count(site & 0x7FFFFF)) visits.push_back({site & 0x7FFFFF, cpu->a, cpu->x, cpu->y, cpu->db});
    };
  }

  // The visits at `site` in order.
  std::vector<Visit> at(uint32_t site) const {
    std::vector<Visit> v;
    for (const Visit &e : visits)
      if (e.site == site) v.push_back(e);
    return v;
  }
  // The sites visited, in order.
  std::vector<uint32_t> order() const {
    std::vector<uint32_t> v;
    for (const Visit &e : visits) v.push_back(e.site);
    return v;
  }

  std::set<uint32_t> watched;
  std::vector<Visit> visits;
};
