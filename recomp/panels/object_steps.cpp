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
// $86:87BF, one of the countdown and byte-stream steps: countdown := $7FFF
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_8687BF_M1X1) { RK_ENTER_HAND_OVER(0x8687BF); }   // countdown := $7FFF
// $86:87D7, one of the countdown and byte-stream steps: flag bit 6 test (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_8687D7_M1X1) { RK_ENTER_HAND_OVER(0x8687D7); }   // flag bit 6 test
// $86:8752, one of the countdown and byte-stream steps: flag bit 3 test (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_8752_M1X1) { RK_ENTER_HAND_OVER(0x868752); }  // flag bit 3 test
// $86:8848, one of the countdown and byte-stream steps: per-frame step (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_868848_M1X1) { RK_ENTER_HAND_OVER(0x868848); }   // per-frame step
// $86:884E, one of the countdown and byte-stream steps: countdown step (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_86884E_M1X1) { RK_ENTER_HAND_OVER(0x86884E); }   // countdown step
// $86:8858, one of the countdown and byte-stream steps: stream step (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_8858_M1X1) { RK_ENTER_HAND_OVER(0x868858); }  // stream step
// $86:88B6, one of the countdown and byte-stream steps: next stream byte (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_88B6_M1X1) { RK_ENTER_HAND_OVER(0x8688B6); }  // next stream byte

// ---- Coordinate step family ----
// $86:935F, one of the coordinate step family: second byte down (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(CODE_86935F_M1X1) { RK_ENTER_HAND_OVER(0x86935F); }   // second byte down
// $86:9468, one of the coordinate step family: second byte up (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869468_M1X1) { RK_ENTER_HAND_OVER(0x869468); }   // second byte up
// $86:956A, one of the coordinate step family: first byte down (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(CODE_86956A_M1X1) { RK_ENTER_HAND_OVER(0x86956A); }   // first byte down
// $86:9682, one of the coordinate step family: first byte up (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869682_M1X1) { RK_ENTER_HAND_OVER(0x869682); }   // first byte up
// $86:9074, one of the coordinate step family: entry read (8-bit entry: the
// interpreter).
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
// $86:9054, one of the side-list record and block steps: blocks around $86:99A2
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_869054_M1X1) { RK_ENTER_HAND_OVER(0x869054); }   // blocks around $86:99A2
// $86:9064, one of the side-list record and block steps: blocks around $86:9960
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_869064_M1X1) { RK_ENTER_HAND_OVER(0x869064); }   // blocks around $86:9960
// $86:9164, one of the side-list record and block steps: record from +$F6
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_869164_M1X1) { RK_ENTER_HAND_OVER(0x869164); }   // record from +$F6
// $86:994B, one of the side-list record and block steps: 20-byte record wrapper
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86994B_M1X1) { RK_ENTER_HAND_OVER(0x86994B); }   // 20-byte record wrapper
// $86:994F, one of the side-list record and block steps: both records of side A
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86994F_M1X1) { RK_ENTER_HAND_OVER(0x86994F); }   // both records of side A
// $86:8D8D, one of the side-list record and block steps: X := 8 (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_8D8D_M1X1) { RK_ENTER_HAND_OVER(0x868D8D); }  // X := 8
// $86:9960, one of the side-list record and block steps: 20-byte record (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_9960_M1X1) { RK_ENTER_HAND_OVER(0x869960); }  // 20-byte record
// $86:9967, one of the side-list record and block steps: 20-byte record's use
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_9967_M1X1) { RK_ENTER_HAND_OVER(0x869967); }  // 20-byte record's use
// $86:99A2, one of the side-list record and block steps: 20-byte record in bank
// $81 terms (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_99A2_M1X1) { RK_ENTER_HAND_OVER(0x8699A2); }  // 20-byte record in bank $81 terms
// $86:9A1A, one of the side-list record and block steps: 10-byte record (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_9A1A_M1X1) { RK_ENTER_HAND_OVER(0x869A1A); }  // 10-byte record
// $86:9A1E, one of the side-list record and block steps: 10-byte record's use
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_9A1E_M1X1) { RK_ENTER_HAND_OVER(0x869A1E); }  // 10-byte record's use
// $86:9ADC, one of the side-list record and block steps: blocks $156C/$1580
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_9ADC_M1X1) { RK_ENTER_HAND_OVER(0x869ADC); }  // blocks $156C/$1580
// $86:9AFC, one of the side-list record and block steps: blocks $B580/$15CC
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_9AFC_M1X1) { RK_ENTER_HAND_OVER(0x869AFC); }  // blocks $B580/$15CC
// $86:9B04, one of the side-list record and block steps: ten-word block compare
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_9B04_M1X1) { RK_ENTER_HAND_OVER(0x869B04); }  // ten-word block compare

// ---- Short object steps ----
// $86:8CF3: the side steps of $85:A797.
RECOMP_ROUTINE(CODE_868CF3_M1X1) {
  RK_ENTER(0x068CF3, 8);
  RK_JSL_RET(0x8CF3, kCallee_85A797, 6);
  RK_RTL(0x8CF7);
}
// $86:8F1A: a screen-object step: handler := $86:8F2C (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_868F1A_M1X1) { RK_ENTER_HAND_OVER(0x868F1A); }  // handler := $86:8F2C
// $86:8F31: a screen-object step: +$1C := 0 (8-bit entry: the interpreter).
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
// $86:9130: a screen-object step: mask cleared from $0222 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869130_M1X1) { RK_ENTER_HAND_OVER(0x869130); }  // mask cleared from $0222
// $86:92B6: a screen-object step: +$42 to $85:9102 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_8692B6_M1X1) { RK_ENTER_HAND_OVER(0x8692B6); }  // +$42 to $85:9102
// $86:931F: a screen-object step that loads 1 (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86931F_M1X1) { RK_ENTER_HAND_OVER(0x86931F); }  // A := 1
// $86:943A: a screen-object step that loads 1 (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86943A_M1X1) { RK_ENTER_HAND_OVER(0x86943A); }  // A := 1
// $86:95BC: a screen-object step: low bits of +$4E (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_8695BC_M1X1) { RK_ENTER_HAND_OVER(0x8695BC); }  // low bits of +$4E
// $86:9753: a screen-object step that loads 10 (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_869753_M1X1) { RK_ENTER_HAND_OVER(0x869753); }  // A := 10
// $86:9760: a screen-object step: bit 0 of $1530 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869760_M1X1) { RK_ENTER_HAND_OVER(0x869760); }  // bit 0 of $1530
// $86:9886: an empty step.
RECOMP_ROUTINE(CODE_869886_M1X1) {
  RK_ENTER(0x069886, 6);
  RK_RTL(0x9886);
}
// $86:99BE: a screen-object step: nothing of it is known (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_8699BE_M1X1) { RK_ENTER_HAND_OVER(0x8699BE); }  // nothing of it is known
