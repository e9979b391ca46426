// States 4 to 7 of the pre-match flow: the stadium scene. State 4 places the
// scene streamer at the stadium's start, loads the resources of the settings
// and sets the BG2 scroll; states 5 and 6 each run the streamer's fills for
// seven frames (state 5 then switches to the scene layout 8, state 6 sets up
// the scene's objects); state 7 queues the sound cues and copies the colours
// of the setting index.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow/flow_states.h"

using namespace flow_states;

namespace {

// LDA word; CLC; ADC #$0220; STA word: one object further down.
void move_down(CpuState *cpu, uint16_t word) {
  rk_lda_at(cpu, rk_ea_abs(cpu, word));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneObjectShift));
  rk_sta_at(cpu, rk_ea_abs(cpu, word));
}

// $83:B11A body: state 4. With an 8-bit accumulator SBC #$08 reads short
// and the interpreter goes on at $83:B145.
uint32_t stadium_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B11A, 8);
  RK_JSL_RET(0xB11A, kCallee_8B8C90, 5 + 2 + 2 + 2 + 5 + 2 + 2 + 5 + 8);
  twice_setting_index(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSettingResources4));
  RK_JSL_RET(0xB12C, kCallee_80B527, 5 + 2 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSettingExtraRes));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B13A, 8);
    RK_JSL(0xB13A, kCallee_80B527);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B13E, 2 + 6 + 3 + 5 + 2 + 6 + 3 + 5 + 5 + 8);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kBg2XOffset));
  if (cpu->flag_m) RK_HAND_OVER(0x83B145);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kBg2YOffset));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowBg2ScrollBase));
  RK_JSL(0xB157, kCallee_8B8CEC);
  FLOW_ADVANCE_TAIL();  // the return point $B15B is the common exit
}

// $83:B15E body: state 5. Its block $83:B165 is a stadium hook site (before
// base_layout becomes 8). With an 8-bit accumulator LDA #$08 reads short and
// the interpreter goes on at $83:B167.
uint32_t scene_fill(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B15E, 8);
  RK_JSL_RET(0xB15E, kCallee_8B8C0D, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x03B164, 6);
    RK_RTL(0xB164);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03B165, 3 + 4 + 8);
  rk_lda(cpu, kSceneLayout);
  if (cpu->flag_m) RK_HAND_OVER(0x83B167);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kBaseLayout));
  RK_JSL_RET(0xB16A, kCallee_8B8000, 8);
  RK_JSL_RET(0xB16E, kCallee_83C298, 3 + 3 + 8);
  rk_ldx(cpu, kSceneStartX);
  rk_ldy(cpu, kSceneStartY);
  RK_JSL_RET(0xB178, kCallee_8B8BA0, 3);
  FLOW_ADVANCE_TAIL();
}

// $83:B17F body: state 6. With an 8-bit accumulator ADC #$20 reads short
// and the interpreter goes on at $83:B194.
uint32_t scene_objects(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B17F, 8);
  RK_JSL_RET(0xB17F, kCallee_8B8BED, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x03B185, 6);
    RK_RTL(0xB185);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03B186, 8);
  RK_JSL_RET(0xB186, kCallee_98FA90, 8);
  RK_JSL_RET(0xB18A, kCallee_83C223, 3 * (5 + 2 + 3 + 5) + 5 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowSceneObjectY));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneObjectShift));
  if (cpu->flag_m) RK_HAND_OVER(0x83B194);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowSceneObjectY));
  move_down(cpu, kFlowTeam1FirstY);
  move_down(cpu, kFlowTeam2FirstY);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_JSL_RET(0xB1B1, kCallee_8B8CC5, 3);
  FLOW_ADVANCE_TAIL();
}

// $83:B1B8 body: state 7. Read with 8-bit registers, the bytes of the first
// colour copy and the palette script's start are other instructions (no
// script starts), and LDA #$08 reads short: the interpreter goes on at
// $83:B1E3. Mixed widths after the colour buffer copy decode otherwise
// again: the interpreter goes on at $83:B1C0.
uint32_t scene_colours(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B1B8, 8);
  RK_JSL_RET(0xB1B8, kCallee_86D222, 8);
  RK_JSL(0xB1BC, kCallee_80A2EA);
  if (cpu->flag_m != cpu->flag_x) RK_HAND_OVER(0x83B1C0);
  if (cpu->flag_m) {
    RK_BLOCK(0x03B1C0, 2 + 3 + 5 + 8);
    rk_ldy(cpu, 0x14);                              // LDY #$14
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0xA9));            // LDY $A9
    rk_ora_at(cpu, rk_ea_dpind(cpu, 0x00));         // ORA ($00)
    RK_JSL_RET(0xB1C6, kCallee_A4922A, 2 + 2 + 5 + 4 + 2 + 2 + 2 + 4 + 2 + 2 + 5 + 2 + 2);
    rk_ldy(cpu, 0x28);                              // LDY #$28
    rk_bit_imm(cpu, 0x22);                          // BIT #$22
    rk_ora_at(cpu, rk_ea_absx(cpu, 0x80A3));        // ORA $80A3,X
    twice_setting_index(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kColourTable08));
    rk_tay(cpu);
    rk_lda(cpu, kCopy08);
    RK_HAND_OVER(0x83B1E3);
  }
  RK_BLOCK(0x03B1C0, 3 + 3 + 8);
  rk_ldy(cpu, kBlockA414);
  rk_lda(cpu, kCopy12);
  RK_JSL_RET(0xB1C6, kCallee_A4922A, 3 + 8);
  rk_ldy(cpu, kPaletteScript);
  RK_JSL_RET(0xB1CD, kCallee_80A31D, 5 + 2 + 2 + 2 + 5 + 2 + 2 + 6 + 2 + 3 + 8);
  twice_setting_index(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourTable08));
  rk_tay(cpu);
  rk_lda(cpu, kCopy08);
  RK_JSL_RET(0xB1E4, kCallee_A4922A, 6 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourTable0A));
  rk_tay(cpu);
  rk_lda(cpu, kCopy0A);
  RK_JSL_RET(0xB1F0, kCallee_A4922A, 3 + 2);
  rk_cmp_x(cpu, cpu->x, kIndexFour);
  bool copy0c = cpu->flag_z;
  if (copy0c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B1F9, 3 + 2);
    rk_cmp_x(cpu, cpu->x, kIndexSix);
    copy0c = cpu->flag_c;
    if (!copy0c) rk_branch_taken(cpu);
  }
  if (copy0c) {
    RK_BLOCK(0x03B1FE, 3 + 3 + 8);
    rk_ldy(cpu, kBlockA27E);
    rk_lda(cpu, kCopy0C);
    RK_JSL(0xB204, kCallee_A4922A);
  }
  RK_BLOCK(0x03B208, 6 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourTable14));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B20E, 2 + 3 + 8);
    rk_tay(cpu);
    rk_lda(cpu, kCopy14);
    RK_JSL(0xB212, kCallee_A4922A);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B216, 3 + 2);
  rk_cmp_x(cpu, cpu->x, kIndexNine);
  if (cpu->flag_z) {
    RK_BLOCK(0x03B21B, 3 + 3 + 8);
    rk_ldy(cpu, kBlockBE82);
    rk_lda(cpu, kCopy1E);
    RK_JSL(0xB221, kCallee_A4922A);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B225, 5 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_JSL_RET(0xB22A, kCallee_8B8DC8, 7 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));
  RK_RTL(0xB230);
}

}  // namespace

// $83:B11A: state 4, the stadium's streamer start, resources and BG2 scroll.
RECOMP_ROUTINE(bank_03_B11A_M0X0) { return stadium_start(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B11A_M1X1) { return stadium_start(cpu, __func__); }
// $83:B15E: state 5, the first fill, then the switch to the scene layout.
RECOMP_ROUTINE(bank_03_B15E_M0X0) { return scene_fill(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B15E_M1X1) { return scene_fill(cpu, __func__); }
// $83:B17F: state 6, the second fill, then the scene's objects.
RECOMP_ROUTINE(bank_03_B17F_M0X0) { return scene_objects(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B17F_M1X1) { return scene_objects(cpu, __func__); }
// $83:B1B8: state 7, the match sound cues and the colours of the settings.
RECOMP_ROUTINE(bank_03_B1B8_M0X0) { return scene_colours(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B1B8_M1X1) { return scene_colours(cpu, __func__); }
