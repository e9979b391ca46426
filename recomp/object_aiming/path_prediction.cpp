// The ball's height and ground point a number of frames ahead: the step
// v*t/256 + (a*q(t))/512 on the PPU multiplier, the set-ups that run it for
// the ball or the player who restarts play, the holder test, the start of
// the step towards the target point and the 16-by-8 division.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/aim_path.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_path;

constexpr uint32_t kBrkCycles = 8;  // an immediate's high byte where the interpreter goes on

// $80:EAB6 body: A = floor(Y * X / 256) + (+$44 = the middle byte of A *
// q(X), halved). The same bytes serve both widths: with 8-bit registers
// STZ clears one byte, Y enters with a zero high byte and X indexes q with
// 8 bits.
uint32_t motion_step(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00EAB6, 4 + w + 3 + 4 + 3 + 4 + 5 + 4 + 4 + 2 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPathStepHalf));
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathMultiplicand));
  rk_xba(cpu);
  AIM_STEP_FROM_HIGH_STORE();
}

}  // namespace

// $80:EAB6: one axis of the motion formula for t = X frames.
RECOMP_ROUTINE(CODE_80EAB6_M0X0) { return motion_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80EAB6_M1X1) { return motion_step(cpu, __func__); }

// $80:E9D5: the ball's height X frames ahead.
RECOMP_ROUTINE(CODE_80E9D5_M0X0) {
  RK_ENTER(0x00E9D5, 5 + 3 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallLiftAccel));
  rk_and_imm(cpu, 0x00FF);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallLiftMid));
  RK_JSL_RET(0xE9DE, kCallee_80EAB6, 2 + 5 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  RK_RTL(0xE9E6);
}

// The same with 8-bit registers: the acceleration byte, then the
// interpreter at AND's high byte.
// $80:E9D5 with 8-bit registers.
RECOMP_ROUTINE(CODE_80E9D5_M1X1) {
  RK_ENTER(0x00E9D5, 4 + 2 + kBrkCycles);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallLiftAccel));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80E9DA);
}

// JSL $80:EAB6 at `site` and its return point (`cycles` long); CLC; ADC the
// ball's `word`; STA `work`; STA `target`: one axis of a predicted point.
#define STEP_ONTO(site, cycles, word, work, target)   \
  RK_JSL_RET((site), kCallee_80EAB6, (cycles));       \
  rk_clc(cpu);                                        \
  rk_adc_at(cpu, rk_ea_abs(cpu, (word)));             \
  rk_sta_at(cpu, rk_ea_dp(cpu, (work)));              \
  rk_sta_at(cpu, rk_ea_dp(cpu, (target)))

// LDA the deceleration byte `decel`; AND #$00FF; LDY the velocity `vel`;
// BMI over EOR #$FFFF; INC A (block `neg_site`); the JSL's block `call_site`
// (the LDA and LDY are in the block before).
#define GROUND_TERM(decel, vel, neg_site, call_site)          \
  rk_lda_at(cpu, rk_ea_abs(cpu, (decel)));                    \
  rk_and_imm(cpu, 0x00FF);                                    \
  rk_ldy_at(cpu, rk_ea_abs(cpu, (vel)));                      \
  if (!cpu->flag_n) {                                         \
    RK_BLOCK((neg_site), 3 + 2);                              \
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));           \
    rk_inc_a(cpu);                                            \
  } else {                                                    \
    rk_branch_taken(cpu);                                     \
  }                                                           \
  RK_BLOCK((call_site), 8)

// $80:EA2D: the ball's ground point X frames ahead into +$40/+$42 and
// +$4C/+$4E, each axis slowed by its deceleration byte against the motion
// (a velocity of 0 counts as forwards).
RECOMP_ROUTINE(CODE_80EA2D_M0X0) {
  RK_ENTER(0x00EA2D, 5 + 3 + 5 + 2);
  GROUND_TERM(kBallDecelX, kBallVelXMid, 0x00EA38, 0x00EA3C);
  STEP_ONTO(0xEA3C, 2 + 5 + 5 + 5 + 5 + 3 + 5 + 2, kBallWholeX, kPathWork40, kPathTargetX);
  GROUND_TERM(kBallDecelY, kBallVelYMid, 0x00EA53, 0x00EA57);
  STEP_ONTO(0xEA57, 2 + 5 + 5 + 5 + 6, kBallWholeY, kPathWork42, kPathTargetY);
  RK_RTL(0xEA63);
}

// The same with 8-bit registers: the deceleration byte, then the
// interpreter at AND's high byte.
// $80:EA2D with 8-bit registers.
RECOMP_ROUTINE(CODE_80EA2D_M1X1) {
  RK_ENTER(0x00EA2D, 4 + 2 + kBrkCycles);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallDecelX));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80EA32);
}

namespace {

// $80:E9E7 body: the ground point X frames ahead, taking the ball to move
// with the player who restarts play when there is one: the ball's own
// point while he stands (bit 15 of his +$60 clear), else the point advanced
// at his velocity. With 8-bit registers $00A6's low byte (zero for every
// page) goes on to the ground point; a non-zero byte runs AND #$00 and a
// BRA into the height's tail of the ball at the carrier, read as 8-bit
// code, and its RTL.
uint32_t holder_ahead(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x00E9E7, 4 + w + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_80EA2D, 0x80EA2D);
  }
  RK_BLOCK(0x00E9EC, 5 + w + 2 + w + 2 + (cpu->flag_m ? 1 : 0));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPathHolderStatus));
  rk_and_imm(cpu, 0x8000);  // AND #$00 with an 8-bit accumulator
  if (cpu->flag_m) {
    rk_branch_taken(cpu);  // BRA $E9C3: AND's high byte
    RK_BLOCK(0x00E9C3, 5 + 2 + 5 + 5 + 3 + 4 + 6);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kPathWork40));
    rk_and_imm(cpu, 0x00);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x090310))));
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x18EB00))));
    rk_adc_at(cpu, rk_ea_dp(cpu, kPathHeight));
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
    RK_RTL(0xE9D4);
  }
  if (cpu->flag_z) {
    RK_BLOCK(0x00E9F4, 5 + 5 + 5 + 5 + 5 + 5 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork40));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPathTargetX));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork42));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPathTargetY));
    RK_RTL(0xEA02);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00EA03, 6 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPathHolderVelX));
  rk_tay(cpu);
  rk_lda(cpu, 0x0000);
  STEP_ONTO(0xEA0A, 2 + 5 + 5 + 5 + 5 + 6 + 2 + 3 + 8, kBallWholeX, kPathWork40, kPathTargetX);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPathHolderVelY));
  rk_tay(cpu);
  rk_lda(cpu, 0x0000);
  STEP_ONTO(0xEA20, 2 + 5 + 5 + 5 + 6, kBallWholeY, kPathWork42, kPathTargetY);
  RK_RTL(0xEA2C);
}

}  // namespace

// $80:E9E7: the ground point ahead, with the ball at the restart player.
RECOMP_ROUTINE(CODE_80E9E7_M0X0) { return holder_ahead(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E9E7_M1X1) { return holder_ahead(cpu, __func__); }

// $80:EA64: carry clear when neither the restart player's nor the pending
// phase's low byte is set; else the routine $80:EA70 with Y = that byte.
RECOMP_ROUTINE(CODE_80EA64_M1X1) {
  RK_ENTER(0x00EA64, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_80EA70, 0x80EA70);
  }
  RK_BLOCK(0x00EA69, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_80EA70, 0x80EA70);
  }
  RK_BLOCK(0x00EA6E, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xEA6F);
}

// $80:EA70: its whole body runs in the interpreter inside this frame (the
// entry S and kind of the caller that jumped here).
RECOMP_ROUTINE(CODE_80EA70_M1X1) {
  static RecompAuditRef rk_audit_;
  RkFrame rk_f_;
  uint32_t rk_code_ = 0;
  if (rk_prologue(cpu, &rk_f_, __func__, 0x00EA70, &rk_code_, &rk_audit_)) return rk_code_;
  rk_leave(&rk_f_);
  return bridge_scoped(cpu, 0x80EA70, 0xEA70, rk_f_.entry_s, rk_f_.entry_kind == 2 ? 2 : 3);
}

// $80:EAF2: the start of a step towards the target point: the velocities
// cleared and the x distance +$4C - +$08 (a byte) in +$44; its sign test
// reads EOR #$FFFF and INC A as 8-bit code, and the interpreter goes on at
// $80:EB09.
RECOMP_ROUTINE(CODE_80EAF2_M1X1) {
  RK_ENTER(0x00EAF2, 4 * 3 + 3 + 2 + 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPathVelXFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPathVelX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPathVelYFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPathVelY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPathTargetX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kPathX))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathStepHalf));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00EB07, 2 + kBrkCycles);
    rk_cmp_m(cpu, cpu->a, 0xFF);
    RK_HAND_OVER(0x80EB09);
  }
  RK_BLOCK(0x00EB03, 2 + 5 + kBrkCycles);
  rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xFFC91A))));
  RK_HAND_OVER(0x80EB09);
}

// $80:EB47: A = A / Y on the divider (A's low byte written to the dividend:
// its high byte keeps what was there; a zero divisor gives $FFFF).
RECOMP_ROUTINE(CODE_80EB47_M1X1) {
  RK_ENTER(0x00EB47, 4 + 3 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathDividend));
  rk_sep(cpu, 0x20);
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathDivisor));
  rk_lda(cpu, 0x03);
  for (;;) {
    RK_BLOCK(0x00EB52, 2 + 2);
    rk_dec_a(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00EB55, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPathQuotient));
  RK_RTL(0xEB5A);
}
