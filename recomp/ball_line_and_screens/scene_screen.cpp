// The scene screen: a five-state machine on the submode, one state per
// frame. It darkens the screen and loads entry 0 of the per-entry tables,
// loads the background scene (layout 10) around $0200,$0200 and streams it
// in over several frames, fades up, uploads the entry's graphics block and
// starts nine flow scripts, then only runs those scripts. The state
// routines are reached by a tail jump and return to the dispatcher's caller.
#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"                       // kShadowRegisters, the scroll words
#include "recomp/modes/modes_wram.h"                         // kSubmode
#include "recomp/scene/scene_wram.h"                         // kBg1V
#include "recomp/script/script_wram.h"                       // kBaseLayout
#include "recomp/team_presentation/team_presentation_wram.h"  // $19A2
#include "runtime/core/kit.h"

using namespace pause_scene;

namespace {

// The mode work word $19A2: here the entry that indexes the per-entry tables.

// LDA $19A2; ASL A; TAY: 2 x entry into Y for a table look-up.
void entry_index_y(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_asl_a(cpu);
  rk_tay(cpu);
}

// $A4:A8B5 body: the state routine of the submode, through the table in
// bank $A4 (read at every dispatch); X is kept around the read.
uint32_t scene_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A8B5, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kSceneStates, kDpSceneWork);
  static const RkTarget kStates[] = {kCallee_A4A8CF, kCallee_A4A8FC, kCallee_A4A946, kCallee_A4A963,
                                     kCallee_A4A96F};
  const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);  // JMP ($0000) reads bank 0
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24A8C2, kStates, 5);
}

// $A4:A8CF body, or from $A4:A8DC: the screen-clear sequence, brightness 0,
// the next state, entry 0; the flow scripts cleared, the entry's two lists
// loaded and its palette script started (the carry not tested). The bytes
// hold no immediate: they run at the widths the calls leave.
uint32_t scene_setup(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == 0x24A8CF ? 8 : 5 + 5 + 8);
  if (entry == 0x24A8CF) {
    RK_JSL_RET(0xA8CF, kCallee_809F13, 5 + 6 + 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    rk_stz_at(cpu, rk_ea_abs(cpu, kBaseLayout));
    RK_BLOCK(0x24A8DC, 5 + 5 + 8);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  RK_JSL_RET(0xA8E2, kCallee_83B8E1, 8);
  RK_JSL_RET(0xA8E6, kCallee_83B0D8, 8);
  RK_JSL_RET(0xA8EA, kCallee_8B8FFF, 5 + 2 + 2 + 5 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kScenePalette));
  rk_tay(cpu);
  RK_JSL_RET(0xA8F7, kCallee_80A31D, 6);
  RK_RTL(0xA8FB);
}

// $A4:A8FC body, or from $A4:A8FF: the next state, the scene's load list and
// the entry's, the scene loader for layout 10, the palette script $89D8,
// the streamer and the scroll words at $0200, the base layout back to the
// entry. With 8-bit index registers the bytes from $A4:A8FF read as LDX
// #$0F, LDX #$22, AND [$B5] and a BRA back to the RTS at $A4:A8B4.
uint32_t scene_load(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == 0x24A8FC ? 6 : 3);
  if (entry == 0x24A8FC) {
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_BLOCK(0x24A8FF, 3);
  }
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x0F);
    rk_ldx(cpu, 0x22);
    rk_and_at(cpu, rk_ea_dpindl(cpu, kDpLoadStray));
    rk_branch_taken(cpu);
    RK_BLOCK(0x24A8B4, 6);
    RK_RTS(0xA8B4);
  }
  rk_ldx(cpu, kSceneLoadList);
  RK_JSL_RET(0xA902, kCallee_80B527, 5 + 2 + 2 + 5 + 8);
  entry_index_y(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneList1));
  RK_JSL_RET(0xA90E, kCallee_80B527, 3 + 5 + 8);
  rk_lda(cpu, kSceneLayout);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  RK_JSL_RET(0xA918, kCallee_8B8000, 3 + 8);
  rk_ldy(cpu, kScenePaletteScript);
  RK_JSL_RET(0xA91F, kCallee_80A31D, 3 + 3 + 8);
  rk_ldx(cpu, kSceneScroll);
  rk_ldy(cpu, kSceneScroll);
  RK_JSL_RET(0xA929, kCallee_8B8BA0, 3 + 5 + 5 + 3 + 5 + 5 + 5 + 5 + 6);
  rk_lda(cpu, kSceneScroll);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_lda(cpu, kSceneScroll);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  RK_RTL(0xA945);
}

// $A4:A946 body, or from $A4:A94F: six fill steps; while the fill goes on
// the state stays (the RTL at $A4:A8FB); once it is complete the next
// state, the entry's list and the list $82:8B57. With 8-bit index
// registers LDX #$8B57 reads as LDX #$57 and PHB, and the RTL returns
// through the pushed byte.
uint32_t scene_fill(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == 0x24A946 ? 8 : 5 + 2 + 2 + 5 + 8);
  if (entry == 0x24A946) {
    RK_JSL_RET(0xA946, kCallee_8B8BCD, 2);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24A8FB, 6);
      RK_RTL(0xA8FB);
    }
    RK_BLOCK(0x24A94C, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_BLOCK(0x24A94F, 5 + 2 + 2 + 5 + 8);
  }
  entry_index_y(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneList2));
  RK_JSL_RET(0xA957, kCallee_80B527, 3 + 8);
  if (cpu->flag_x) {
    rk_ldx(cpu, (uint8_t)kSceneFillList);
    rk_phb(cpu);
  } else {
    rk_ldx(cpu, kSceneFillList);
  }
  RK_JSL_RET(0xA95E, kCallee_80B527, 6);
  RK_RTL(0xA962);
}

// $A4:A963 body: the brightness fade-up, the graphics block and the nine
// flow scripts, the next state.
uint32_t scene_fade(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A963, 8);
  RK_JSL_RET(0xA963, kCallee_80A2A3, 8);
  RK_JSL_RET(0xA967, kCallee_83B8F3, 6 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA96E);
}

// $A4:A96F body: one step of every flow script; the state stays.
uint32_t scene_run(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A96F, 8);
  RK_JSL_RET(0xA96F, kCallee_83BE6D, 6);
  RK_RTL(0xA973);
}

// $A4:A974 body: the entry's graphics block (address, bank byte, byte count)
// queued for VRAM $3900, unless its bank byte or its address is 0. With an
// 8-bit accumulator AND #$00FF reads short.
uint32_t entry_upload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A974, 5 + 4 + 2 + 4 + 2 + 4 + 2 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSceneWork));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSceneEntry2));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSceneWork));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSceneGfxBank));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0xA4A985);
  }
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x24A988, 4 + 6 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSceneWork));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSceneGfxAddr));
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x24A98F, 4 + 4 + 6 + 5 + 3 + 8);
  rk_pha(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpSceneEntry2));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneGfxBytes));
  rk_pla(cpu);
  rk_ldy(cpu, kSceneGfxVram);
  RK_JSL_RET(0xA999, kCallee_808E37, 6);
  RK_RTL(0xA99D);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A99D, 6);
  RK_RTL(0xA99D);
}

}  // namespace

// The scene screen's state dispatcher, once per frame from its mode handler.
// $A4:A8B5.
RECOMP_ROUTINE(CODE_A4A8B5_M0X0) { return scene_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A8B5_M1X1) { return scene_dispatch(cpu, __func__); }

// State 0: the dark set-up of entry 0.
// $A4:A8CF.
RECOMP_ROUTINE(bank_24_A8CF_M0X0) { return scene_setup(cpu, __func__, 0x24A8CF); }
RECOMP_ROUTINE(bank_24_A8CF_M1X1) { return scene_setup(cpu, __func__, 0x24A8CF); }
// $A4:A8DC: the screen-clear sequence, brightness 0, the next state, entry 0
// (8-bit registers).
RECOMP_ROUTINE(CODE_A4A8DC_M1X1) { return scene_setup(cpu, __func__, 0x24A8DC); }

// State 1: the scene load.
// $A4:A8FC.
RECOMP_ROUTINE(bank_24_A8FC_M0X0) { return scene_load(cpu, __func__, 0x24A8FC); }
RECOMP_ROUTINE(bank_24_A8FC_M1X1) { return scene_load(cpu, __func__, 0x24A8FC); }
// $A4:A8FF: the scene screen's load step entered past its first instruction
// (8-bit registers).
RECOMP_ROUTINE(CODE_A4A8FF_M1X1) { return scene_load(cpu, __func__, 0x24A8FF); }

// State 2: the background fill.
// $A4:A946.
RECOMP_ROUTINE(bank_24_A946_M0X0) { return scene_fill(cpu, __func__, 0x24A946); }
RECOMP_ROUTINE(bank_24_A946_M1X1) { return scene_fill(cpu, __func__, 0x24A946); }
// $A4:A94F: six fill steps (8-bit registers).
RECOMP_ROUTINE(CODE_A4A94F_M1X1) { return scene_fill(cpu, __func__, 0x24A94F); }

// State 3: fade-in and flow scripts.
// $A4:A963.
RECOMP_ROUTINE(bank_24_A963_M0X0) { return scene_fade(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A963_M1X1) { return scene_fade(cpu, __func__); }

// State 4: the flow scripts run.
// $A4:A96F.
RECOMP_ROUTINE(bank_24_A96F_M0X0) { return scene_run(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A96F_M1X1) { return scene_run(cpu, __func__); }

// The entry's graphics block, from the flow-script set-up.
// $A4:A974.
RECOMP_ROUTINE(CODE_A4A974_M0X0) { return entry_upload(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A974_M1X1) { return entry_upload(cpu, __func__); }
