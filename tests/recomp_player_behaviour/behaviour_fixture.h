// The canary fixture of the outfield behaviour routines: the world of
// behaviour_world.h in work RAM and on the cartridge, a call by JSR from
// bank $84 with D = the player's page, table overrides that pin what the
// native callees answer (every turn code, every facing, every angle class
// the same), and look-ups in the bridge events.
#pragma once
#include <vector>

#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "tests/recomp_player_behaviour/behaviour_world.h"
#include "tests/support/bytes.h"
#include "tests/support/game_fixture.h"

class BehaviourFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    behaviour_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void world(const behaviour_world::World &w) { behaviour_world::put(wram.data(), w); }
  // A JSR from bank $84 with D = the page; bridges, the animation starts
  // and the snapshot fresh. `watch`: the fixture's site hook notes the
  // animation entries (a test that installs a site hook of its own passes
  // false).
  uint32_t run(RecompFn fn, int m = 0, int x = 0, bool watch = true) {
    native(m, x);
    cpu->pb = 0x84;
    cpu->d = behaviour_world::kPage;
    snapshot();
    bridges.clear();
    starts.clear();
    request_ds.clear();
    if (watch) {
      stop_at_block(0xFFFFFFFF, 1);  // arms the site hook: the native entries below are seen
      on_block = [this](uint32_t site) {
        if (site == 0x04E600 || site == 0x04E60C || site == 0x04E6AC) starts.push_back({site, cpu->a, cpu->y});
        if (site == 0x06D656) request_ds.push_back(cpu->d);  // the commentary request, native
        // The turn step $83:F2AC is native: a case's answer is set where
        // the restart start goes on after it.
        if (site == 0x04A98C && turn_answer) turn_answer(cpu);
      };
    }
    return call_near(fn);
  }
  // A and Y at an animation entry (24-bit), whether its native body ran or
  // the interpreter was handed the entry or called it; nullptr: not started.
  struct AnimStart {
    uint32_t site;
    uint16_t a, y;
  };
  const AnimStart *anim_start(uint32_t target) {
    for (auto it = starts.rbegin(); it != starts.rend(); ++it)
      if (it->site == (target & 0x7FFFFF)) return &*it;
    const BridgeEvent *e = event_to(target);
    if (!e) return nullptr;
    bridged = {target & 0x7FFFFF, e->a, e->y};
    return &bridged;
  }
  std::function<void(CpuState *)> turn_answer;  // the turn step's carry and A, at its return point
  std::vector<AnimStart> starts;
  std::vector<uint16_t> request_ds;  // D at each native run of the commentary request $86:D656
  AnimStart bridged{};
  uint16_t page(uint8_t off) const { return get16(wram, (size_t)(behaviour_world::kPage + off)); }
  uint16_t word(uint16_t at) const { return get16(wram, at); }
  void set_page(uint8_t off, uint16_t v) { put16(wram, (size_t)(behaviour_world::kPage + off), v); }
  // Every turn code of DB:$96B2 = `code`.
  void turn_codes(uint16_t code) {
    std::vector<uint8_t> b;
    for (int k = 0; k < 8; k++) append16(b, code);
    rom_put(0x8196B2, b);
  }
  // Every 64-step direction's facing (DB:$963A) = `f`.
  void facings(uint8_t f) { rom_put(0x81963A, std::vector<uint8_t>(0x42, f)); }
  // Every angle class (DB:$96C2) = `c`.
  void angle_classes(uint8_t c) { rom_put(0x8196C2, std::vector<uint8_t>(0x40, c)); }
  // The facing remap of DB:$96AA made the identity.
  void no_remap() { rom_put(0x8196AA, {0, 1, 2, 3, 4, 5, 6, 7, 0}); }
  // The last bridge event to `target` (24-bit), or nullptr.
  const BridgeEvent *event_to(uint32_t target) const {
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it)
      if ((it->target & 0x7FFFFF) == (target & 0x7FFFFF)) return &*it;
    return nullptr;
  }
};
