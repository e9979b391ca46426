// The canary-WRAM fixture for the cut-scene mode's screens: the cut-scene
// cartridge data, a sound CPU that echoes the game's port writes, the
// resource loader's two contexts busy (each load joins the deferred queue,
// so the references loaded can be read there) and the words every screen
// reads set to plain values.
#pragma once
#include <vector>

#include "recomp/modes/modes_wram.h"
#include "recomp/palette/palette_wram.h"
#include "recomp/scene/cutscene.h"
#include "recomp/sound/sound_wram.h"
#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/support/game_fixture.h"

class CutsceneFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    cutscene_cart::put_all([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                           [](uint32_t) { return false; });
    // The sound CPU echoes every port.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr < 0x2140 || addr > 0x2143) return false;
      *v = last_write(addr, 0);
      return true;
    };
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
    set16(kSoundLoadedMusic, 9);
    set8(kSoundReadIndex, 0x10);
    set8(kSoundWriteIndex, 0x10);
    set16(0x0100, 1);  // both loader contexts busy
    set16(0x1F00, 1);
    set16(0x0130, 0);
    for (uint16_t slot = kPaletteTaskSlots; slot < kPaletteTaskSlots + 0x40; slot += 2) set16(slot, 0);
    set16(kPauseWord, 0);
    set16(0x0040, 0);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(kCommentaryQueueHead, 0);
    set16(kBaseLayout, 3);
    set16(kSceneKind, 1);
    for (uint16_t a : {0x19A8, 0x19AA, 0x19AC, 0x19AE}) set16(a, 0);
    set16(0x10000 + kWsFillRows, 42);
    // The alternating block's delay far from running out: the per-frame
    // tail's step only counts it down.
    set16(0x19CC, 0x0040);
    // The flow's video-memory steps and the commentary director run
    // natively: their entries count as calls ('n').
    on_block = [this](uint32_t site) {
      for (uint32_t entry : {0x03B9C9u, 0x03B9E7u, 0x03B9F8u, 0x03BA01u, 0x06D4B9u}) {
        if (site != entry) continue;
        BridgeEvent call{};
        call.kind = 'n';
        call.target = site;
        bridges.push_back(call);
      }
    };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
    snapshot();
  }
  // A screen (or the dispatcher) called as the mode handler calls it: JSL
  // into bank $8B with 16-bit registers.
  uint32_t run(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  // The resource references loaded since the queue was last emptied.
  std::vector<uint16_t> loaded() const {
    std::vector<uint16_t> v;
    for (uint16_t k = 2; k <= w16(0x0130); k += 2) v.push_back(w16((uint32_t)(0x0130 + k)));
    return v;
  }
  void clear_loaded() { set16(0x0130, 0); }
  // The sound commands waiting in the ring.
  std::vector<uint8_t> queued() const {
    std::vector<uint8_t> v;
    for (uint8_t i = w8(kSoundReadIndex); i != w8(kSoundWriteIndex); i++) v.push_back(w8(kSoundRing + i));
    return v;
  }
  // The targets of the interpreted calls ('c') or hand-overs ('e').
  std::vector<uint32_t> targets(char kind) const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &e : bridges)
      if (e.kind == kind) v.push_back(e.target & 0x7FFFFF);
    return v;
  }
  bool called(uint32_t target) const {
    for (char kind : {'c', 'n'})
      for (uint32_t t : targets(kind))
        if (t == (target & 0x7FFFFF)) return true;
    return false;
  }
};
