// Per-player table steps of bank $85: the row-table pick of $85:FB37 and the
// first steps of five routines whose further code runs in the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/modes/modes_wram.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

constexpr uint16_t kRowTables = 0xDB82;  // row-table address per team +$E2, data bank

// $85:FB37: 4 - (line-up value AND 15) in +$42, the row table of the team's
// +$E2 plus the column ($0078 AND 3) in +$40, then the byte at row
// ($12DA + +$42 + the carry of the column sum) * 4 of that table.
// With 8-bit registers LDA #$0008 reads as LDA #$08 and the interpreter goes
// on at $85:FB39.
uint32_t table_pick(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05FB37, (cpu->flag_m ? 2 : 3) + 8);
  rk_lda(cpu, 0x0008);
  if (cpu->flag_m) RK_HAND_OVER(0x85FB39);
  RK_JSL_RET_WIDTHS(0xFB3A, kCallee_80E8AD, 0, 0, 3 + 2 + 3 + 3 + 2 + 4 + 4 + 5 + 2 + 2 + 5 + 4 + 5 + 3 + 2 + 4 + 5 + 4 + 2 + 2 + 2 + 6 + 3 + 6);
  rk_and_imm(cpu, 0x000F);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0004));
  rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRowPick));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowTables));
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0003);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseRow));
  rk_adc_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kScratch40));
  rk_and_imm(cpu, 0x00FF);
  RK_RTL(0x05FB6F);
}

}  // namespace

// $85:FB37: 4 - (line-up value AND 15) in +$42, the row table of the team's
// +$E2 plus the column ($0078 AND 3) in +$40, then the byte at row ($12DA +
// +$42 + the carry of the column sum) * 4 of that table.
RECOMP_ROUTINE(CODE_85FB37_M0X0) { return table_pick(cpu, __func__); }
RECOMP_ROUTINE(CODE_85FB37_M1X1) { return table_pick(cpu, __func__); }

// $85:FB70 with 8-bit registers: the player's word at $00FA + +$88 (its low
// byte) compared with zero; CMP #$0000 reads as CMP #$00 and the interpreter
// goes on at $85:FB77.
RECOMP_ROUTINE(CODE_85FB70_M1X1) {
  RK_ENTER(0x05FB70, 3 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerIndex88));
  rk_lda_at(cpu, rk_ea_absy(cpu, kControlWords));
  rk_cmp_m(cpu, cpu->a, 0x00);
  RK_HAND_OVER(0x85FB77);
}

// $85:FB7C with 8-bit registers: CMP #$0180 reads as CMP #$80, then
// ORA ($10,X), TSB $5C, STA [$D5] and a BRA to $85:FBE7 (the JML's bank
// byte and opcode), where LDA $00C2,Y and CMP #$80 run before the
// interpreter goes on at $85:FBEC.
RECOMP_ROUTINE(CODE_85FB7C_M1X1) {
  RK_ENTER(0x05FB7C, 3 + 4 + 2 + 6 + 5 + 7 + 3);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerIndex88));
  rk_lda_at(cpu, rk_ea_absy(cpu, kControlWords));
  rk_cmp_m(cpu, cpu->a, 0x80);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x10));
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0x5C));
  rk_sta_at(cpu, rk_ea_dpindl(cpu, 0xD5));
  rk_branch_taken(cpu);  // BRA $FBE7
  RK_BLOCK(0x05FBE7, 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x00C2));
  rk_cmp_m(cpu, cpu->a, 0x80);
  RK_HAND_OVER(0x85FBEC);
}

// $85:FB8E with 8-bit registers: CMP #$0180 reads as CMP #$80, then
// ORA ($30,X) and INC $1AA0; the interpreter goes on at $85:FB9A.
RECOMP_ROUTINE(CODE_85FB8E_M1X1) {
  RK_ENTER(0x05FB8E, 3 + 4 + 2 + 6 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPlayerIndex88));
  rk_lda_at(cpu, rk_ea_absy(cpu, kControlWords));
  rk_cmp_m(cpu, cpu->a, 0x80);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x30));
  rk_inc_at(cpu, rk_ea_abs(cpu, kLinkRecords));
  RK_HAND_OVER(0x85FB9A);
}

// $85:FBCF with 8-bit registers: LDA #$0180 reads as LDA #$80, then
// ORA ($1C,X) (never zero) and BNE $85:FBEE: JSR $85:9AA4, LDA $00E8,Y,
// CMP #$C0, ORA ($10,X), ASL $B9,X and PLX, and the interpreter goes on at
// $85:FBFB. The fall-through (LDA +$6E; AND #$01) hands over at $85:FBD9.
RECOMP_ROUTINE(bank_05_FBCF_M1X1) {
  RK_ENTER(0x05FBCF, 2 + 6 + 2);
  rk_lda(cpu, 0x80);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x1C));
  if (cpu->flag_z) {
    RK_BLOCK(0x05FBD5, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerFlags));
    rk_and_imm(cpu, 0x01);
    RK_HAND_OVER(0x85FBD9);
  }
  rk_branch_taken(cpu);  // BNE $FBEE
  RK_BLOCK(0x05FBEE, 6);
  RK_JSR_RET_WIDTHS(0xFBEE, kCallee_859AA4, 1, 1, 4 + 2 + 6 + 6 + 4);
  rk_lda_at(cpu, rk_ea_absy(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0xC0);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x10));
  {
    const RkEa e = rk_ea_dpx(cpu, 0xB9);  // ASL $B9,X
    rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
  }
  rk_plx(cpu);
  RK_HAND_OVER(0x85FBFB);
}

// $85:FC3B with 8-bit registers: LDY #$002D reads as LDY #$2D; the
// interpreter goes on at $85:FC3D.
RECOMP_ROUTINE(CODE_85FC3B_M1X1) {
  RK_ENTER(0x05FC3B, 2);
  rk_ldy(cpu, 0x2D);
  RK_HAND_OVER(0x85FC3D);
}
