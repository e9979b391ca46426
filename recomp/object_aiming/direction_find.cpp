// The direction (0-63) from an object to a point: the entries load the
// "to" point into +$40/+$42 and the "from" point into +$44/+$46, and the
// body takes the quadrant from the signs, halves both magnitudes until the
// larger is below 8 and reads the angle and the quadrant's base from the
// cartridge's tables.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_foul.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene/scene_wram.h"  // kViewOriginX ($0098), kViewOriginY ($009A)

using namespace aim_foul;

namespace {

// LSR A; LSR dp; CMP #$0008: one halving of both magnitudes, the carry set
// while the one in A is still 8 or more.
void halve_both(CpuState *cpu, uint8_t other) {
  rk_lsr_a(cpu);
  rk_lsr_at(cpu, rk_ea_dp(cpu, other));
  rk_cmp_m(cpu, cpu->a, 0x0008);
}

// $80:F431 body: "to" = +$08/+$0C of the record at Y.
uint32_t to_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F431, 5 + 4 + 5 + 4 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAbsRecordX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_absy(cpu, kAbsRecordY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  RK_JMP_CALLEE(kCallee_80F477, 0x80F477);
}

// $80:F43D body: from the pitch position to the pitch target, both with
// the skew undone (x = p + q).
uint32_t to_target(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F43D, 2 + 4 + 4 + 4 + 4 + 4 + 2 + 4 + 4 + 4 + 4 + 4 + 3);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTargetX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kTargetY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTargetY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPitchX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork46));
  RK_JMP_CALLEE(kCallee_80F47F, 0x80F47F);
}

// $80:F455 body: "to" = the pitch point $00AE/$00B0 in object coordinates.
uint32_t to_point(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F455, 2 + 5 + 5 + 2 + 5 + 4 + 5 + 2 + 5 + 4 + 3);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEndPointX));
  rk_adc_at(cpu, rk_ea_abs(cpu, kEndPointY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginX))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kEndPointY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kViewOriginY))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  RK_JMP_CALLEE(kCallee_80F477, 0x80F477);
}

// $80:F46D body: "to" = the ball's position; runs on into $80:F477.
uint32_t to_ball(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F46D, 5 + 4 + 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  RK_JMP_CALLEE(kCallee_80F477, 0x80F477);
}

// $80:F477 body: "from" = the object's position; runs on into the body.
uint32_t from_position(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F477, 4 + 4 + 4 + 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPosX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPosY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork46));
  RK_JMP_CALLEE(kCallee_80F47F, 0x80F47F);
}

// $80:F47F body: the direction from (+$44, +$46) to (+$40, +$42) in A and
// +$40; X comes back as it was. With 8-bit index registers LDX #$0000 reads
// as LDX #$00 and the interpreter goes on at its high byte.
uint32_t direction(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F47F, 4 + 4 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80F485);
  RK_BLOCK(0x00F486, 2 + 4 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kWork44))));  // dx
  if (cpu->flag_n) {
    RK_BLOCK(0x00F48B, 3 + 2 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
    rk_inx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F490, 4 + 4 + 4 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork48));
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kWork46))));  // dy
  if (cpu->flag_n) {
    RK_BLOCK(0x00F49B, 3 + 2 + 2 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F4A1, 4 + 4 + 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRelief));
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork46));  // the quadrant
  rk_cmp_at(cpu, rk_ea_dp(cpu, kWork44));
  if (cpu->flag_c) {
    RK_BLOCK(0x00F4AB, 3 + 2);  // |dy| >= |dx|: halved while |dy| is 8 or more
    rk_cmp_m(cpu, cpu->a, 0x0008);
    if (cpu->flag_c) {
      do {
        RK_BLOCK(0x00F4B0, 2 + 7 + 3 + 2);
        halve_both(cpu, kWork44);
        if (cpu->flag_c) rk_branch_taken(cpu);
      } while (cpu->flag_c);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00F4B8, 4 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork42));
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F4BC, 4 + 3 + 2);  // |dx| larger: halved while |dx| is 8 or more
    rk_lda_at(cpu, rk_ea_dp(cpu, kWork44));
    rk_cmp_m(cpu, cpu->a, 0x0008);
    if (cpu->flag_c) {
      do {
        RK_BLOCK(0x00F4C3, 2 + 7 + 3 + 2);
        halve_both(cpu, kWork42);
        if (cpu->flag_c) rk_branch_taken(cpu);
      } while (cpu->flag_c);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00F4CB, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  }
  RK_BLOCK(0x00F4CD, 3 + 3 + 6 + 3 + 2 + 4 + 3 + 4 + 2 + 2 + 2 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_ora_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kAngleTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kWork46));
  rk_txa(cpu);
  rk_inc_a(cpu);
  rk_and_imm(cpu, 0x02);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F4E4, 2 + 2 + 3 + 3);  // the signs differ: mirrored in the quadrant
    rk_lda(cpu, 0x10);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kWork44))));
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F4EB, 3 + 2 + 4 + 2 + 4 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kQuadrantBase));
  rk_and_imm(cpu, 0x3F);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_rep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  RK_RTL(0xF4F9);
}

}  // namespace

// $80:F423 (8-bit only): the byte at Y + $60; BIT #$00 and an always-taken
// branch into the bytes of $80:F419: TXY, SBC ($80,X), X and Y into
// +$40/+$42, and on into $80:F477.
RECOMP_ROUTINE(CODE_80F423_M1X1) {
  RK_ENTER(0x00F423, 4 + 2 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAbsRecordByte));
  rk_bit_imm(cpu, 0x00);
  rk_branch_taken(cpu);  // BEQ, Z set by BIT #$00
  RK_BLOCK(0x00F41A, 2 + 6 + 3 + 3 + 3);
  rk_txy(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpxind(cpu, kPointerBase))));
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_sty_at(cpu, rk_ea_dp(cpu, kWork42));
  RK_JMP(CODE_80F477_M1X1);
}

// $80:F431: the direction from the object to the record at Y.
RECOMP_ROUTINE(CODE_80F431_M0X0) { return to_record(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F431_M1X1) { return to_record(cpu, __func__); }
// $80:F43D: the direction from the object's pitch position to its target.
RECOMP_ROUTINE(CODE_80F43D_M0X0) { return to_target(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F43D_M1X1) { return to_target(cpu, __func__); }
// $80:F455: the direction from the object to the pitch point $00AE/$00B0.
RECOMP_ROUTINE(CODE_80F455_M0X0) { return to_point(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F455_M1X1) { return to_point(cpu, __func__); }
// $80:F46D: the direction from the object to the ball.
RECOMP_ROUTINE(CODE_80F46D_M0X0) { return to_ball(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F46D_M1X1) { return to_ball(cpu, __func__); }
// $80:F477: the direction from the object to the point in +$40/+$42.
RECOMP_ROUTINE(CODE_80F477_M0X0) { return from_position(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F477_M1X1) { return from_position(cpu, __func__); }
// $80:F47F: the direction from (+$44, +$46) to (+$40, +$42).
RECOMP_ROUTINE(CODE_80F47F_M0X0) { return direction(cpu, __func__); }
RECOMP_ROUTINE(CODE_80F47F_M1X1) { return direction(cpu, __func__); }
