// The scene's sprite objects: the per-frame update of one object (its move,
// its animation sequence, and at each new sequence entry the next of its
// nine graphics frames to VRAM with that frame's palette script), and the
// position adders.
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {

// $83:E2BA body. With 8-bit registers the same instructions run on bytes;
// the high bytes of LDA #$007F and CMP #$0009 read as BRK, which the
// interpreter passes over.
uint32_t object_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E2BA, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoShown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E30C, 6);
    RK_RTL(0x03E30C);
  }
  RK_BLOCK(0x03E2BE, 6);
  RK_JSR_RET(0xE2BE, kCallee_83E30D, 8);
  RK_JSL_RET(0xE2C1, kCallee_8A9816, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x03E2C7, 3 + 4 + 5 + 3 + 2);
    rk_lda(cpu, 0x007F);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSoGfxFrame));
    rk_cmp_m(cpu, cpu->a, kObjectFrameCount);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03E2D3, 4 + 2 + 4 + 2 + 2 + 2 + 5 + 4 + 5 + 4 + 4 + 5 + 5 + 4 + 8);
      rk_phx(cpu);
      rk_asl_a(cpu);
      rk_pha(cpu);
      rk_asl_a(cpu);
      rk_asl_a(cpu);
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSoVram1));
      rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork02));
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSoVram2));
      rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork04));
      rk_phy(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, kObjectFrames));
      rk_ldx_at(cpu, rk_ea_absy(cpu, kObjectFrames + 2));
      rk_ldy_at(cpu, rk_ea_dp(cpu, kDpWork02));
      RK_JSL_RET(0xE2EA, kCallee_808E37, 5 + 5 + 5 + 4 + 8);
      rk_ply(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, kObjectFrames + 4));
      rk_ldx_at(cpu, rk_ea_absy(cpu, kObjectFrames + 6));
      rk_ldy_at(cpu, rk_ea_dp(cpu, kDpWork04));
      RK_JSL_RET(0xE2F7, kCallee_808E37, 5 + 5 + 8);
      rk_plx(cpu);
      rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectFrameScripts));
      RK_JSL_RET(0xE2FF, kCallee_80A345, 5 + 8);
      rk_plx(cpu);
      rk_inc_at(cpu, rk_ea_dpx(cpu, kSoGfxFrame));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E306, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoSeq));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E30A, 5);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSoShown));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E30C, 6);
  RK_RTL(0x03E30C);
}

// $83:E30D body: x += x velocity, then the y add (at 8 bits byte adds, the
// high bytes of the words kept).
uint32_t position_add(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E30D, 2 + 4 + 4 + 4 + 4 + 4 + 4);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoXFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kSoVxFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoX));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kSoVx));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoX));
  RK_BLOCK(0x03E31A, 2 + 4 + 4 + 4 + 4 + 4 + 4 + 6);
  SCENE_Y_ADD();
}

}  // namespace

// One frame of the scene object at X.
// $83:E2BA.
RECOMP_ROUTINE(CODE_83E2BA_M0X0) { return object_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_83E2BA_M1X1) { return object_update(cpu, __func__); }

// The object at X moved by its velocity (32-bit x and y).
// $83:E30D.
RECOMP_ROUTINE(bank_03_E30D_M0X0) { return position_add(cpu, __func__); }
RECOMP_ROUTINE(bank_03_E30D_M1X1) { return position_add(cpu, __func__); }

// The object at X moved down or up by its y velocity (32-bit).
// $83:E31A with 16-bit registers.
RECOMP_ROUTINE(bank_03_E31A_M0X0) {
  RK_ENTER(0x03E31A, 2 + 4 + 4 + 4 + 4 + 4 + 4 + 6);
  SCENE_Y_ADD();
}
