// The entry handlers of the ball states that use no launch table: the
// ground roll $83:9722 (on the ground, the countdown from the pace table,
// the animation reload by the x speed), the fixed lift $83:9755 (-0.5
// upwards, countdown 2) and the settle-or-lift $83:977B (a resting ball
// goes to state 1 and rolls, any other is lifted and gets the launch
// set-up). The entry dispatcher $83:956E jumps to them with its caller's
// frame, so their RTL returns to the dispatcher's caller.
#include "recomp/ball_states/ball_states.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"        // kProbeFlag ($1BAC)
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage ($1B90)
#include "runtime/core/kit.h"

namespace {

using namespace ball_states;

constexpr uint8_t kPageAnimCount = 0x16;  // animation countdown, reloaded from +$18
// The same words as abs,X (the resting test and the flags).
constexpr uint16_t kPageLiftAbs = 0x0036;
constexpr uint16_t kPageLiftFracAbs = 0x0034;
constexpr uint16_t kPageHeightAbs = 0x0010;
constexpr uint16_t kPageHeightFracAbs = 0x000E;
constexpr uint16_t kPageFlagsAbs = 0x006E;
constexpr uint16_t kFastReload = 0x0002;   // x speed 1.0 or more
constexpr uint16_t kLiftFlag = 0x0002;     // bit 1 of +$6E: lift at -4.0
constexpr uint16_t kFastLift = 0xFFFC;     // -4.0, integer word
constexpr uint16_t kRollState = 0x0001;
constexpr uint16_t kGravity = 0x2000;

// $83:9722 body. With 8-bit registers the clears run as bytes, LDY #$02,
// and the interpreter goes on at the immediate's high byte $83:972F.
uint32_t ground_roll(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039722, 6);
  RK_JSR_RET(0x9722, kCallee_83927B, 4 * 5 + 3);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_ldy(cpu, kFastReload);
  if (cpu->flag_x) RK_HAND_OVER(0x83972F);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (cpu->flag_n) {
    // The magnitude of the 32-bit x speed in $00:$02.
    RK_BLOCK(0x03973A, 2 + 3 + 4 + 4 + 3 + 4 + 4);
    rk_sec(cpu);
    rk_lda(cpu, 0x0000);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpLow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
    rk_lda(cpu, 0x0000);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpHigh));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039749, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03974E, 2 + 2);  // below 1.0: the slower reload 4
    rk_iny(cpu);
    rk_iny(cpu);
  }
  RK_BLOCK(0x039750, 5 + 5 + 6);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kPageAnimCount));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kPageAnimPeriod));
  RK_RTL(0x9754);
}

// $83:9755 body. With an 8-bit accumulator LDA #$FF is followed by the
// immediate's high byte read as SBC $A93695,X; the interpreter goes on at
// the $00 behind it.
uint32_t fixed_lift(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039755, 3 + 5 + 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, 0xFFFF);
  if (cpu->flag_m) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA93695));
    RK_HAND_OVER(0x83975B);
  }
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  RK_RTL(0x9764);
}

// $83:977B body. With an 8-bit accumulator the resting test ORs the low
// bytes; the lift path hands over after BIT #$02 ($83:978E), the resting
// path after LDA #$01 ($83:97C0).
uint32_t settle_or_lift(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03977B, 4 * 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageLiftAbs));
  rk_ora_at(cpu, rk_ea_absx(cpu, kPageLiftFracAbs));
  rk_ora_at(cpu, rk_ea_absx(cpu, kPageHeightAbs));
  rk_ora_at(cpu, rk_ea_absx(cpu, kPageHeightFracAbs));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto resting;
  }
  RK_BLOCK(0x039789, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageFlagsAbs));
  rk_bit_imm(cpu, kLiftFlag);
  if (cpu->flag_m) RK_HAND_OVER(0x83978E);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x039791, 3 + 5 + 3 + 5);
    rk_lda(cpu, kFastLift);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  }
  RK_BLOCK(0x03979B, 4);
  rk_phx(cpu);
  RK_JSL_RET(0x979C, kCallee_839604, 5 + 5 + 3 + 5 + 5 + 2);
  rk_plx(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  rk_lda(cpu, kGravity);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  // Rising: the flag stays only for -4 or lower.
  RK_BLOCK(0x0397AD, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kFastLift);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0397B2, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
clear:
  RK_BLOCK(0x0397B4, 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));
done:
  RK_BLOCK(0x0397B7, 6);
  RK_RTL(0x97B7);
resting:
  RK_BLOCK(0x0397B8, 5 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));
  rk_lda(cpu, kRollState);
  if (cpu->flag_m) RK_HAND_OVER(0x8397C0);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageState));
  RK_JMP_CALLEE(kCallee_839722, 0x839722);
}

}  // namespace

// $83:9722: the ball on the ground, rolling: countdown from the pace table,
// animation reload 2 (x speed 1.0 or more) or 4.
RECOMP_ROUTINE(bank_03_9722_M0X0) { return ground_roll(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9722_M1X1) { return ground_roll(cpu, __func__); }

// $83:9755: a lift of 0.5 upwards, countdown 2.
RECOMP_ROUTINE(bank_03_9755_M0X0) { return fixed_lift(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9755_M1X1) { return fixed_lift(cpu, __func__); }

// $83:977B: a resting ball rolls (state 1); any other is lifted, with the
// launch set-up and gravity $2000.
RECOMP_ROUTINE(bank_03_977B_M0X0) { return settle_or_lift(cpu, __func__); }
RECOMP_ROUTINE(bank_03_977B_M1X1) { return settle_or_lift(cpu, __func__); }
