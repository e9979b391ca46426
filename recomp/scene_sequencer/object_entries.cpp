// The 8-bit object handler entries of bank $83 that only computed jumps
// reach ($83:F021 to $83:F3F5): most run a few instructions and hand the
// rest to the interpreter; $83:F12B and $83:F215 run to their return, and
// $83:F1C0 on every path but one.
#include "recomp/common/kit_extra.h"
#include "recomp/scene_sequencer/object_handlers.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "runtime/core/kit.h"

using namespace object_handlers;

// $83:F021: clears the match counter $00F4, LDA #$C0.
RECOMP_ROUTINE(CODE_83F021_M1X1) {
  RK_ENTER(0x03F021, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
  rk_lda(cpu, 0x00C0);
  RK_HAND_OVER(0x83F026);
}

// $83:F04B: the page's byte +$7A with bit 2 flipped.
RECOMP_ROUTINE(CODE_83F04B_M1X1) {
  RK_ENTER(0x03F04B, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPage7A));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x04));
  RK_HAND_OVER(0x83F04F);
}

// $83:F074: clears the position hold $00D0 and the pending page $00A4,
// then on at $83:F09A: D's low byte into X and onto the stack, LDA #$00.
RECOMP_ROUTINE(CODE_83F074_M1X1) {
  RK_ENTER(0x03F074, 4 + 4 + 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  rk_lda(cpu, 0x0000);
  rk_branch_taken(cpu);  // BRA $F09A
  RK_BLOCK(0x03F09A, 2 + 2 + 3 + 2);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_phx(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x83F09F);
}

// $83:F0DB: LDA #$80.
RECOMP_ROUTINE(CODE_83F0DB_M1X1) {
  RK_ENTER(0x03F0DB, 2);
  rk_lda(cpu, 0x0080);
  RK_HAND_OVER(0x83F0DD);
}

// $83:F12B: clears the page's byte +$82, adds $30 and the byte +$14,X to
// the carry it is entered with, rotates the carry into $00A9 and returns
// by RTI.
RECOMP_ROUTINE(CODE_83F12B_M1X1) {
  RK_ENTER(0x03F12B, 3 + 2 + 4 + 6 + 7);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPage82));
  rk_lda(cpu, 0x0030);
  rk_adc_at(cpu, rk_ea_dpx(cpu, 0x14));  // the byte +$14,X
  rk_ror_at(cpu, rk_ea_abs(cpu, 0x00A9));
  RK_RTI();
}

// $83:F1C0: the facing nibble's look-up $80:DD31; with a carry, bit 7 of
// the page's flags chooses: clear, the flags kept and LDA #$10 before the
// branch back to $83:F1A1 (the interpreter takes it); set, the relative
// direction step $80:E48D and +$86 cleared when it is not negative and
// +$68 is zero.
RECOMP_ROUTINE(CODE_83F1C0_M1X1) {
  RK_ENTER(0x03F1C0, 8);
  RK_JSL(0xF1C0, kCallee_80DD31);
  // The look-up goes on in the interpreter: with a 16-bit accumulator
  // LDA #$10 at $F1CD reads otherwise, so the interpreter goes on here.
  if (!cpu->flag_m) RK_HAND_OVER(0x83F1C4);
  RK_BLOCK(0x03F1C4, 2 + 2);
  rk_tay(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $F1E1
    RK_BLOCK(0x03F1E1, 6);
    RK_RTL(0x03F1E1);
  }
  RK_BLOCK(0x03F1C7, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03F1CB, 5 + 2);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kPageFlags));
    rk_lda(cpu, 0x0010);
    RK_HAND_OVER(0x83F1CF);
  }
  rk_branch_taken(cpu);  // BMI $F1D1
  RK_BLOCK(0x03F1D1, 4 + 3 + 8);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0x98));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPage84));
  RK_JSL_RET(0xF1D5, kCallee_80E48D, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $F1E1
    RK_BLOCK(0x03F1E1, 6);
    RK_RTL(0x03F1E1);
  }
  RK_BLOCK(0x03F1DB, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPage68));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $F1E1
    RK_BLOCK(0x03F1E1, 6);
    RK_RTL(0x03F1E1);
  }
  RK_BLOCK(0x03F1DF, 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPage86));
  RK_BLOCK(0x03F1E1, 6);
  RK_RTL(0x03F1E1);
}

// $83:F215: the bytes x and y (+$08, +$0C) of the record at Y copied to the
// record at X.
RECOMP_ROUTINE(CODE_83F215_M1X1) {
  RK_ENTER(0x03F215, 5 + 5 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0008));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0008));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x000C));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x000C));
  RK_RTL(0x03F221);
}

// $83:F3F5: the byte $00E5,Y, AND #$03.
RECOMP_ROUTINE(CODE_83F3F5_M1X1) {
  RK_ENTER(0x03F3F5, 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x00E5));
  rk_and_imm(cpu, 0x0003);
  RK_HAND_OVER(0x83F3FA);
}
