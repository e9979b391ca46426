// The ball reset: $83:86F4 puts the ball at (128, 128) on the ground,
// stopped in state 0 with its display words and shadow, clears its handler
// index so that the next play frame runs the start handler, and runs on
// into the full move step $83:8726. $83:86A5 is its position and latch
// step; $83:86A1, just in front of it, clears only the net-animation count.
#include "recomp/ball_update/ball_root.h"
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette_wram.h"  // kRowTable ($0082): the back-net latch in play

namespace {

using namespace ball_root;

// $83:86A1 body: STZ $16BA at the accumulator's width, RTL.
uint32_t net_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0386A1, (cpu->flag_m ? 4 : 5) + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
  RK_RTL(0x86A4);
}

// $83:86F4 body. With 8-bit registers the sprite word's immediate reads
// short (LDY #$8D, TSB $04), the selector's store is the operand of a long
// SBC, and the high byte $20 of LDA #$2000 reads as JSR $588D, into the
// register area where no code stands: the interpreter goes on at that JSR.
// The full move step's bytes follow at $83:8726.
uint32_t ball_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0386F4, 8);
  RK_JSL(0x86F4, kCallee_8386A5);
  if ((cpu->flag_m & 1) != (cpu->flag_x & 1)) RK_HAND_OVER(0x8386F8);  // no reading at mixed widths
  RK_BLOCK(0x0386F8, cpu->flag_m ? 5 + 2 + 2 + 5 + 8 : 6 + 3 + 5 + 8);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kState));
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_ldy(cpu, 0x8D);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x04));
  } else {
    rk_lda(cpu, 0xA000);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallSpriteWord));
  }
  RK_JSL(0x8700, kCallee_8395C0);
  if (cpu->flag_m) {
    RK_BLOCK(0x038704, 2 + 5 + 2);
    rk_lda(cpu, 0xFF);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x1BDA8D))));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x83870C);
  }
  RK_BLOCK(0x038704, 3 + 5 + 3 + 5 + 3 + 6 + 3 + 6 + 3 + 5 + 3 + 5);
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallHeightGraphic));
  rk_lda(cpu, 0x2000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallGravity));
  rk_lda(cpu, 0x558A);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kDisplay));
  rk_lda(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kDisplay2));
  rk_lda(cpu, 0x5590);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowDisplay));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallShadowWord2));
  RK_JMP_CALLEE(kCallee_838726, 0x838726);  // runs on into the full move step
}

}  // namespace

// $83:86A1: clears the net-animation count $16BA (the byte with 8-bit A).
RECOMP_ROUTINE(CODE_8386A1_M0X0) { return net_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_8386A1_M1X1) { return net_clear(cpu, __func__); }

// $83:86A5: the ball's integer position (128, 128) on the ground, the
// handler index, the bounce flags and the movement, net and back-net
// latches cleared. Returns X = $0400, A = $0080.
RECOMP_ROUTINE(CODE_8386A5_M0X0) {
  RK_ENTER(0x0386A5, 3 + 3 + 3 * 6 + 5 + 3 * 6 + 5 + 5 + 6);
  rk_ldx(cpu, kBallPage);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kHeight));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveStepLatch));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kHandlerIndex));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kBounceFlags));
  rk_stz_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRowTable));  // $0082: the back-net latch
  RK_RTL(0x86BE);
}
// The game never enters the position step with 8-bit registers.
// $83:86A5 with 8-bit registers.
RECOMP_ROUTINE(CODE_8386A5_M1X1) { RK_ENTER_HAND_OVER(0x8386A5); }

// $83:86F4: the ball reset.
RECOMP_ROUTINE(CODE_8386F4_M0X0) { return ball_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8386F4_M1X1) { return ball_reset(cpu, __func__); }
