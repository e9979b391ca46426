// Screen-object steps of bank $86: the countdown and byte-stream steps, the
// coordinate family, the side-list record and block steps and the short
// object steps. The game runs them with 16-bit registers, for which they
// have no bodies here: their 8-bit entries hand the routine to the
// interpreter at once. Native are the position update (16-bit A, 8-bit
// index) and the three steps whose bytes read the same at either width.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"

// ---- Countdown and byte-stream steps ----
RECOMP_ROUTINE(CODE_8687BF_M1X1) { RK_ENTER_HAND_OVER(0x8687BF); }   // countdown := $7FFF
RECOMP_ROUTINE(CODE_8687D7_M1X1) { RK_ENTER_HAND_OVER(0x8687D7); }   // flag bit 6 test
RECOMP_ROUTINE(bank_06_8752_M1X1) { RK_ENTER_HAND_OVER(0x868752); }  // flag bit 3 test
RECOMP_ROUTINE(CODE_868848_M1X1) { RK_ENTER_HAND_OVER(0x868848); }   // per-frame step
RECOMP_ROUTINE(CODE_86884E_M1X1) { RK_ENTER_HAND_OVER(0x86884E); }   // countdown step
RECOMP_ROUTINE(bank_06_8858_M1X1) { RK_ENTER_HAND_OVER(0x868858); }  // stream step
RECOMP_ROUTINE(bank_06_88B6_M1X1) { RK_ENTER_HAND_OVER(0x8688B6); }  // next stream byte

// ---- Coordinate step family ----
RECOMP_ROUTINE(CODE_86935F_M1X1) { RK_ENTER_HAND_OVER(0x86935F); }   // second byte down
RECOMP_ROUTINE(CODE_869468_M1X1) { RK_ENTER_HAND_OVER(0x869468); }   // second byte up
RECOMP_ROUTINE(CODE_86956A_M1X1) { RK_ENTER_HAND_OVER(0x86956A); }   // first byte down
RECOMP_ROUTINE(CODE_869682_M1X1) { RK_ENTER_HAND_OVER(0x869682); }   // first byte up
RECOMP_ROUTINE(bank_06_9074_M1X1) { RK_ENTER_HAND_OVER(0x869074); }  // entry read

// $86:9B15: the record's position from its entry +$24 (kept in +$14): the
// table entry's position through $86:DE25, or for entry 0 the base +$58/+$5A
// with the offset 3 or $22; then the copies +$08/+$0C.
RECOMP_ROUTINE(bank_06_9B15_M0X1) {
  RK_ENTER(0x069B15, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoordEntry));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoordEntryCopy));
  if (!cpu->flag_z) {
    RK_BLOCK(0x069B1B, 8);
    RK_JSL_RET(0x9B1B, kCallee_86DE25, 3);
    rk_branch_taken(cpu);  // BRA to the copies
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x069B21, 3 + 4 + 4 + 2);
    rk_lda(cpu, 0x0003);
    rk_sta_at(cpu, rk_ea_dp(cpu, kCoordOffset));
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoordOffsetSelect));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x069B2A, 3 + 4);
      rk_lda(cpu, 0x0022);
      rk_sta_at(cpu, rk_ea_dp(cpu, kCoordOffset));
    }
    RK_BLOCK(0x069B2F, 4 + 4 + 4 + 2 + 3 + 2 + 4 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoordBaseY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCoordPosY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoordBaseX));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0014));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kCoordOffset));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCoordPosX));
  }
  RK_BLOCK(0x069B3E, 4 + 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoordPosY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoordPosYCopy));
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoordPosX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoordPosXCopy));
  RK_RTS(0x9B46);
}

// ---- Side-list record and block steps ----
RECOMP_ROUTINE(CODE_869054_M1X1) { RK_ENTER_HAND_OVER(0x869054); }   // blocks around $86:99A2
RECOMP_ROUTINE(CODE_869064_M1X1) { RK_ENTER_HAND_OVER(0x869064); }   // blocks around $86:9960
RECOMP_ROUTINE(CODE_869164_M1X1) { RK_ENTER_HAND_OVER(0x869164); }   // record from +$F6
RECOMP_ROUTINE(CODE_86994B_M1X1) { RK_ENTER_HAND_OVER(0x86994B); }   // 20-byte record wrapper
RECOMP_ROUTINE(CODE_86994F_M1X1) { RK_ENTER_HAND_OVER(0x86994F); }   // both records of side A
RECOMP_ROUTINE(bank_06_8D8D_M1X1) { RK_ENTER_HAND_OVER(0x868D8D); }  // X := 8
RECOMP_ROUTINE(bank_06_9960_M1X1) { RK_ENTER_HAND_OVER(0x869960); }  // 20-byte record
RECOMP_ROUTINE(bank_06_9967_M1X1) { RK_ENTER_HAND_OVER(0x869967); }  // 20-byte record's use
RECOMP_ROUTINE(bank_06_99A2_M1X1) { RK_ENTER_HAND_OVER(0x8699A2); }  // 20-byte record in bank $81 terms
RECOMP_ROUTINE(bank_06_9A1A_M1X1) { RK_ENTER_HAND_OVER(0x869A1A); }  // 10-byte record
RECOMP_ROUTINE(bank_06_9A1E_M1X1) { RK_ENTER_HAND_OVER(0x869A1E); }  // 10-byte record's use
RECOMP_ROUTINE(bank_06_9ADC_M1X1) { RK_ENTER_HAND_OVER(0x869ADC); }  // blocks $156C/$1580
RECOMP_ROUTINE(bank_06_9AFC_M1X1) { RK_ENTER_HAND_OVER(0x869AFC); }  // blocks $B580/$15CC
RECOMP_ROUTINE(bank_06_9B04_M1X1) { RK_ENTER_HAND_OVER(0x869B04); }  // ten-word block compare

// ---- Short object steps ----
// $86:8CF3: the side steps of $85:A797.
RECOMP_ROUTINE(CODE_868CF3_M1X1) {
  RK_ENTER(0x068CF3, 8);
  RK_JSL_RET(0x8CF3, kCallee_85A797, 6);
  RK_RTL(0x8CF7);
}
RECOMP_ROUTINE(CODE_868F1A_M1X1) { RK_ENTER_HAND_OVER(0x868F1A); }  // handler := $86:8F2C
RECOMP_ROUTINE(CODE_868F31_M1X1) { RK_ENTER_HAND_OVER(0x868F31); }  // +$1C := 0
// $86:9029: +$68 := entry A of the table $DC0E in the data bank.
RECOMP_ROUTINE(CODE_869029_M1X1) {
  RK_ENTER(0x069029, 2 + 2 + 5 + 4 + 6);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLimitTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoordLimit));
  RK_RTL(0x9030);
}
RECOMP_ROUTINE(CODE_869130_M1X1) { RK_ENTER_HAND_OVER(0x869130); }  // mask cleared from $0222
RECOMP_ROUTINE(CODE_8692B6_M1X1) { RK_ENTER_HAND_OVER(0x8692B6); }  // +$42 to $85:9102
RECOMP_ROUTINE(CODE_86931F_M1X1) { RK_ENTER_HAND_OVER(0x86931F); }  // A := 1
RECOMP_ROUTINE(CODE_86943A_M1X1) { RK_ENTER_HAND_OVER(0x86943A); }  // A := 1
RECOMP_ROUTINE(CODE_8695BC_M1X1) { RK_ENTER_HAND_OVER(0x8695BC); }  // low bits of +$4E
RECOMP_ROUTINE(CODE_869753_M1X1) { RK_ENTER_HAND_OVER(0x869753); }  // A := 10
RECOMP_ROUTINE(CODE_869760_M1X1) { RK_ENTER_HAND_OVER(0x869760); }  // bit 0 of $1530
// $86:9886: an empty step.
RECOMP_ROUTINE(CODE_869886_M1X1) {
  RK_ENTER(0x069886, 6);
  RK_RTL(0x9886);
}
RECOMP_ROUTINE(CODE_8699BE_M1X1) { RK_ENTER_HAND_OVER(0x8699BE); }  // nothing of it is known
