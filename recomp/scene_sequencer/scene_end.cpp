// The two closing steps of the cup winners' scene: they wait for palette
// slot 0 to fall free and then store the scene's result in the sub-state
// word $0036, which the top-level state routine reads after the step.
#include "recomp/scene_sequencer/scene_steps.h"

namespace {

// $83:EAC1 body: result 1 once slot 0 is free.
uint32_t scene_end_1(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EAC1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteTaskSlots));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // the script in slot 0 still runs
    RK_BLOCK(0x03EACB, 6);
    RK_RTL(0x03EACB);
  }
  RK_BLOCK(0x03EAC6, 3 + 4 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopPhase));
  RK_RTL(0x03EACB);
}

// $83:EACC body: result 2 once slot 0 is free.
uint32_t scene_end_2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EACC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteTaskSlots));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03EAD6, 6);
    RK_RTL(0x03EAD6);
  }
  RK_BLOCK(0x03EAD1, 3 + 4 + 6);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopPhase));
  RK_RTL(0x03EAD6);
}

}  // namespace

// $83:EAC1: ends the scene with result 1 once palette slot 0 is free.
RECOMP_ROUTINE(bank_03_EAC1_M0X0) { return scene_end_1(cpu, __func__); }
// $83:EACC: ends the scene with result 2 once palette slot 0 is free.
RECOMP_ROUTINE(bank_03_EACC_M0X0) { return scene_end_2(cpu, __func__); }
