// The first four states of the pre-match flow, one frame each: the match
// start (clock, scores, music and match events reset), the scene start on
// the stadium's base layout, the stadium's resources and the scene's video
// set-up; and the two routines that other screens call too: the sound reset
// with music 6, and the resource of the prepared stadium layout.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow/flow_states.h"

using namespace flow_states;

namespace {

// $83:B02C body: state 0. The instruction stream holds no immediate before
// the REP #$20 that makes the accumulator 16-bit for LDA #$0500.
uint32_t match_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B02C, 8);
  RK_JSL_RET(0xB02C, kCallee_80B3DE, 8);
  RK_JSL_RET(0xB030, kCallee_80876E, 8);
  RK_JSL_RET(0xB034, kCallee_83B8E1, 8);
  RK_JSL_RET(0xB038, kCallee_83C3C3, 8);
  RK_JSL_RET(0xB03C, kCallee_83B076, 8);
  RK_JSL_RET(0xB040, kCallee_8082E0, 3 + 2 + 4 + 3 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kBg34CharBases);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRegBg34nba));
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0xB04D, kCallee_8082F2, 5 * 5 + 3 + 5 + 5 + 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPaletteStepFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowTally));
  rk_stz_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPresentWords));
  rk_lda(cpu, kClockStart);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGameClock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  RK_JSL_RET(0xB06F, kCallee_86D407, 3);
  FLOW_ADVANCE_TAIL();
}

// $83:B076 body: sound reset and music 6, two match-event tables cleared,
// and the long jump into the third clear, whose RTL returns to our caller.
uint32_t sound_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B076, 8);
  RK_JSL_RET(0xB076, kCallee_80B00F, 8);
  RK_JSL_RET(0xB07A, kCallee_86DD25, 4);
  RK_JML_CALLEE(0x86, kCallee_86DCF1, 0x86DCF1);
}

// $83:B082 body: state 1 (its entry is a stadium hook site).
uint32_t scene_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B082, 8);
  RK_JSL_RET(0xB082, kCallee_8087A1, 8);
  RK_JSL_RET(0xB086, kCallee_808805, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  RK_JSL_RET(0xB08D, kCallee_8B8CDE, 5 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  RK_JSL_RET(0xB097, kCallee_8B8000, 3);
  FLOW_ADVANCE_TAIL();
}

// $83:B09E body: state 2. The bytes after the layout's resource hold
// 16-bit immediates: at other widths the interpreter goes on there.
uint32_t stadium_resources(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B09E, 8);
  RK_JSL_RET(0xB09E, kCallee_809F23, 8);
  RK_JSL_RET_WIDTHS(0xB0A2, kCallee_83B0D8, 0, 0, 3 + 5 + 2);
  rk_ldx(cpu, kResourceExtraA);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  bool load;
  if (cpu->flag_z) {
    RK_BLOCK(0x03B0AE, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
    rk_cmp_m(cpu, cpu->a, 0x0001);
    load = cpu->flag_z;
    if (load) {
      RK_BLOCK(0x03B0B6, 3 + 3);
      rk_ldx(cpu, kResourceExtraB);
    }
    rk_branch_taken(cpu);  // BNE $B0CC or BRA $B0C8
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B0BB, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0002);
    load = cpu->flag_z;
    if (load) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03B0C0, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
      rk_cmp_m(cpu, cpu->a, 0x0001);
      load = !cpu->flag_z;
      if (!load) rk_branch_taken(cpu);
    }
  }
  if (load) {
    RK_BLOCK(0x03B0C8, 8);
    RK_JSL(0xB0C8, kCallee_80B527);
  }
  RK_BLOCK(0x03B0CC, 5 + 3 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCupWord));
  FLOW_ADVANCE_TAIL();
}

// $83:B0D8 body: the resource word of the layout in $19A2 into X, then the
// long jump into the resource loader, whose RTL returns to our caller.
uint32_t layout_resource(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B0D8, 5 + 2 + 2 + 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kLayoutResources));
  RK_JML_CALLEE(0x80, kCallee_80B527, 0x80B527);
}

// $83:B0E4 body: state 3. With an 8-bit accumulator LDA #$80 reads short
// and the interpreter goes on at $83:B0E6.
uint32_t scene_video(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B0E4, 3 + 5 + 5 + 3 + 8);
  rk_lda(cpu, kBg1ScrollX);
  if (cpu->flag_m) RK_HAND_OVER(0x83B0E6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_ldy(cpu, kVideoModeRecord);
  RK_JSL_RET(0xB0F0, kCallee_808A5E, 3 + 8);
  rk_ldx(cpu, kResourceScene1);
  RK_JSL_RET(0xB0F7, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, kResourceScene2);
  RK_JSL_RET(0xB0FE, kCallee_80B527, 5 + 2 + 2 + 2 + 5 + 2 + 2 + 5 + 8);
  twice_setting_index(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSettingResources3));
  RK_JSL_RET(0xB110, kCallee_80B527, 8);
  RK_JSL_RET(0xB114, kCallee_A491CB, 3);
  rk_branch_taken(cpu);  // BRA $B15B
  FLOW_ADVANCE_TAIL();
}

}  // namespace

// $83:B02C: state 0, the match start.
RECOMP_ROUTINE(bank_03_B02C_M0X0) { return match_start(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B02C_M1X1) { return match_start(cpu, __func__); }
// $83:B076: sound reset, music 6 and three match-event tables cleared.
RECOMP_ROUTINE(CODE_83B076_M0X0) { return sound_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B076_M0X1) { return sound_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B076_M1X1) { return sound_reset(cpu, __func__); }
// $83:B082: state 1, the scene start on the stadium's layout.
RECOMP_ROUTINE(bank_03_B082_M0X0) { return scene_start(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B082_M1X1) { return scene_start(cpu, __func__); }
// $83:B09E: state 2, the stadium's resources.
RECOMP_ROUTINE(bank_03_B09E_M0X0) { return stadium_resources(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B09E_M1X1) { return stadium_resources(cpu, __func__); }
// $83:B0D8: loads the resource of the prepared stadium layout.
RECOMP_ROUTINE(CODE_83B0D8_M0X0) { return layout_resource(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B0D8_M1X1) { return layout_resource(cpu, __func__); }
// $83:B0E4: state 3, the scene's video set-up.
RECOMP_ROUTINE(bank_03_B0E4_M0X0) { return scene_video(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B0E4_M1X1) { return scene_video(cpu, __func__); }
