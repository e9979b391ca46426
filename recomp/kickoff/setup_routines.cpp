// The kick-off of kind 0 ($A4:D868: match events, clocks and gauge reset,
// kicking team, both scores cleared, teams and players set up, then the
// common tail of the kick-off steps) and the restart at a placed point of
// the kinds 1 to 5 ($A4:D918: the ball on the restart point, teams and
// players set up again and the restart taker picked; the kinds, the clocks
// and the scores stay). Both are entries of the step table $A4:D809 and end
// in the per-player wrapper $83:CBB5, whose RTL returns to the caller of the
// set-up chain.
#include "recomp/kickoff/kickoff_dispatch.h"

using namespace kickoff_dispatch;

namespace {

// $A4:D868. With 8-bit registers the same calls and byte stores; the tail
// reads its own way (KICKOFF_COMMON_TAIL).
uint32_t kickoff(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D868, 8);
  RK_JSL_RET(0xD868, kCallee_86D407, 8);
  RK_JSL_RET(0xD86C, kCallee_A49231, 8);
  RK_JSL_RET(0xD870, kCallee_A49253, 8);
  RK_JSL_RET(0xD874, kCallee_83C66D, 8);
  RK_JSL_RET(0xD878, kCallee_83C4AC, 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  RK_JSL_RET(0xD882, kCallee_83C3C3, 8);
  RK_JSL_RET(0xD886, kCallee_83C94F, 8);
  RK_JSL_RET(0xD88A, kCallee_83CCBA, 8);
  RK_JSL_RET(0xD88E, kCallee_83CAB1, 8);
  RK_JSL_RET(0xD892, kCallee_83CC80, 3);
  rk_branch_taken(cpu);  // BRA $D8BE
  RK_BLOCK(0x24D8BE, 8);
  KICKOFF_COMMON_TAIL();
}

// $A4:D918. The point $11F0/$11F2 goes unchanged into the ball's pitch
// position and, turned by $80:E19B, into its object position. With 8-bit
// registers every step is byte-wide and the calls are the same.
uint32_t restart(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D918, 7 + 5 + 5 + 4 + 5 + 5 + 5 + 5 + 5 + 8);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPositionRefreshHold));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB8));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartCarrierCopy));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_stx_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_sty_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  RK_JSL_RET(0xD92F, kCallee_80E19B, 5 + 5 + 8);
  rk_stx_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sty_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  RK_JSL_RET(0xD939, kCallee_83C66D, 8);
  RK_JSL_RET(0xD93D, kCallee_A4A3CA, 8);
  RK_JSL_RET(0xD941, kCallee_83C3C3, 8);
  RK_JSL_RET(0xD945, kCallee_83C94F, 8);
  RK_JSL_RET(0xD949, kCallee_83CCBA, 8);
  RK_JSL_RET(0xD94D, kCallee_83CAB1, 8);
  RK_JSL_RET(0xD951, kCallee_83CC28, 8);
  RK_JSL_RET(0xD955, kCallee_83DF33, 8);
  RK_JSL_RET(0xD959, kCallee_83CD0D, 8);
  RK_JSL_RET(0xD95D, kCallee_83C532, 8);
  RK_JSL_RET(0xD961, kCallee_83CB88, 8);
  RK_JSL_RET(0xD965, kCallee_83CB88, 8);
  RK_JSL_RET(0xD969, kCallee_83CB88, 8);
  RK_JSL_RET(0xD96D, kCallee_83D4F2, 8);
  RK_JSL_RET(0xD971, kCallee_83CEFF, 8);
  RK_JSL_RET(0xD975, kCallee_83CBC5, 8);
  RK_JSL_RET(0xD979, kCallee_A4A428, 8);
  RK_JSL_RET(0xD97D, kCallee_83F36D, 8);
  RK_JSL_RET(0xD981, kCallee_83C2EE, 8);
  RK_JSL_RET(0xD985, kCallee_83CC5C, 8);
  RK_JSL_RET(0xD989, kCallee_83CD4D, 4);
  RK_JML_CALLEE(0x83, kCallee_83CBB5, 0x83CBB5);
}

}  // namespace

// $A4:D868: the kick-off of kind 0: match events, clocks and gauge reset.
RECOMP_ROUTINE(bank_24_D868_M0X0) { return kickoff(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D868_M1X1) { return kickoff(cpu, __func__); }
// $A4:D918: the point $11F0/$11F2 goes unchanged into the ball's pitch position
// and, turned by $80:E19B, into its object position.
RECOMP_ROUTINE(bank_24_D918_M0X0) { return restart(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D918_M1X1) { return restart(cpu, __func__); }
