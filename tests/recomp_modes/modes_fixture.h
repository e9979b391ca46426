// The canary-WRAM fixture for the game-mode routines: the mode table, the
// sound ring's contents, an APU port that echoes what the game writes, and
// a frame of the dispatcher.
#pragma once
#include <vector>

#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/sound/sound_wram.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/game_fixture.h"

class ModesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Table entry n names $80:C000 + $10 n: no handler, so the jump hands
    // over to the interpreter there, where the tests see it.
    for (int n = 0; n < 30; n++) rom_word(0x80AF24 + 2 * n, (uint16_t)(0xC000 + 0x10 * n));
    // The special match steps' kind tables, with the kind of the special
    // frames: kind 1's handler only waits for a stoppage; no Select press,
    // which would end a special match.
    special_cart::put_kind_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0xD70E, 1);
    set16(kPadPressed, 0);
    // The sound CPU echoes port 0 (the sound reset waits for it).
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x2140) return false;
      *v = last_write(0x2140, 0);
      return true;
    };
    set8(kSoundReadIndex, 0x20);
    set8(kSoundWriteIndex, 0x20);
    set16(kSoundLoadedMusic, 6);
    // A game that runs: nothing blocks the pause toggle, nothing pressed.
    for (uint16_t a : {kMatchCueWord, kAttractCount, kBlankDelayCounter, kGoalSequenceWord, kPauseWord, kPadPressedAny,
                       (uint16_t)(kPadHeld + 2), kPlayHoldWord})
      set16(a, 0);
    set16(kShadowRegisters, 0x0F);
    set16(kGameMode, 3);
    set16(kSubmode, 2);
    set16(kModeTimer, 9);
    set16(kModeFrames, 0x20);
    snapshot();
  }
  // The commands waiting in the sound ring.
  std::vector<uint8_t> queued() const {
    std::vector<uint8_t> v;
    for (uint8_t i = w8(kSoundReadIndex); i != w8(kSoundWriteIndex); i++) v.push_back(w8(kSoundRing + i));
    return v;
  }
  // One frame of game modes through the entry $80:AF06 (or $80:AF02).
  uint32_t frame(bool demo = false) {
    native(0, 0);
    return call_long(demo ? CODE_80AF02_M0X0 : CODE_80AF06_M0X0);
  }
  // The calls the native scene step $0B:8051 and its tail $0B:80A1 make of
  // routines that are not native yet (the scroll and strip steps, and the
  // view-side update $A4:99F5 from $0B:80A5): not the handlers' own.
  static bool scene_step_inner(const BridgeEvent &e) {
    const uint32_t t = e.target & 0x7FFFFF;
    if (t == 0x2499F5) return e.site == 0x80A5;
    return t >= 0x0B82E3 && t <= 0x0B853F;
  }
  // The targets of the interpreted calls and hand-overs, in order.
  std::vector<uint32_t> targets(char kind) const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &e : bridges)
      if (e.kind == kind && !scene_step_inner(e)) v.push_back(e.target);
    return v;
  }
  static uint32_t handler_of(int mode) { return 0x80C000u + 0x10u * (uint32_t)mode; }
};
