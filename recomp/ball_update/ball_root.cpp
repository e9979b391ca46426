// The per-play-frame ball root $83:8737: the frame countdowns, the ball's
// position at the start of the frame, the ball handler, the frames in the
// ball state, the height graphic, the pitch coordinates, the ball against
// the pitch, the shadow's sprite word, the projection and the high ball's
// sprite bits. Beside it the pitch coordinates of any object page
// ($83:881D) and the restore of the start-of-frame position ($83:8A65).
#include "recomp/ball_update/ball_root.h"
#include "recomp/common/kit_extra.h"

namespace {

using namespace ball_root;

// $83:8737 body. With 8-bit registers the index load at $83:8747 reads
// short (its high byte is TSB $B5, the first load's operand a PHP), the
// copies run at 8 bits, and the pitch step's LDA #$0000 stops at its high
// byte $83:877D, where the interpreter goes on. Every later instruction
// reads at the widths the callees leave.
uint32_t ball_root_frame(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;  // one cycle more per word access
  RK_ENTER_AS(name, 0x038737, 4 + w + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchCounterA));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03873C, 6 + 2 * w);
    rk_dec_at(cpu, rk_ea_abs(cpu, kMatchCounterA));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03873F, 4 + w + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCrossHoldOff));
  if (!cpu->flag_z) {
    RK_BLOCK(0x038744, 6 + 2 * w);
    rk_dec_at(cpu, rk_ea_abs(cpu, kCrossHoldOff));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038747, cpu->flag_x ? 2 + 5 + 3 + 4 + 5 * (4 + 4) + 8 : 3 + 6 * (5 + 5) + 8);
  rk_ldx(cpu, kBallPage);
  if (cpu->flag_x) {
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xB5));
    rk_php(cpu);
  } else {
    rk_lda_at(cpu, rk_ea_dpx(cpu, kX));
  }
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallX));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kXFrac));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallY));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kYFrac));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallYFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kHeight));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallHeight));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kHeightFrac));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPrevBallHeightFrac));
  RK_JSL_RET(0x8768, kCallee_838798, 6 + 2 * (cpu->flag_m ? 0 : 1) + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kBallFrameCount));
  RK_JSL_RET(0x876F, kCallee_839D26, cpu->flag_m ? 2 + 5 + 8 : 3 + 2 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x5B));
  } else {
    rk_lda(cpu, kBallPage);
    rk_tcd(cpu);
  }
  RK_JSL_RET(0x8777, kCallee_80DCA9, cpu->flag_m ? 2 : 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83877D);
  rk_tcd(cpu);
  RK_JSR(0x877F, kCallee_838ABF);
  if (cpu->flag_m) RK_HAND_OVER(0x838782);  // LDA #$A000 reads short at 8 bits
  RK_BLOCK(0x038782, 3 + 5 + 3 + 2 + 8);
  rk_lda(cpu, 0xA000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowSprite));
  rk_lda(cpu, kBallPage);
  rk_tcd(cpu);
  RK_JSL(0x878C, kCallee_80DCBD);
  if (cpu->flag_m) RK_HAND_OVER(0x838790);
  RK_BLOCK(0x038790, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JSR_RET(0x8794, kCallee_83A91C, 6);
  RK_RTL(0x8797);
}

}  // namespace

// $83:8737: the ball's part of every play frame.
RECOMP_ROUTINE(CODE_838737_M0X0) { return ball_root_frame(cpu, __func__); }
RECOMP_ROUTINE(CODE_838737_M1X1) { return ball_root_frame(cpu, __func__); }

// $83:881D: the pitch coordinates of the object page whose base is in A;
// returns with D = 0 and A = 0.
RECOMP_ROUTINE(bank_03_881D_M0X0) {
  RK_ENTER(0x03881D, 2 + 8);
  rk_tcd(cpu);
  RK_JSL(0x881E, kCallee_80DCA9);
  if (cpu->flag_m) RK_HAND_OVER(0x838822);
  RK_BLOCK(0x038822, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0x8826);
}

// $83:8A65: the ball's six position words back from the start of the frame,
// fractions included; X = $0400 and A = the height fraction on return.
RECOMP_ROUTINE(bank_03_8A65_M0X0) {
  RK_ENTER(0x038A65, 3 + 6 * (5 + 5) + 6);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallXFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kXFrac));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallYFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kYFrac));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallHeight));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kHeight));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallHeightFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kHeightFrac));
  RK_RTS(0x8A86);
}
