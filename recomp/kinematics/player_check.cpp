// The player check with its team-record refresh: a page that passes the
// player test twice, around a refresh of its pitch coordinates and its
// side's record, is kept in $00C4; the offside flag step sets bit 10 of the
// flag word when the other side's four-byte table holds 8 at its entry.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

// $80:D5DF body (8-bit registers): Y = the page to check, Z set when there is
// none; D = the caller's object. The callees' continuations run in the
// interpreter, so each return point checks the widths it comes back with.
uint32_t player_check(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D5DF, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D60E, 6);
    RK_RTL(0xD60E);
  }
  RK_BLOCK(0x00D5E1, 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatch1E4A));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D60E, 6);
    RK_RTL(0xD60E);
  }
  RK_BLOCK(0x00D5E6, 6);
  RK_JSR_RET_WIDTHS(0xD5E6, kCallee_80D627, 1, 1, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D60E, 6);
    RK_RTL(0xD60E);
  }
  RK_BLOCK(0x00D5EB, 4 + 4 + 2 + 2 + 8);
  rk_sty_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_phd(cpu);
  rk_tya(cpu);
  rk_tcd(cpu);
  RK_JSL_RET_WIDTHS(0xD5F1, kCallee_80DCA9, 1, 1, 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageTeam));
  rk_tcd(cpu);
  RK_JSL_RET_WIDTHS(0xD5F8, kCallee_A4A424, 1, 1, 5 + 4 + 6);
  rk_pld(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  RK_JSR_RET_WIDTHS(0xD600, kCallee_80D627, 1, 1, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D623, 4 + 6);
    rk_stz_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
    RK_RTL(0xD626);
  }
  RK_BLOCK(0x00D605, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00D60A, 4 + 6);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
    RK_RTL(0xD60D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00D60F, 8);
  RK_JSL_RET_WIDTHS(0xD60F, kCallee_80D680, 1, 1, 2 + 8);
  rk_lda(cpu, 0x0004);  // LDA #$04, then the BRK of LDA #$0004's high byte
  RK_HAND_OVER(0x80D615);
}

// $80:D627 body (8-bit registers): the word $00C6 + the other side's record
// byte, and the flags' bit 0 in the carry; the test itself runs in the
// interpreter on either branch.
uint32_t player_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D627, 3 + 4 + 2 + 3 + 2 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPageOtherTeam));
  rk_lda_at(cpu, rk_ea_absx(cpu, kAbsRecordCheck));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D659, 2 + 8);
    rk_lda(cpu, 0x000C);
    RK_HAND_OVER(0x80D65B);
  }
  RK_BLOCK(0x00D632, 2 + 8);
  rk_lda(cpu, 0x000C);
  RK_HAND_OVER(0x80D634);
}

// $80:D680 body: Y = a player page. Bit 10 of the flag word is set when the
// other side's record has its four-byte table in use and the entry it
// names holds 8. With an 8-bit accumulator AND #$0003 reads as AND #$03
// and a BRK, where the interpreter goes on.
uint32_t offside_flag(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D680, 2 + 5 + 2 + 5 + 2);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_lda_at(cpu, rk_ea_absx(cpu, kAbsOtherTeam));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAbsRecordTable));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D6AA, 6);
    RK_RTL(0xD6AA);
  }
  RK_BLOCK(0x00D68A, cpu->flag_m ? 3 + 2 + 8 : 3 + 3 + 2 + 3 + 5 + 2 + 2 + 6 + 3 + 2);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0x80D68D);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x00DC));
  rk_adc_at(cpu, rk_ea_absx(cpu, kAbsOtherTeam));
  rk_tay(cpu);
  // NOP
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D6AA, 6);
    RK_RTL(0xD6AA);
  }
  RK_BLOCK(0x00D69F, 3 + 2);
  rk_cmp16(cpu, cpu->a, 0x0008);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D6AA, 6);
    RK_RTL(0xD6AA);
  }
  RK_BLOCK(0x00D6A4, 3 + 8);
  rk_lda(cpu, 0x0400);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kOffsideFlags));
  RK_BLOCK(0x00D6AA, 6);
  RK_RTL(0xD6AA);
}

}  // namespace

// $80:D5DF: 8-bit registers: Y = the page to check, Z set when there is none.
RECOMP_ROUTINE(CODE_80D5DF_M1X1) { return player_check(cpu, __func__); }
// $80:D627: 8-bit registers: the word $00C6 + the other side's record byte, and
// the flags' bit 0 in the carry.
RECOMP_ROUTINE(bank_00_D627_M1X1) { return player_test(cpu, __func__); }
// $80:D680: Y = a player page.
RECOMP_ROUTINE(CODE_80D680_M0X0) { return offside_flag(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D680_M0X1) { return offside_flag(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D680_M1X1) { return offside_flag(cpu, __func__); }
