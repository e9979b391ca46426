// The page slideshow step of the cup winners' scene: pages up to 20, each
// 10 frames, through the slideshow tail that the earlier page step shares.
#include "recomp/scene_sequencer/scene_steps.h"

using namespace scene_sequencer_wram;

namespace {

// $83:E80E body: last page 20, 10 frames a page, then JMP $E4A9.
uint32_t slideshow(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E80E, 3 + 3 + 3);
  rk_lda(cpu, 0x0014);
  rk_ldx(cpu, 0x000A);
  SLIDESHOW_TAIL_FROM_E4A9();
}

}  // namespace

// $83:E80E: shows pages 20 frames apart up to page 20, then advances the scene.
RECOMP_ROUTINE(bank_03_E80E_M0X0) { return slideshow(cpu, __func__); }
