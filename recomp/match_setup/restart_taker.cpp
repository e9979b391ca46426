// The player who takes the kick-off or a restart: the kick-off taker by the
// formation table, the restart taker from the side's taker bytes, the
// search for an active page and the starting actions of the taker and the
// team-mate below him. The chosen page ends in the restart player word.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_teams.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace setup_teams;

namespace {

// MVP $85,$84 of the 8-bit reading of $83:C63A: C + 1 bytes from bank $84
// at X down to bank $85 at Y (X and Y 8-bit here), C counting down over all
// 16 bits; DB becomes $85. No flag changes; seven cycles per byte.
#define MOVE_DOWN_84_TO_85() rk_mvp(cpu, 0x85, 0x84)

}  // namespace

// $83:C504: the kick-off taker. The side whose control word has bit 2 set
// (team 1, else team 2) takes it; the high byte of the formation's word in
// the taker table is the 0-based outfield index; the nearest active page
// at or below that one goes to the restart player word.
RECOMP_ROUTINE(CODE_83C504_M0X0) {
  RK_ENTER(0x03C504, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamControl));
  rk_bit_imm(cpu, 0x0004);
  if (cpu->flag_z) {
    RK_BLOCK(0x03C50E, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C511, 5 + 5 + 3 + 2 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kTeamFormation));
  rk_lda_at(cpu, rk_ea_absy(cpu, kKickoffTakerTable));
  rk_and_imm(cpu, 0xFF00);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dpx(cpu, kFirstOutfield));
  rk_tay(cpu);
  RK_JSL_RET(0xC51D, kCallee_83C524, 4 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  RK_RTL(0xC523);
}
// With 8-bit registers the bytes read LDX #$00, ORA $A4B5 and BIT #$04; the
// interpreter goes on at $83:C50B.
// $83:C504 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C504_M1X1) {
  RK_ENTER(0x03C504, 2 + 4 + 2);
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, 0xA4B5));
  rk_bit_imm(cpu, 0x04);
  RK_HAND_OVER(0x83C50B);
}

// $83:C524: the nearest active page at or below Y (the word +$30 non-zero),
// stepping down by $100 with no lower bound; returns Y = the page, A = its
// +$30.
RECOMP_ROUTINE(CODE_83C524_M0X0) {
  RK_ENTER(0x03C524, 5 + 2);
  for (;;) {
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageActive));
    if (!cpu->flag_z) break;
    RK_BLOCK(0x03C529, 2 + 2 + 3 + 2 + 3);
    rk_tya(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));
    rk_tay(cpu);
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C524, 5 + 2);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03C531, 6);
  RK_RTL(0xC531);
}
// With 8-bit registers: LDA $0030,Y (a byte), BNE to the RTL; else TYA,
// SEC, SBC #$00, ORA ($A8,X) and back to the start with Y unchanged, so a
// zero byte keeps it looping (the watchdog bounds the frame).
// $83:C524 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C524_M1X1) {
  RK_ENTER(0x03C524, 4 + 2);
  for (;;) {
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageActive));
    if (!cpu->flag_z) break;
    RK_BLOCK(0x03C529, 2 + 2 + 2 + 6 + 3);
    rk_tya(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xA8));
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C524, 4 + 2);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03C531, 6);
  RK_RTL(0xC531);
}

// $83:C532: the taker of a restart. $11E8 holds a page of the restarting
// side (0: nothing is done). For restart kind 5 or 2 the side's taker byte
// (+$FE or +$FF of its team record, 1-based) gives the page; then, when the
// page in $11E8 is not active, the side's highest active page is taken. The
// result goes to $11E8 and the restart player word.
RECOMP_ROUTINE(CODE_83C532_M0X0) {
  RK_ENTER(0x03C532, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03C537, 6 + 2 + 6 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageTeam));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTaker5));
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  rk_cmp_x(cpu, cpu->x, 0x0005);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03C545, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kRecTaker2));
    rk_cmp_x(cpu, cpu->x, 0x0002);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto check;
    }
  }
  RK_BLOCK(0x03C54D, 3 + 2 + 3 + 2 + 6 + 5);
  rk_and_imm(cpu, 0x00FF);
  rk_dec_a(cpu);
  rk_xba(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, kRecFirstOutfield));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
check:
  RK_BLOCK(0x03C559, 5 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
  if (cpu->flag_z) {
    RK_BLOCK(0x03C561, 3 + 3 + 2);
    rk_ldy(cpu, 0x0F00);
    rk_cmp_x(cpu, cpu->x, 0x1000);
    if (cpu->flag_c) {
      RK_BLOCK(0x03C569, 3);
      rk_ldy(cpu, 0x1A00);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03C56C, 8);
    RK_JSL_RET(0xC56C, kCallee_83C524, 6);
    rk_sty_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C573, 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
done:
  RK_BLOCK(0x03C578, 6);
  RK_RTL(0xC578);
}
// With 8-bit registers: LDX $11E8 (a byte) and BEQ to the RTL, LDA $009A,X,
// TAY, LDA $00FE,Y, LDX $C2 and CPX #$05; the interpreter goes on at
// $83:C542.
// $83:C532 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C532_M1X1) {
  RK_ENTER(0x03C532, 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03C578, 6);
    RK_RTL(0xC578);
  }
  RK_BLOCK(0x03C537, 5 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageTeam));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTaker5));
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  rk_cmp_x(cpu, cpu->x, 0x05);
  RK_HAND_OVER(0x83C542);
}

// $83:C63A: the starting actions (D = 0 at entry): the taker in the restart
// player word gets action $03D8, the nearest active page below him action
// $03F0, each through the object driver's action setter with D on the
// page; D = 0 after.
RECOMP_ROUTINE(CODE_83C63A_M0X0) {
  RK_ENTER(0x03C63A, 4 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_tcd(cpu);
  rk_lda(cpu, kActionTaker);
  RK_JSL_RET(0xC640, kCallee_848544, 2 + 2 + 3 + 2 + 8);
  rk_tdc(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));
  rk_tay(cpu);
  RK_JSL_RET(0xC64A, kCallee_83C524, 2 + 2 + 3 + 8);
  rk_tya(cpu);
  rk_tcd(cpu);
  rk_lda(cpu, kActionMate);
  RK_JSL_RET(0xC653, kCallee_848544, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xC65B);
}
// With 8-bit registers the bytes read LDA $A6, TCD, LDA #$D8, ORA $22,S,
// MVP $85,$84, TDC, SEC, SBC #$00, ORA ($A8,X), JSL $83:C524, TYA, TCD,
// LDA #$F0, ORA $22,S, the same MVP and LDA #$00; the interpreter goes on at
// $83:C659.
// $83:C63A with 8-bit registers.
RECOMP_ROUTINE(CODE_83C63A_M1X1) {
  RK_ENTER(0x03C63A, 3 + 2 + 2 + 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_tcd(cpu);
  rk_lda(cpu, 0xD8);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0x22));
  MOVE_DOWN_84_TO_85();
  rk_tdc(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xA8));
  RK_JSL_RET(0xC64A, kCallee_83C524, 2 + 2 + 2 + 4);
  rk_tya(cpu);
  rk_tcd(cpu);
  rk_lda(cpu, 0xF0);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0x22));
  MOVE_DOWN_84_TO_85();
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x83C659);
}
