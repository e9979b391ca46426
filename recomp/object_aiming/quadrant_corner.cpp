// The restart point near the corner of the restart quadrant: the corner
// (0 or the pitch length, 0 or the pitch width by the two quadrant bits)
// plus an offset pair from the cartridge, stored as the restart position.
// Also the 8-bit entries that share this stretch of bank $80: each runs its
// first instructions and hands the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_contact.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace aim_contact;

namespace {

// SBC on an operand at the accumulator's width.
#define CORNER_SBC_AT(ea) rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, (ea))))

// $80:ECB4: the corner from $80:ECF6, then the offset pair of the quadrant
// added to it: X = x, A = y, Y = 4 x quadrant. The 8-bit form reads the same
// bytes at byte width (its corner call hands over, hence the guard).
uint32_t quadrant_point(CpuState *cpu, const char *name, int m, int x) {
  RK_ENTER_AS(name, 0x00ECB4, 8);
  RK_JSL_RET_WIDTHS(0xECB4, kCallee_80ECF6, m, x, 5 + 2 + 2 + 2 + 5 + 2 + 4 + 2 + 5 + 2 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kQuadrantOffsets));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kCornerX));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kQuadrantOffsets + 2));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kCornerY));
  RK_RTL(0x00ECCB);
}

// $80:ECA3: the point of the quadrant with D on team 1's goalkeeper page,
// stored as the restart x and y; D comes back as it was. With 8-bit
// registers LDA #$0500; TCD reads LDA #$00; ORA $5B and D stays.
uint32_t restart_point(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00ECA3, 4 + 3 + 2 + 8);
  rk_phd(cpu);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dp(cpu, kPageByte5B));
  } else {
    rk_lda(cpu, kFirstPlayerPage);  // team 1's goalkeeper page: the corner's scratch words
    rk_tcd(cpu);
  }
  RK_JSL_RET(0xECA8, kCallee_80ECB4, 5 + 5 + 5 + 6);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_pld(cpu);
  RK_RTL(0x00ECB3);
}

}  // namespace

// $80:ECA3: the point of the quadrant with D on team 1's goalkeeper page,
// stored as the restart x and y.
RECOMP_ROUTINE(CODE_80ECA3_M0X0) { return restart_point(cpu, __func__); }
RECOMP_ROUTINE(CODE_80ECA3_M1X1) { return restart_point(cpu, __func__); }
// $80:ECB4: the corner from $80:ECF6, then the offset pair of the quadrant
// added to it: X = x, A = y, Y = 4 x quadrant.
RECOMP_ROUTINE(CODE_80ECB4_M0X0) { return quadrant_point(cpu, __func__, 0, 0); }
RECOMP_ROUTINE(CODE_80ECB4_M1X1) { return quadrant_point(cpu, __func__, 1, 1); }

// $80:ECF6: the quadrant's corner into +$40 (0 or the pitch length by bit 1)
// and +$42 (0 or the pitch width by bit 0); X = the corner y, A = the
// quadrant shifted right by one.
RECOMP_ROUTINE(CODE_80ECF6_M0X0) {
  RK_ENTER(0x00ECF6, 3 + 5 + 3 + 2);
  rk_ldx(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_bit_imm(cpu, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $ED04
  } else {
    RK_BLOCK(0x00ED01, 5);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));
  }
  RK_BLOCK(0x00ED04, 5 + 3 + 2 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kCornerX));
  rk_ldx(cpu, 0x0000);
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $ED0F
  } else {
    RK_BLOCK(0x00ED0C, 5);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  }
  RK_BLOCK(0x00ED0F, 5 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kCornerY));
  RK_RTL(0x00ED11);
}

// $80:ECF6 with 8-bit index registers: LDX #$00, then the interpreter at
// the high byte of the 16-bit immediate.
RECOMP_ROUTINE(CODE_80ECF6_M1X1) {
  RK_ENTER(0x00ECF6, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x80ECF8);
}

// $80:ECCC, 8-bit throughout: a row of the byte table $9A71 by the quadrant
// plus A, the corner from $80:ECF6, and for each coordinate the table byte
// masked to 0, less two cartridge bytes at +X, plus the corner byte. Every
// subtraction and addition takes the carry of the step before it.
RECOMP_ROUTINE(CODE_80ECCC_M1X1) {
  RK_ENTER(0x00ECCC, 2 + 4 + 2 + 2 + 8);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPhaseBits));
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_JSL_RET_WIDTHS(0xECD2, kCallee_80ECF6, 1, 1, 4 + 2 + 5 + 5 + 3 + 2 + 4 + 2 + 5 + 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kOffsetBytesX));
  rk_and_imm(cpu, 0x00);
  CORNER_SBC_AT(rk_ea_longx(cpu, 0x090310));
  CORNER_SBC_AT(rk_ea_longx(cpu, 0x18EB00));
  rk_adc_at(cpu, rk_ea_dp(cpu, kCornerX));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kOffsetBytesY));
  rk_and_imm(cpu, 0x00);
  CORNER_SBC_AT(rk_ea_longx(cpu, 0x090310));
  CORNER_SBC_AT(rk_ea_longx(cpu, 0x18EB00));
  rk_adc_at(cpu, rk_ea_dp(cpu, kCornerY));
  RK_RTL(0x00ECF5);
}

// $80:ED12: A = 0 ORed with the byte +$5B, the point of $80:ED25 stored as
// the restart x and y (bytes), A = 0; the interpreter goes on at $80:ED22.
RECOMP_ROUTINE(CODE_80ED12_M1X1) {
  RK_ENTER(0x00ED12, 2 + 3 + 8);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, kPageByte5B));
  RK_JSL_RET_WIDTHS(0xED16, kCallee_80ED25, 1, 1, 4 + 4 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x80ED22);
}

// $80:ED25: calls $80:ED4B, then A = $80; the interpreter goes on at $80:ED2B.
RECOMP_ROUTINE(CODE_80ED25_M1X1) {
  RK_ENTER(0x00ED25, 8);
  RK_JSL_RET_WIDTHS(0xED25, kCallee_80ED4B, 1, 1, 2);
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0x80ED2B);
}

// $80:ED4B: X = 0; the interpreter goes on at $80:ED4D.
RECOMP_ROUTINE(CODE_80ED4B_M1X1) {
  RK_ENTER(0x00ED4B, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x80ED4D);
}

// $80:ED62: calls $80:ED4B, then A = $20; the interpreter goes on at $80:ED68.
RECOMP_ROUTINE(CODE_80ED62_M1X1) {
  RK_ENTER(0x00ED62, 8);
  RK_JSL_RET_WIDTHS(0xED62, kCallee_80ED4B, 1, 1, 2);
  rk_lda(cpu, 0x20);
  RK_HAND_OVER(0x80ED68);
}

// $80:ED88: A = D, X = its low byte, the low byte of A cleared; the
// interpreter goes on at $80:ED8C.
RECOMP_ROUTINE(CODE_80ED88_M1X1) {
  RK_ENTER(0x00ED88, 2 + 2 + 2);
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_and_imm(cpu, 0x00);
  RK_HAND_OVER(0x80ED8C);
}

// $80:EDC4: X and Y from the bytes $00CA and $00CE, then on into $80:EDCA.
RECOMP_ROUTINE(CODE_80EDC4_M1X1) {
  RK_ENTER(0x00EDC4, 4 + 4);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPointerValueTable));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kAimByteCE));
  RK_JMP(CODE_80EDCA_M1X1);
}

// $80:EDCA: X and Y into the bytes +$44 and +$46, X = 0; the interpreter
// goes on at $80:EDD0.
RECOMP_ROUTINE(CODE_80EDCA_M1X1) {
  RK_ENTER(0x00EDCA, 3 + 3 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_sty_at(cpu, rk_ea_dp(cpu, kWork46));
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x80EDD0);
}
