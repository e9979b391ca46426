// A word of the squad record of the player at D, the ball's ground travel
// over a number of frames on the PPU multiplier, and the ball put at its
// carrier from the carrier's pose table.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_path.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_path;

constexpr uint32_t kBrkCycles = 8;  // an immediate's high byte where the interpreter goes on

// STA $211C; STA $211C: the byte in A as the multiplier, written twice.
void set_multiplier(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathMultiplier));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathMultiplier));
}

// LSR A four times.
void shift_right_4(CpuState *cpu) {
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
}

// $80:E940 / $80:E946 body: +$40/+$42 = the ball's x/y travel in Y/16
// frames. The same bytes serve both widths: before REP #$20 an 8-bit
// accumulator works on bytes and the multiplicand's high byte is B.
uint32_t ball_travel(CpuState *cpu, const char *name, uint32_t entry) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  // LDA $0423, four LSR, TAX, TYA, SEP, STA, XBA, STA, TXA, STA, STA, REP,
  // LDA $2135, STA $40, LDA $0427, four LSR, SEP, STA, STA, REP, LDA, STA $42, RTL.
  const uint32_t body = 4 + w + 8 + 2 + 2 + 3 + 4 + 3 + 4 + 2 + 4 + 4 + 3 + 5 + 5 + 5 + 8 + 3 + 4 + 4 + 3 + 5 + 5 + 6;
  RK_ENTER_AS(name, entry, entry == 0x00E940 ? 2 + 8 + 2 : body);
  if (entry == 0x00E940) {
    rk_tya(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    RK_BLOCK(0x00E946, body);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallVelXMid));
  shift_right_4(cpu);
  rk_tax(cpu);
  rk_tya(cpu);
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathMultiplicand));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathMultiplicand));
  rk_txa(cpu);
  set_multiplier(cpu);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPathProductMid));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallVelYMid));
  shift_right_4(cpu);
  rk_sep(cpu, 0x20);
  set_multiplier(cpu);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPathProductMid));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork42));
  RK_RTL(0xE97C);
}

}  // namespace

// $80:E8AD: A = the word at offset A of the squad record of the player at
// D (X its address, Y the team's block offset, +$40 the offset).
RECOMP_ROUTINE(CODE_80E8AD_M0X0) {
  RK_ENTER(0x00E8AD, 5 + 3 + 3 + 2 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_ldx(cpu, kPathLineup1);
  rk_ldy(cpu, 0x0000);
  rk_tdc(cpu);
  rk_cmp16(cpu, cpu->a, kTeam2FirstPage);
  if (cpu->flag_c) {
    RK_BLOCK(0x00E8BB, 3 + 3);
    rk_ldx(cpu, kPathLineup2);
    rk_ldy(cpu, kPathSquadTeam2);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00E8C1, 2 + 2 + 5 + 2 + 6 + 3 + 2 + 2 + 2 + 2 + 6 + 2 + 5 + 2 + 6 + 6);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPathSlot));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank7E));
  rk_and_imm(cpu, 0x001F);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kSquadRecordOffsets));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank7E));
  RK_RTL(0xE8DC);
}

// $80:E8AD with 8-bit registers: the immediates split, and CMP's high byte
// branches (bit 7 of D's low byte clear) into the code of $80:E83F, which
// reads the team record's +$CC, $19DA, the side bit and the table $9AC3 and
// hands over behind an AND; otherwise the interpreter goes on at $80:E8C0.
RECOMP_ROUTINE(CODE_80E8AD_M1X1) {
  RK_ENTER(0x00E8AD, 3 + 2 + 5 + 2 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_ldx(cpu, 0x90);
  rk_and_at(cpu, rk_ea_longx(cpu, 0x0000A0));
  rk_tdc(cpu);
  rk_cmp8(cpu, (uint8_t)cpu->a, 0x00);
  if (cpu->flag_n) {
    RK_BLOCK(0x00E8BA, 5 + 3 + 2 + kBrkCycles);
    const RkEa stray = rk_ea_dp(cpu, kPathStrayA2);
    rk_wr8(cpu, stray, rk_asl8(cpu, rk_rd8(cpu, stray)));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kPathStray3F));
    rk_ldy(cpu, 0xC8);
    RK_HAND_OVER(0x80E8C0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00E84A, 4 + 6 + 4 + 2 + 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPathRecordParam));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kEndPointColumn));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPathSideFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00E859, 4 + 2 + kBrkCycles);
    rk_lda_at(cpu, rk_ea_absy(cpu, kRecordIndexTable));
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0x80E85E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00E860, 4 + 2 + kBrkCycles);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordIndexTable));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80E865);
}

// $80:E940: the ball's ground travel in Y frames (x in +$40, y in +$42).
RECOMP_ROUTINE(CODE_80E940_M0X0) { return ball_travel(cpu, __func__, 0x00E940); }
RECOMP_ROUTINE(CODE_80E940_M1X1) { return ball_travel(cpu, __func__, 0x00E940); }
// $80:E946: the same for Y = frames x 16.
RECOMP_ROUTINE(CODE_80E946_M1X1) { return ball_travel(cpu, __func__, 0x00E946); }

// LDA ($40),Y; AND #$FF00; BPL over ORA #$00FF (block `ora_site`); XBA,
// which opens the block `xba_site` (`xba_cycles` long): the pose byte at
// +$40 + Y + 1, sign-extended.
#define POSE_BYTE(ora_site, xba_site, xba_cycles)   \
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kPathWork40)); \
  rk_and_imm(cpu, 0xFF00);                        \
  if (!cpu->flag_n) {                             \
    rk_branch_taken(cpu);                         \
  } else {                                        \
    RK_BLOCK((ora_site), 3);                      \
    rk_ora_imm(cpu, 0x00FF);                      \
  }                                               \
  RK_BLOCK((xba_site), (xba_cycles));             \
  rk_xba(cpu)

// INY, the next pose byte, CLC; ADC the carrier's `field`; STA the ball's `word`.
#define POSE_AXIS(ora_site, xba_site, xba_cycles, field, word) \
  rk_iny(cpu);                                                 \
  POSE_BYTE((ora_site), (xba_site), (xba_cycles));             \
  rk_clc(cpu);                                                 \
  rk_adc_at(cpu, rk_ea_dp(cpu, (field)));                      \
  rk_sta_at(cpu, rk_ea_abs(cpu, (word)))

namespace {

// $80:E97D / $80:E981 body: the ball at its carrier: the carrier's x, y
// and height plus the pose record of step A (+$1A - 2 from $80:E97D) in the
// list of the carrier's facing (Y = the pose table), the x offset mirrored
// by bit 6 of the byte +$04. With 8-bit registers the record offset and the
// facing's byte, then the interpreter goes on at AND's high byte.
uint32_t ball_at_carrier(CpuState *cpu, const char *name, uint32_t entry) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  // STA $42, LSR, ADC $42, TAX, STY $40, LDA ($2E),Y, AND; with 16 bits on:
  // CLC, ADC $40, DEC, STA $40, LDA $03, ASL, ASL, TXY, LDA ($40),Y, AND, BPL.
  const uint32_t head = 3 + w + 2 + 3 + w + 2 + 3 + w + 5 + w + 2 + w +
                        (w ? 2 + 5 + 2 + 5 + 5 + 2 + 2 + 2 + 7 + 3 + 2 : kBrkCycles);
  RK_ENTER_AS(name, entry, entry == 0x00E97D ? 3 + w + 2 + 2 + head : head);
  if (entry == 0x00E97D) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kPathAnimStep));
    rk_dec_a(cpu);
    rk_dec_a(cpu);
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork42));
  rk_lsr_a(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPathWork42));
  rk_tax(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kPathFacing));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x80E98D);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPathWork40));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPathSpriteHigh));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_txy(cpu);
  // dx: the record's first byte, sign-extended, negated when C is set.
  POSE_BYTE(0x00E9A0, 0x00E9A3, 3 + 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x00E9A6, 3 + 2);
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00E9AA, 2 + 5 + 5 + 2 + 7 + 3 + 2);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPathX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  POSE_AXIS(0x00E9B8, 0x00E9BB, 3 + 2 + 5 + 5 + 2 + 7 + 3 + 2, kPathY, kBallWholeY);  // dy: the next byte
  POSE_AXIS(0x00E9CA, 0x00E9CD, 3 + 2 + 5 + 5 + 6, kPathHeight, kBallWholeHeight);      // dz: the one after it
  RK_RTL(0xE9D4);
}

}  // namespace

// $80:E97D: the ball at its carrier, posed by the carrier's animation step.
RECOMP_ROUTINE(CODE_80E97D_M0X0) { return ball_at_carrier(cpu, __func__, 0x00E97D); }
RECOMP_ROUTINE(CODE_80E97D_M1X1) { return ball_at_carrier(cpu, __func__, 0x00E97D); }
// $80:E981: the same with the step value in A.
RECOMP_ROUTINE(CODE_80E981_M1X1) { return ball_at_carrier(cpu, __func__, 0x00E981); }
