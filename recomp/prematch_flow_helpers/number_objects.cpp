// The colour rotation ($83:C1DF), the number objects with the time value
// ($83:C201) or 00 ($83:C223) and their digit object ($83:C27E), and the
// resource step ($83:C298).
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace {

using namespace number_objects;

// The shown byte of $1C in A: LDA $1C; LDX $1E; BEQ +1; XBA from `site`
// (bank $03); the block after the branch opens at `site` + 7.
#define SHOWN_BYTE(site, cycles)                       \
  rk_lda_at(cpu, rk_ea_dp(cpu, kShownValue));          \
  rk_ldx_at(cpu, rk_ea_dp(cpu, kShownHigh));           \
  if (cpu->flag_z) {                                   \
    rk_branch_taken(cpu); /* BEQ */                    \
  } else {                                             \
    RK_BLOCK((site) + 6, 3);                           \
    rk_xba(cpu);                                       \
  }                                                    \
  RK_BLOCK((site) + 7, cycles)

// $83:C227-$83:C27D, the five digit objects both entries draw: glyph 1, the
// option's glyph, glyph 10, and the two digits of the shown byte of $1C.
#define DIGITS()                                                  \
  RK_BLOCK(0x03C227, 3 + 3 + 3 + 6);                              \
  rk_lda(cpu, 0x0001);                                            \
  rk_ldy(cpu, 0x0023);                                            \
  rk_ldx(cpu, 0x09A0);                                            \
  RK_JSR_RET(0xC230, kCallee_83C27E, 5 + 2 + 2 + 5 + 3 + 3 + 3 + 6); \
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));                     \
  rk_asl_a(cpu);                                                  \
  rk_tay(cpu);                                                    \
  rk_lda_at(cpu, rk_ea_absy(cpu, kSecondGlyph));                  \
  rk_and_imm(cpu, 0x000F);                                        \
  rk_ldy(cpu, 0x0029);                                            \
  rk_ldx(cpu, 0x05A0);                                            \
  RK_JSR_RET(0xC244, kCallee_83C27E, 3 + 3 + 3 + 6);              \
  rk_lda(cpu, 0x000A);                                            \
  rk_ldy(cpu, 0x0030);                                            \
  rk_ldx(cpu, 0x09D0);                                            \
  RK_JSR_RET(0xC250, kCallee_83C27E, 4 + 4 + 2);                  \
  SHOWN_BYTE(0x03C253, 3 + 4 * 2 + 3 + 3 + 6);                    \
  rk_and_imm(cpu, 0x00F0);                                        \
  for (int k = 0; k < 4; k++) rk_lsr_a(cpu);                      \
  rk_ldy(cpu, 0x0035);                                            \
  rk_ldx(cpu, 0x07A0);                                            \
  RK_JSR_RET(0xC267, kCallee_83C27E, 4 + 4 + 2);                  \
  SHOWN_BYTE(0x03C26A, 3 + 3 + 3 + 6);                            \
  rk_and_imm(cpu, 0x000F);                                        \
  rk_ldy(cpu, 0x003C);                                            \
  rk_ldx(cpu, 0x08A0);                                            \
  RK_JSR_RET(0xC27A, kCallee_83C27E, 6);                          \
  RK_RTL(0xC27D)

// $83:C1DF body: A = mask, X = the first word's address in bank $7E, Y =
// the moves; with the mask clear in $003A the words move down one place and
// the first goes to the end, then the palette upload (its RTL returns to
// the caller). With 8-bit registers one byte moves per step.
uint32_t rotate(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C1DF, 4 + 2);
  rk_and_at(cpu, rk_ea_dp(cpu, 0x3A));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C1E3, 6);
    RK_RTL(0xC1E3);
  }
  rk_branch_taken(cpu);  // BEQ $C1E4
  RK_BLOCK(0x03C1E4, 6 + 4);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_pha(cpu);
  do {
    RK_BLOCK(0x03C1E9, 6 + 6 + 2 + 2 + 2 + 3);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0002));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dey(cpu);
    if (!cpu->flag_z) rk_branch_taken(cpu);  // BNE $C1E9
  } while (!cpu->flag_z);
  RK_BLOCK(0x03C1F6, 5 + 6 + 4);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  RK_JML_CALLEE(0x80, kCallee_80A310, 0x80A310);
}

// $83:C298 body: the resource loader for the layout's resource (a byte of
// the table with 8-bit registers).
uint32_t resource_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C298, 5 + 2 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kResourceByLayout));
  RK_JSL_RET(0xC2A0, kCallee_80B527, 6);
  RK_RTL(0xC2A4);
}

}  // namespace

// $83:C1DF: rotates a run of colour words by one place.
RECOMP_ROUTINE(CODE_83C1DF_M0X0) { return rotate(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C1DF_M1X1) { return rotate(cpu, __func__); }

// $83:C201: the number objects showing the period's start value plus the
// elapsed time (BCD) as their last two digits.
RECOMP_ROUTINE(CODE_83C201_M0X0) {
  RK_ENTER(0x03C201, 3 + 4 + 5 + 2 + 4 + 5 + 2 * 3 + 2 + 4 + 2 + 6 + 2 + 2 + 5 + 4 + 2 + 3);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kShownHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kShownValue));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchClockTime));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kShownValue));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStartValues));
  cpu->flag_d = 1;  // SED
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShownValue));
  rk_cld(cpu);
  rk_branch_taken(cpu);  // BRA $C227
  DIGITS();
}
// With 8-bit registers LDA #$0001 reads as LDA #$01: the interpreter goes
// on at $83:C203.
// $83:C201 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C201_M1X1) {
  RK_ENTER(0x03C201, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x83C203);
}

// $83:C223: the number objects showing 00 as their last two digits.
RECOMP_ROUTINE(CODE_83C223_M0X0) {
  RK_ENTER(0x03C223, 4 + 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kShownHigh));
  rk_stz_at(cpu, rk_ea_dp(cpu, kShownValue));
  DIGITS();
}
// With 8-bit registers: the low bytes of $1E and $1C cleared, LDA #$01, the
// interpreter at $83:C229.
// $83:C223 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C223_M1X1) {
  RK_ENTER(0x03C223, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kShownHigh));
  rk_stz_at(cpu, rk_ea_dp(cpu, kShownValue));
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x83C229);
}

// $83:C27E: one digit object: A = glyph (low four bits), X = the record,
// Y = its x.
RECOMP_ROUTINE(bank_03_C27E_M0X0) {
  RK_ENTER(0x03C27E, 4 + 3 + 2 + 2 + 5 + 5 + 3 + 5 + 5 + 5 + 3 + 5 + 6);
  rk_phy(cpu);
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kGlyphFrames));
  rk_sta_at(cpu, rk_ea_dpx(cpu, flow_helpers::kShown));
  rk_lda(cpu, kDigitY);
  rk_sta_at(cpu, rk_ea_dpx(cpu, flow_helpers::kY));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dpx(cpu, flow_helpers::kX));
  rk_lda(cpu, kDigitAttr);
  rk_sta_at(cpu, rk_ea_dpx(cpu, flow_helpers::kAttr));
  RK_RTS(0xC296);
}

// $83:C298: loads the resource of the layout $19A2.
RECOMP_ROUTINE(CODE_83C298_M0X0) { return resource_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C298_M1X1) { return resource_step(cpu, __func__); }
