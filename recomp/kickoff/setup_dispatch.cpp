// The set-up kind dispatch and the small steps beside it: the dispatch
// $A4:D804 jumps through the step table $A4:D809 by the set-up kind in A;
// the step of the kinds 12 and 13 ($A4:D845) makes the queued kind the kind
// and dispatches again; the step of kind 14 ($A4:D84B) runs the queued
// kind's step as a call and then the player-change set-up; the kind-6 step
// $A4:D827 runs in the interpreter but for its 8-bit entry's first bytes.
#include "recomp/kickoff/kickoff_dispatch.h"

using namespace kickoff_dispatch;

namespace {

// $A4:D804: A := 2 x A, X := A, JMP ($D809,X). The table word is read
// through the bus at every dispatch; a known step runs in its variant for
// the widths now (kind 6 at 16 bits has none and goes to the interpreter),
// and any other word (a kind of 15 or more reads the bytes behind the table)
// is where the interpreter goes on. Either way the step continues this
// routine's frame and returns to the caller of the chain.
uint32_t setup_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D804, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t step = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kStepTable + cpu->x)));
  static const RkTarget kSteps[] = {kCallee_A4D868, kCallee_A4D918, kCallee_A4D827, kCallee_A4D8AA,
                                    kCallee_A4D898, kCallee_A4D845, kCallee_A4D84B};
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | step, 0x24D806, kSteps, 7);
}

// $A4:D845 (kinds 12 and 13): the set-up kind := the queued kind, then BRA
// back into the dispatch with it in A.
uint32_t queued_kind(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D845, 4 + 4 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpQueuedKind));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSetupKind));
  rk_branch_taken(cpu);
  RK_JMP_CALLEE(kCallee_A4D804, 0xA4D804);
}

// $A4:D84B (kind 14): bit 15 set in $00F0 and in the ball-owner word $11FA,
// the queued kind's step called through the dispatch while the set-up kind
// still reads 14, then the ball-owner rows $83:D920, the player-change
// records $83:C7CB and the long jump into $83:C870, whose RTL ends the set-up.
// With an 8-bit accumulator the first immediate is LDA #$00 and its high
// byte a BRA over the first TSB and the second load, so the TSB of $11FA
// ORs in 0 and neither word changes.
uint32_t player_change_kind(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D84B, 3 + 7 + 3);
  if (!cpu->flag_m) {
    rk_lda(cpu, 0x8000);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kDpSetupFlags));
    rk_lda(cpu, 0x8000);
  } else {
    rk_lda(cpu, 0x00);
    rk_branch_taken(cpu);  // BRA $D853
    RK_BLOCK(0x24D853, 6 + 3 + 8);
  }
  rk_tsb_at(cpu, rk_ea_abs(cpu, kBallFlags));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpQueuedKind));
  RK_JSL_RET(0xD858, kCallee_A4D804, 8);
  RK_JSL_RET(0xD85C, kCallee_83D920, 8);
  RK_JSL_RET(0xD860, kCallee_83C7CB, 4);
  RK_JML_CALLEE(0x83, kCallee_83C870, 0x83C870);
}

}  // namespace

// $A4:D804: the kick-off set-up kind dispatch: the step of the kind in A
// through its jump table.
RECOMP_ROUTINE(CODE_A4D804_M0X0) { return setup_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4D804_M1X1) { return setup_dispatch(cpu, __func__); }
// $A4:D845: kinds 12 and 13: the set-up kind := the queued kind, then BRA back
// into the dispatch with it in A.
RECOMP_ROUTINE(bank_24_D845_M0X0) { return queued_kind(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D845_M1X1) { return queued_kind(cpu, __func__); }
// $A4:D84B: the kick-off set-up kind 14: the queued kind's step run with the
// ball-owner bit 15 set.
RECOMP_ROUTINE(bank_24_D84B_M0X0) { return player_change_kind(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D84B_M1X1) { return player_change_kind(cpu, __func__); }

// $A4:D827 (kind 6) with 8-bit registers: LDA #$00, ORA $AE, DEC $00,
// CPX #$00 and BPL back to $A4:D7C1, where the bytes of the kick-off
// initialisation read SBC $83 and STA $A9 and the interpreter goes on at
// $A4:D7C5; not taken, ORA $A9,S and the interpreter goes on at $A4:D833.
RECOMP_ROUTINE(bank_24_D827_M1X1) {
  RK_ENTER(0x24D827, 2 + 3 + 5 + 2 + 2);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0xAE));
  rk_dec_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_cmp_x(cpu, cpu->x, 0x00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24D7C1, 3 + 3);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, 0x83))));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0xA9));
    RK_HAND_OVER(0xA4D7C5);
  }
  RK_BLOCK(0x24D831, 5);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0xA9));
  RK_HAND_OVER(0xA4D833);
}
