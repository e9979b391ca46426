// The ball vector toward an aim target ($83:D2EE-$83:D4A9), called by the
// ball-state update with the launch speed in A and X = the ball page. The
// entry $83:D2EE aims at the pitch point ($00AE, $00B0), $83:D322 at the aim
// point ($00D4, $00D6) or at the object whose page is in $00AC. From the
// absolute differences and their quadrant bits one division gives a ratio
// of the minor axis to the major one (both halved together until the major
// one is below $80), three tables give the direction of 64 steps, and the
// picture processor's multiplier turns the speed and a scale word into the
// two velocity components (times 256, signs from the quadrant). Both aim
// requests are cleared at the end.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kToPoint = 0x03D2EE;
constexpr uint32_t kToObject = 0x03D322;

// Direct-page work words.
constexpr uint8_t kAbsX = 0x00;     // abs(dx), scaled; the ratio when y is major
constexpr uint8_t kAbsY = 0x02;     // abs(dy), scaled; the ratio when x is major
constexpr uint8_t kAngle = 0x04;    // the angle, then the direction
constexpr uint8_t kMajor = 0x06;    // 0: x is the major axis, 2: y
constexpr uint8_t kQuadrant = 0x08; // +1 dx negative, +2 dy negative
constexpr uint8_t kSpeed = 0x0A;    // the speed, then the first product
constexpr uint8_t kTable = 0x0C;    // 1: the scale table of the pitch-point entry
// Ball page words (X = the page, through the direct page).
constexpr uint8_t kBallX = 0x08, kBallY = 0x0C;
constexpr uint8_t kVelX = 0x22, kVelXHigh = 0x24, kVelXMid = 0x23;
constexpr uint8_t kVelY = 0x26, kVelYHigh = 0x28, kVelYMid = 0x27;
constexpr uint16_t kObjX = 0x0008, kObjY = 0x000C;  // the aim object's position, at Y
// ROM tables of the data bank.
constexpr uint16_t kAngleXMajor = 0xB07D;
constexpr uint16_t kAngleYMajor = 0xB08E;
constexpr uint16_t kQuadrantBase = 0xB09F;
constexpr uint16_t kScaleObject = 0xA5D7;
constexpr uint16_t kScalePoint = 0xA657;
// The multiplier's registers.
constexpr uint16_t kMultiplicand = 0x211B, kMultiplier = 0x211C, kProductMid = 0x2135;
constexpr uint16_t kByteRange = 0x0080;  // the halving bound and the ratio's halving
constexpr uint16_t kRatioCap = 0x0100;

// BPL over: INC $08 (x2 for y); EOR #$FFFF; INC A. Then STA: a
// difference made absolute with its quadrant bit.
void absolute(CpuState *cpu, int bits) {
  for (int k = 0; k < bits; k++) rk_inc_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
}

// The same at 8 bits: INC $08 (x2); EOR #$FF; SBC long,X of the bytes after.
void absolute_m1(CpuState *cpu, int bits, uint32_t misread) {
  for (int k = 0; k < bits; k++) rk_inc_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
  rk_sbc_at(cpu, rk_ea_longx(cpu, misread));
}

// SEP #$20; STA $211B; XBA; STA $211B: the multiplicand, low byte first.
void multiplicand(CpuState *cpu) {
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
}

// STA $211C (x2); REP #$20; LDA $2135: the product's bits 8-23.
void product(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
}

// CMP #$100; BCC; LDA #$FF; (block) STA ratio; LSR x4; TAY: the ratio capped.
// The cap's two blocks are the caller's.

uint32_t ball_vector(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, 4 + 4 + 3);
  if (entry == kToPoint) {
    rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));
    rk_stz_at(cpu, rk_ea_dp(cpu, kQuadrant));
    rk_lda(cpu, 0x0001);
    if (cpu->flag_m) RK_HAND_OVER(0x83D2F4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTable));
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kEndPointX));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, (uint8_t)kEndPointY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallX));
    if (cpu->flag_n) {
      RK_BLOCK(0x03D304, 7 + 3 + 2);
      absolute(cpu, 1);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D30A, 4 + 4 + 2 + 4 + 2 + 5 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kAbsX));
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kEndPointY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallY));
    if (cpu->flag_n) {
      RK_BLOCK(0x03D316, 7 + 7 + 3 + 2);
      absolute(cpu, 2);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D31E, 4 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kAbsY));
    rk_branch_taken(cpu);
    goto major;
  }

  // $83:D322.
  rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));
  rk_stz_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTable));
  rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayWordAC));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimCopyX));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D32E, 2 + 5 + 2);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallX));
    if (cpu->flag_n) {
      RK_BLOCK(0x03D333, 7 + 3 + 2);
      if (cpu->flag_m) {
        absolute_m1(cpu, 1, 0x00851A);
        goto aim_dy;
      }
      absolute(cpu, 1);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D339, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kAbsX));
  aim_dy:
    RK_BLOCK(0x03D33B, 4 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimCopyY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallY));
    if (cpu->flag_n) {
      RK_BLOCK(0x03D342, 7 + 7 + 3 + 2);
      if (cpu->flag_m) {
        absolute_m1(cpu, 2, 0x02851A);
        goto aim_clear;
      }
      absolute(cpu, 2);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D34A, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kAbsY));
  aim_clear:
    RK_BLOCK(0x03D34C, 4 + 4 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimCopyX));
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimCopyY));
    rk_branch_taken(cpu);
    goto major;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D352, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallX));
  if (cpu->flag_n) {
    RK_BLOCK(0x03D35A, 7 + 3 + 2);
    if (cpu->flag_m) {
      absolute_m1(cpu, 1, 0x00851A);
      goto object_dy;
    }
    absolute(cpu, 1);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D360, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsX));
object_dy:
  RK_BLOCK(0x03D362, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kBallY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03D36A, 7 + 7 + 3 + 2);
    if (cpu->flag_m) {
      absolute_m1(cpu, 2, 0x02851A);
      goto major;
    }
    absolute(cpu, 2);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D372, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsY));

major:
  // $83:D374: the major axis (a tie makes it y).
  RK_BLOCK(0x03D374, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kMajor));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kAbsX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto x_major;
  }
  RK_BLOCK(0x03D37A, 7 + 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, kMajor));
  rk_inc_at(cpu, rk_ea_dp(cpu, kMajor));
  for (;;) {
    RK_BLOCK(0x03D37E, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kByteRange);
    if (cpu->flag_m) RK_HAND_OVER(0x83D380);
    if (!cpu->flag_c) break;
    RK_BLOCK(0x03D383, 2 + 7 + 3);
    rk_lsr_a(cpu);
    rk_lsr_at(cpu, rk_ea_dp(cpu, kAbsX));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D388, 4 + 2 + 4 + 3 + 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsY));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAbsX));
  rk_xba(cpu);
  rk_and_imm(cpu, 0xFF00);
  RK_JSL_RET(0xD391, kCallee_808B4C, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kRatioCap);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D39A, 3);
    rk_lda(cpu, 0x00FF);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D39D, 4 + 8 + 2 + 5 + 3 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsX));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAngleYMajor));
  rk_and_imm(cpu, 0x00FF);
  rk_branch_taken(cpu);
  goto angle;

x_major:
  RK_BLOCK(0x03D3AC, 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAbsX));
  for (;;) {
    RK_BLOCK(0x03D3AE, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kByteRange);
    if (cpu->flag_m) RK_HAND_OVER(0x83D3B0);
    if (!cpu->flag_c) break;
    RK_BLOCK(0x03D3B3, 2 + 7 + 3);
    rk_lsr_a(cpu);
    rk_lsr_at(cpu, rk_ea_dp(cpu, kAbsY));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D3B8, 4 + 2 + 4 + 3 + 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsX));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAbsY));
  rk_xba(cpu);
  rk_and_imm(cpu, 0xFF00);
  RK_JSL_RET(0xD3C1, kCallee_808B4C, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kRatioCap);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D3CA, 3);
    rk_lda(cpu, 0x00FF);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D3CD, 4 + 8 + 2 + 5 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAbsY));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAngleXMajor));
  rk_and_imm(cpu, 0x00FF);

angle:
  // $83:D3DA: mirrored in quadrants 1 and 2, then the quadrant's base.
  RK_BLOCK(0x03D3DA, 4 + 4 + 2 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAngle));
  rk_lda_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_inc_a(cpu);
  rk_and_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D3E4, 3 + 2 + 4 + 4);
    rk_lda(cpu, 0x0010);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kAngle));
    rk_sta_at(cpu, rk_ea_dp(cpu, kAngle));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D3EC, 4 + 5 + 2 + 4 + 3 + 4 + 5 + 4 * 5 + 3 + 4 + 2 + 4 + 2 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_lda_at(cpu, rk_ea_absy(cpu, kQuadrantBase));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kAngle));
  rk_and_imm(cpu, 0x003F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAngle));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kVelX));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kVelXHigh));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kVelY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kVelYHigh));
  rk_and_imm(cpu, 0x001F);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kMajor));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTable));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D411, 5 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, kScalePoint));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03D416, 5);
    rk_lda_at(cpu, rk_ea_absy(cpu, kScaleObject));
  }
  RK_BLOCK(0x03D419, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto y_component;
  }
  // $83:D41B: the first product, scale word times speed.
  RK_BLOCK(0x03D41B, 3 + 4 + 3 + 4 + 3 + 4 + 4 + 3 + 5 + 4 + 4 + 2);
  multiplicand(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSpeed));
  product(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kMajor));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto x_store;
  }
  RK_BLOCK(0x03D437, 3 + 4 + 3 + 4 + 3 + 2);
  multiplicand(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAbsX));
  if (cpu->flag_n) {
    RK_BLOCK(0x03D444, 2);
    rk_lsr_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D445, 4 + 4 + 3 + 5 + 4 + 3 + 2);
  product(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kAbsX));
  rk_cmp_x(cpu, cpu->y, kByteRange);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D457, 2);
    rk_asl_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }

x_store:
  RK_BLOCK(0x03D458, 2 + 2);
  rk_tay(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto y_component;
  }
  RK_BLOCK(0x03D45B, 4 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_lsr_a(cpu);
  rk_tya(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D461, 8 + 3 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kVelXHigh));
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D467, 5);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelXMid));

y_component:
  // $83:D469: the y component, the first product itself when y is major.
  RK_BLOCK(0x03D469, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSpeed));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kMajor));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto y_store;
  }
  RK_BLOCK(0x03D46F, 3 + 4 + 4 + 3 + 4 + 3 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_lda_at(cpu, rk_ea_dp(cpu, kAbsY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03D47F, 2);
    rk_lsr_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D480, 4 + 4 + 3 + 5 + 4 + 3 + 2);
  product(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kAbsY));
  rk_cmp_x(cpu, cpu->y, kByteRange);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D492, 2);
    rk_asl_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }

y_store:
  RK_BLOCK(0x03D493, 2 + 2);
  rk_tay(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto aimed;
  }
  RK_BLOCK(0x03D496, 4 + 2 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kQuadrant));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tya(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D49D, 8 + 3 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kVelYHigh));
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D4A3, 5);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelYMid));

aimed:
  RK_BLOCK(0x03D4A5, 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayWordAC));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kEndPointX));
  RK_RTL(0xD4A9);
}

}  // namespace

// $83:D2EE: the ball aimed at the pitch point ($00AE, $00B0).
RECOMP_ROUTINE(CODE_83D2EE_M0X0) { return ball_vector(cpu, __func__, kToPoint); }
RECOMP_ROUTINE(CODE_83D2EE_M1X1) { return ball_vector(cpu, __func__, kToPoint); }

// $83:D322: the ball aimed at the aim point, or at the object whose page is in $00AC.
RECOMP_ROUTINE(CODE_83D322_M0X0) { return ball_vector(cpu, __func__, kToObject); }
RECOMP_ROUTINE(CODE_83D322_M1X1) { return ball_vector(cpu, __func__, kToObject); }
