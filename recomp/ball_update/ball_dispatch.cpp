// The ball handler dispatch $83:8798 and its two handlers: the start handler
// $83:87AF (with the entry $83:87C8 for a ball put down on the ground),
// which gives the ball its start state and sprite animation, and the
// running handler $83:87D0: the restart hold while a restart player holds
// the ball, else the ball's sprite step, its state handler and its ground
// move.
#include "recomp/ball_update/ball_root.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"  // kRestartPlayer ($00A6)

namespace {

using namespace ball_root;

// The start handler's tail from the join $83:87B5, which the entry $83:87C8
// branches to: the state in A, direction 0, gravity $2000, the sprite
// animation with 4 frames of 4, RTL.
#define START_JOIN_TAIL()                             \
  RK_BLOCK(0x0387B5, 5 + 5 + 3 + 5 + 3 + 3 + 6);       \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kState));             \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kDirection));         \
  rk_lda(cpu, 0x2000);                                \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kGravity));           \
  rk_lda(cpu, 0x0004);                                \
  rk_ldy(cpu, 0x0004);                                \
  RK_JSR_RET(0x87C4, kCallee_839C85, 6);              \
  RK_RTL(0x87C7)

// $83:87AF body. With an 8-bit accumulator the byte $0450 is incremented
// and the state immediate reads short: the interpreter goes on at its high
// byte $83:87B4.
uint32_t start_handler(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0387AF, 6 + 2 * w + 2 + w);
  rk_inc_at(cpu, rk_ea_abs(cpu, kBallHandlerIndex));
  rk_lda(cpu, 0x000E);
  if (cpu->flag_m) RK_HAND_OVER(0x8387B4);
  START_JOIN_TAIL();
}

// $83:87C8 body: X := $0400, A := 0 and on to the start handler's join.
// With 8-bit index registers the index immediate reads short, its high byte
// is TSB $A9, and the interpreter goes on at the $00 of $83:87CC.
uint32_t ground_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0387C8, cpu->flag_x ? 2 + 5 : 3 + 3 + 3);
  rk_ldx(cpu, kBallPage);
  if (cpu->flag_x) {
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA9));
    RK_HAND_OVER(0x8387CC);
  }
  rk_lda(cpu, 0x0000);
  rk_branch_taken(cpu);  // BRA $87B5
  START_JOIN_TAIL();
}

}  // namespace

// $83:8798: the ball's handler by its handler index, through the table
// $83:87AB and the direct-page word $00 (X stays the ball page).
RECOMP_ROUTINE(CODE_838798_M0X0) {
  RK_ENTER(0x038798, 3 + 5 + 2 + 2 + 6 + 3 + 4 + 5);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kHandlerIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kHandlerTable));
  rk_ldx(cpu, kBallPage);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch));
  static const RkTarget kHandlers[] = {kCallee_8387AF, kCallee_8387D0};
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kScratch));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0387A8, kHandlers, 2);
}
// The game never enters the dispatch with 8-bit registers.
// $83:8798 with 8-bit registers.
RECOMP_ROUTINE(CODE_838798_M1X1) { RK_ENTER_HAND_OVER(0x838798); }

// $83:87AF: the first play frame after a ball reset: state 14, on to the
// running handler.
RECOMP_ROUTINE(bank_03_87AF_M0X0) { return start_handler(cpu, __func__); }
RECOMP_ROUTINE(bank_03_87AF_M1X1) { return start_handler(cpu, __func__); }

// $83:87C8: a ball put down on the ground: state 0, the handler index kept.
RECOMP_ROUTINE(CODE_8387C8_M0X0) { return ground_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_8387C8_M1X1) { return ground_entry(cpu, __func__); }

// $83:87D0: the running handler. With a restart player in $00A6 it records
// him as the last toucher while play runs (unless he is the ball page), and
// holds the ball with him in state 7, or in state 0 while bit 15 of his
// status is set (the ball page itself: only the shadow); otherwise the
// ball's own sprite step, state handler and ground move.
RECOMP_ROUTINE(bank_03_87D0_M0X0) {
  RK_ENTER(0x0387D0, 3 + 5 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto normal;
  }
  RK_BLOCK(0x0387D8, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0387DD, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kBallPage);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0387E2, 5);
      rk_sta_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
    }
  }
  RK_BLOCK(0x0387E5, 2 + 6 + 3 + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kStateAbs));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto hold;
  }
  RK_BLOCK(0x0387EE, 6 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kStateAbs));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto normal;
  }
  RK_BLOCK(0x0387F3, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kBallPage);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto shadow;
  }
  RK_BLOCK(0x0387F8, 6 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatusAbs));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto hold;
  }
  RK_BLOCK(0x0387FD, 3);  // JMP $880F
  goto normal;
hold:
  RK_BLOCK(0x038800, 6);
  RK_JSR_RET(0x8800, kCallee_83943D, 6 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRollFlagAbs));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto shadow;
  }
  RK_BLOCK(0x038808, 6);
  RK_JSR(0x8808, kCallee_839D57);
shadow:
  RK_BLOCK(0x03880B, 6);
  RK_JSR_RET(0x880B, kCallee_839497, 6);
  RK_RTL(0x880E);
normal:
  RK_BLOCK(0x03880F, 6 + 6);
  rk_stz_at(cpu, rk_ea_absx(cpu, kRollFlagAbs));
  RK_JSR_RET(0x8812, kCallee_839C8F, 8);
  RK_JSL_RET(0x8815, kCallee_8390E6, 6);
  RK_JSR_RET(0x8819, kCallee_8389E3, 6);
  RK_RTL(0x881C);
}
// The game never enters the running handler with 8-bit registers (one path
// of that reading runs into JML $BD:A804).
// $83:87D0 with 8-bit registers.
RECOMP_ROUTINE(bank_03_87D0_M1X1) { RK_ENTER_HAND_OVER(0x8387D0); }

// $BD:A804: reached only by the 8-bit reading of the running handler; no
// bytes of it are known, so the interpreter runs it.
RECOMP_ROUTINE(bank_3D_A804_M1X1) { RK_ENTER_HAND_OVER(0xBDA804); }
