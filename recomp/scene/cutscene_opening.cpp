// The cut-scene mode: its submode dispatcher, which the mode handler calls
// every frame, and the five opening screens, one frame each: set-up and
// scene kind, the kind's resources, layout 8 with the scene loader, the
// palette script and the streamer's position. Each ends in the advance tail.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/cutscene.h"

namespace {

// $0B:8DED body: the screen of submode $0072 from the cartridge's table
// $8B:8DFD, through the direct-page word $00 (X kept). With 8-bit registers
// one table byte is stored and the jump's high byte is whatever $0001 holds.
uint32_t cutscene_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8DED, cpu->flag_m ? 4 + 3 + 2 + 2 + 5 + 4 + 3 + 5 : 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kCutsceneScreenTable, kScratchVector);
  static const RkTarget kScreens[] = {kCallee_8B8E15, kCallee_8B8E62, kCallee_8B8E7D, kCallee_8B8E96,
                                      kCallee_8B8EC2, kCallee_8B8ED6, kCallee_8B8EF8, kCallee_8B8F22,
                                      kCallee_8B8F6C, kCallee_8B8F99, kCallee_8B8FB6, kCallee_8B8FD5};
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kScratchVector));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0B8DFA, kScreens, 12);
}

// $0B:8E15 body. With 8-bit A the LDA #$0000 reads short and the
// interpreter goes on at $0B:8E1B.
uint32_t opening_setup(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8E15, 8);
  RK_JSL_RET_WIDTHS(0x8E15, kCallee_83B8E1, m, x, 3 + 5 + 3 + 5 + 8);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8E1B);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalSceneArgA));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalSceneArgB));
  RK_JSL_RET_WIDTHS(0x8E25, kCallee_809F23, m, x, 5 + 3 + 5 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  rk_cmp_x(cpu, cpu->y, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8E37, 2);
    rk_inc_a(cpu);
  }
  RK_BLOCK(0x0B8E38, 5 + 5 + 3 + 3 + 2);
  rk_ora_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneKind));
  rk_and_imm(cpu, 0x0007);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B8E4D, 3 + 5 + 3 + 5 + 5 + 5 + 3);
  } else {
    RK_BLOCK(0x0B8E46, 3 + 8);
    rk_lda(cpu, 0x0009);
    RK_JSL_RET_WIDTHS(0x8E49, kCallee_80BF76, m, x, 3 + 5 + 3 + 5 + 5 + 5 + 3);
  }
  rk_lda(cpu, kCameraX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_lda(cpu, kCameraY);
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBgScrollBlock + 0x10)));  // $13B0: background 1's y
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2V));
  CUTSCENE_ADVANCE_RTL();  // JMP $8F68
}

// $0B:8E62 body. With 8-bit A the AND #$0007 reads short and the
// interpreter goes on at $0B:8E67.
uint32_t kind_resources(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8E62, 5 + 3 + 2 + 2 + 5 + 4 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneKind));
  rk_and_imm(cpu, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8E67);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneResourcesA));
  rk_phy(cpu);
  RK_JSL_RET_WIDTHS(0x8E6E, kCallee_80B527, m, x, 5 + 5 + 8);
  rk_ply(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneResourcesB));
  RK_JSL_RET_WIDTHS(0x8E76, kCallee_80B527, m, x, 3);
  CUTSCENE_ADVANCE_RTL();  // JMP $8F68
}

// $0B:8E7D body. With 8-bit A the AND #$0001 reads short and the
// interpreter goes on at $0B:8E82.
uint32_t bit_resources(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8E7D, 5 + 3 + 2 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneKind));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8E82);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSceneResourcesC));
  RK_JSL_RET_WIDTHS(0x8E88, kCallee_80B527, m, x, 3 + 8);
  rk_ldx(cpu, 0x8911);
  RK_JSL_RET_WIDTHS(0x8E8F, kCallee_80B527, m, x, 3);
  CUTSCENE_ADVANCE_RTL();  // JMP $8F68
}

// $0B:8E96 body. With 8-bit registers LDY takes the immediate $3F, the
// next bytes read as STA ($22,X) and LSR $808A,X, the layout is saved and
// the interpreter goes on at the high byte of LDA #$0008 ($0B:8EA5).
uint32_t scene_layout(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8E96, cpu->flag_x ? 2 + 7 + 7 + 4 + 4 + 2 : 3 + 8);
  rk_ldy(cpu, 0x813F);
  if (cpu->flag_x) {
    rk_sta_at(cpu, rk_ea_dpxind(cpu, 0x22));
    rk_lsr_at(cpu, rk_ea_absx(cpu, 0x808A));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
    rk_sta_at(cpu, rk_ea_abs(cpu, kCutsceneLayoutSave));
    rk_lda(cpu, kCutsceneLayout);
    RK_HAND_OVER(0x8B8EA5);
  }
  RK_JSL_RET_WIDTHS(0x8E99, kCallee_808A5E, m, x, 5 + 5 + 3 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCutsceneLayoutSave));
  rk_lda(cpu, kCutsceneLayout);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  RK_JSL_RET_WIDTHS(0x8EA9, kCallee_8B8000, m, x, 3 + 8);
  rk_ldx(cpu, 0xA085);
  RK_JSL_RET_WIDTHS(0x8EB0, kCallee_80B527, m, x, 3 + 8);
  rk_ldx(cpu, 0xA0E3);
  RK_JSL_RET_WIDTHS(0x8EB7, kCallee_80B527, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8EBB, kCallee_83C298, m, x, 3);
  CUTSCENE_ADVANCE_RTL();  // JMP $8F68
}

// $0B:8EC2 body. With 8-bit registers LDY takes the immediate $28, the
// next bytes read as BIT #$22, ORA $80A3,X and LDX #$80, and the
// interpreter goes on at $0B:8ECB.
uint32_t scene_position(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8EC2, cpu->flag_x ? 2 + 2 + 5 + 2 : 3 + 8);
  rk_ldy(cpu, 0x8928);
  if (cpu->flag_x) {
    rk_bit_imm(cpu, 0x22);
    rk_ora_at(cpu, rk_ea_absx(cpu, 0x80A3));
    rk_ldx(cpu, 0x80);
    RK_HAND_OVER(0x8B8ECB);
  }
  RK_JSL_RET_WIDTHS(0x8EC5, kCallee_80A31D, m, x, 3 + 3 + 8);
  rk_ldx(cpu, kCameraX);
  rk_ldy(cpu, kCameraY);
  RK_JSL_RET_WIDTHS(0x8ECF, kCallee_8B8BA0, m, x, 3);
  CUTSCENE_ADVANCE_RTL();  // JMP $8F68
}

}  // namespace

// The cut-scene mode's submode dispatcher: runs the screen of submode $0072.
// $8B:8DED.
RECOMP_ROUTINE(CODE_8B8DED_M0X0) { return cutscene_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8DED_M1X1) { return cutscene_dispatch(cpu, __func__); }
// Opening set-up: flow scripts cleared, screen cleared and dark, scene kind,
// music 9 for the kinds 2-7, camera at ($80, $220).
// $8B:8E15.
RECOMP_ROUTINE(bank_0B_8E15_M0X0) { return opening_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8E15_M1X1) { return opening_setup(cpu, __func__); }
// Two resources by the scene kind.
// $8B:8E62.
RECOMP_ROUTINE(bank_0B_8E62_M0X0) { return kind_resources(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8E62_M1X1) { return kind_resources(cpu, __func__); }
// The resource by bit 0 of the scene kind, then the fixed one.
// $8B:8E7D.
RECOMP_ROUTINE(bank_0B_8E7D_M0X0) { return bit_resources(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8E7D_M1X1) { return bit_resources(cpu, __func__); }
// Video mode, layout 8 through the scene loader entry, three resources.
// $8B:8E96.
RECOMP_ROUTINE(bank_0B_8E96_M0X0) { return scene_layout(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8E96_M1X1) { return scene_layout(cpu, __func__); }
// The scene's palette script and the streamer at the camera's start.
// $8B:8EC2.
RECOMP_ROUTINE(bank_0B_8EC2_M0X0) { return scene_position(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8EC2_M1X1) { return scene_position(cpu, __func__); }
