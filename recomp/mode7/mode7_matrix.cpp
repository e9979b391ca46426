// The per-frame Mode 7 step of the front-end screen: nothing, one
// rotation-and-scale matrix for the whole screen (two term pairs from the
// scale words and the rotation angle), or one state of the per-line matrix
// tables through the state table $A4:B4FC; the tables' start, continue and
// empty states and their line step, which writes a pair of HDMA tables of
// M7A/M7B and M7C/M7D values for the lines $B0 down to $5E of a plane
// tilted by $1EDA.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint32_t kSelector = 0x7E0000 | kHdmaTableHalf;
constexpr uint32_t kSelectorCopy = 0x7E0000 | kHdmaTableCopy;
constexpr uint32_t kLineTables = 0x7E0000;  // the tables' entries: bank $7E at the entry address
constexpr uint16_t kFirstLine = 0x00B0, kLastLine = 0x005E, kLineBudget = 0x0060;
constexpr uint16_t kSaturated = 0x7FFF;
// The 8-bit readings' misread operands.
constexpr uint32_t kStart8Sbc = 0xF740A2;     // LDY #$EF40 / LDX #$F740 as LDY #$40, SBC long
constexpr uint8_t kStart8Pointer = 0xA2;      // LDY #$F340 / LDX #$FB40 as LDY #$40, SBC ($A2,S),Y
constexpr uint32_t kWhole8Sbc = 0xCC8D1A;     // EOR #$FFFF; INC A; STA $1ECC as EOR #$FF, SBC long,X
constexpr uint16_t kWhole8Shift = 0x646B;     // the STA's high byte, RTL and STZ as ASL abs,X
constexpr uint16_t kWhole8ShiftToo = 0x6918;  // STZ's operand, CLC and ADC as ASL abs
constexpr uint32_t kWhole8SbcToo = 0x0EE61A;  // EOR #$FFFF; INC A; INC $0E as EOR #$FF, SBC long,X

// EOR #$FFFF; INC A: the 16-bit negation the routines repeat.
void negate_a(CpuState *cpu) {
  rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
}

// LDA long,X; AND #$00FF; STA dp: a sine or cosine magnitude byte.
void magnitude(CpuState *cpu, uint32_t table, uint8_t to) {
  rk_lda_at(cpu, rk_ea_longx(cpu, table));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, to));
}

// $A4:B4E1 body: the enable word chooses the step.
uint32_t frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B4E1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Enable));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B4F9, 6);
    RK_RTL(0xB4F9);
  }
  RK_BLOCK(0x24B4E6, 2 + 2);
  rk_dec_a(cpu);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B4E9, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMode7LineState));
    rk_table_entry(cpu, kMode7StateTable, kM7Product);
    static const RkTarget kStates[] = {kCallee_A4B502, kCallee_A4B52A, kCallee_A4B541};
    const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);  // JMP ($0000)
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24B4F6, kStates, 3);
  }
  // The whole-screen matrix.
  rk_branch_taken(cpu);
  RK_BLOCK(0x24B542, 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7ScaleH));
  RK_JSL_RET(0xB545, kCallee_A4B561, 5 + 5 + 5);
  rk_sty_at(cpu, rk_ea_abs(cpu, kMode7A));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMode7B));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7ScaleV));
  RK_JSL_RET(0xB552, kCallee_A4B561, 5 + 3 + 2 + 5 + 6);
  rk_sty_at(cpu, rk_ea_abs(cpu, kMode7D));
  if (!cpu->flag_m) {
    negate_a(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kMode7C));
    RK_RTL(0xB560);
  }
  // With an 8-bit accumulator the negation's operand splits, and the bytes
  // run on into the term pair.
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
  rk_sbc_at(cpu, rk_ea_longx(cpu, kWhole8Sbc));
  rk_asl_at(cpu, rk_ea_absx(cpu, kWhole8Shift));
  rk_asl_at(cpu, rk_ea_abs(cpu, kWhole8ShiftToo));
  rk_branch_taken(cpu);  // BRA +0
  RK_BLOCK(0x24B567, 2);
  if (cpu->flag_n) {
    RK_BLOCK(0x24B569, 2 + 5);
    rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
    rk_sbc_at(cpu, rk_ea_longx(cpu, kWhole8SbcToo));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B56F, 3 + 2 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7Product));
  rk_tay(cpu);
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0xA4B574);
}

// $A4:B502 body: the table bases by the selector's bit 0, the lines $B0
// down to $5E, then on into the continue state.
uint32_t lines_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B502, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kSelector));
  rk_lsr_a(cpu);
  if (cpu->flag_x) {
    // LDY #$40, and the immediate's high byte opens SBC $F7:40A2.
    rk_ldy(cpu, 0x40);
    rk_sbc_at(cpu, rk_ea_long(kStart8Sbc));
    if (!cpu->flag_c) {
      // LDY #$40; SBC ($A2,S),Y; RTI.
      RK_BLOCK(0x24B50F, 2 + 7 + 7);
      rk_ldy(cpu, 0x40);
      rk_sbc_at(cpu, rk_ea_srindy(cpu, kStart8Pointer));
      RK_RTI();
    }
    rk_branch_taken(cpu);
  } else {
    rk_ldy(cpu, kLineTable1Odd);
    rk_ldx(cpu, kLineTable2Odd);
    if (!cpu->flag_c) {
      RK_BLOCK(0x24B50F, 3 + 3);
      rk_ldy(cpu, kLineTable1Even);
      rk_ldx(cpu, kLineTable2Even);
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x24B515, 5 + 5 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kGoalFrameYLow));  // line table 1's base
  rk_stx_at(cpu, rk_ea_abs(cpu, kGoalMouthYLow));  // line table 2's base
  rk_lda(cpu, kFirstLine);
  if (cpu->flag_m) RK_HAND_OVER(0xA4B51D);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMode7NextLine));
  rk_lda(cpu, kLastLine);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMode7LastLine));
  rk_inc_at(cpu, rk_ea_abs(cpu, kMode7LineState));
  RK_JMP_CALLEE(kCallee_A4B52A, 0xA4B52A);
}

// $A4:B52A body: the line step; once the pair is complete, flip the
// selector, copy it to $7E:EF20 and go back to state 0.
uint32_t lines_more(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B52A, 6);
  RK_JSR_RET(0xB52A, kCallee_A4B5D1, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x24B52F, 6 + 3 + 6 + 6 + 5);
    rk_lda_at(cpu, rk_ea_long(kSelector));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0x0001));
    rk_sta_at(cpu, rk_ea_long(kSelector));
    rk_sta_at(cpu, rk_ea_long(kSelectorCopy));
    rk_stz_at(cpu, rk_ea_abs(cpu, kMode7LineState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B541, 6);
  RK_RTL(0xB541);
}

// $A4:B5D1 body: lines from $1C74 down, at most 96 in a call.
uint32_t line_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B5D1, 3 + 5 + 2 + 2 + 6 + 3);
  rk_rep(cpu, 0x30);
  // The tilt b: cb / 2 and sb.
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Tilt));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCosineBytes));
  rk_ldy(cpu, 0x0080);
  RK_JSL_RET(0xB5DF, kCallee_808AD8, 3 + 3 + 4 + 6 + 3 + 4 + 5 + 2 + 2 + 4 + 6 + 3 + 4 + 4 + 5 + 3);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kM7TiltCos));
  magnitude(cpu, kSineBytes, kM7TiltSin);
  // The angle a: sa and its sign, ca and its sign.
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kM7Sign));
  magnitude(cpu, kSineBytes, kM7SinA);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7SinANeg));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_and_imm(cpu, 0x0100);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B60C, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kM7SinANeg));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B60E, 4 + 6 + 3 + 4 + 4 + 5 + 2 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kM7Sign));
  magnitude(cpu, kCosineBytes, kM7CosA);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7CosANeg));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  rk_and_imm(cpu, 0x0100);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B627, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kM7CosANeg));
  } else {
    rk_branch_taken(cpu);
  }
  // The plane's scale h and its sign.
  RK_BLOCK(0x24B629, 4 + 5 + 2 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7Sign));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7ScaleH));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  if (cpu->flag_n) {
    RK_BLOCK(0x24B634, 3 + 2 + 7);
    negate_a(cpu);
    rk_inc_at(cpu, rk_ea_dp(cpu, kM7Sign));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B63A, 4 + 3 + 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kM7Scale));
  rk_lda(cpu, kLineBudget);
  rk_sta_at(cpu, rk_ea_dp(cpu, kM7Budget));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMode7NextLine));
  for (;;) {
    // The line L = Y: its entries, the distance d from the centre's line.
    RK_BLOCK(0x24B644, 4 + 2 + 2 + 2 + 2 + 2 + 5 + 5 + 2 + 2 + 5 + 5 + 4 + 4 + 4 + 5 + 2 + 5 + 2 + 4 + 2);
    rk_sty_at(cpu, rk_ea_dp(cpu, kM7Line));
    rk_tya(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kGoalFrameYLow));   // line table 1's base
    rk_sta_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));  // line 1's entry
    rk_tya(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kGoalMouthYLow));   // line table 2's base
    rk_sta_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));  // line 2's entry
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7Sign));
    rk_sta_at(cpu, rk_ea_dp(cpu, kM7LineSigns));
    rk_stz_at(cpu, rk_ea_dp(cpu, kM7LineScale));
    rk_lda_at(cpu, rk_ea_abs(cpu, kMode7CentreY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kBg1V));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kM7Line));
    if (cpu->flag_n) {
      RK_BLOCK(0x24B66B, 3 + 2 + 7 + 7);
      negate_a(cpu);
      rk_inc_at(cpu, rk_ea_dp(cpu, kM7LineSigns));
      rk_inc_at(cpu, rk_ea_dp(cpu, kM7LineScale));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24B673, 4 + 4 + 8);
    rk_sta_at(cpu, rk_ea_dp(cpu, kM7Distance));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kM7Scale));
    RK_JSL_RET(0xB677, kCallee_808AFF, 4 + 4 + 8);  // P1 = |d| x |h|
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7Distance));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kM7TiltSin));
    RK_JSL_RET(0xB67F, kCallee_808AD8, 3 + 3 + 4 + 2);
    rk_xba(cpu);
    rk_and_imm(cpu, 0x00FF);  // e
    rk_cmp_at(cpu, rk_ea_dp(cpu, kM7TiltCos));
    bool saturated = cpu->flag_c;
    if (!saturated) {
      RK_BLOCK(0x24B68B, 7 + 2);
      rk_lsr_at(cpu, rk_ea_dp(cpu, kM7LineScale));
      if (!cpu->flag_c) {
        RK_BLOCK(0x24B68F, 3 + 2);
        negate_a(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x24B693, 2 + 4 + 4 + 8);
      rk_clc(cpu);
      rk_adc_at(cpu, rk_ea_dp(cpu, kM7TiltCos));
      rk_ldy_at(cpu, rk_ea_dp(cpu, kM7Middle));
      RK_JSL_RET(0xB698, kCallee_808B7E, 3 + 2);  // Q = P1 / denominator
      rk_cmp_x(cpu, cpu->y, 0x0000);
      saturated = !cpu->flag_z;
    }
    if (!saturated) {
      RK_BLOCK(0x24B6A1, 2 + 4 + 8);
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_dp(cpu, kM7TiltSin));
      RK_JSL_RET(0xB6A4, kCallee_808AFF, 4 + 7 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kM7Middle));  // T
      rk_lsr_at(cpu, rk_ea_dp(cpu, kM7LineSigns));
      if (cpu->flag_c) {
        RK_BLOCK(0x24B6AE, 3 + 2);
        negate_a(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x24B6B2, 4 + 4 + 4 + 2 + 4 + 2);
      rk_sta_at(cpu, rk_ea_dp(cpu, kM7Product));
      rk_stz_at(cpu, rk_ea_dp(cpu, kM7LineSigns));
      rk_lda_at(cpu, rk_ea_dp(cpu, kM7Sign));
      rk_lsr_a(cpu);
      rk_lda_at(cpu, rk_ea_dp(cpu, kM7Scale));
      if (cpu->flag_c) {
        RK_BLOCK(0x24B6BD, 3 + 2);
        negate_a(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x24B6C1, 2 + 4 + 2);
      rk_clc(cpu);
      rk_adc_at(cpu, rk_ea_dp(cpu, kM7Product));
      if (cpu->flag_n) {
        RK_BLOCK(0x24B6C6, 3 + 2 + 7);
        negate_a(cpu);
        rk_inc_at(cpu, rk_ea_dp(cpu, kM7LineSigns));
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x24B6CC, 2 + 3 + 4 + 8);
      rk_tay(cpu);
      rk_lda(cpu, 0x0080);
      rk_stz_at(cpu, rk_ea_dp(cpu, kM7Product));
      RK_JSL_RET(0xB6D2, kCallee_808B7E, 3);  // s = 2 |h + T|
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24B6D8, 3);
      rk_lda(cpu, kSaturated);
    }
    // The line's matrix: s times the cosine and the sine of a.
    RK_BLOCK(0x24B6DB, 4 + 2 + 4 + 8);
    rk_sta_at(cpu, rk_ea_dp(cpu, kM7LineScale));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7CosA));
    RK_JSL_RET(0xB6E0, kCallee_808AFF, 4 + 4 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7CosANeg));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kM7LineSigns))));
    rk_lsr_a(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7Middle));
    if (cpu->flag_c) {
      RK_BLOCK(0x24B6ED, 3 + 2);
      negate_a(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24B6F1, 5 + 6 + 5 + 6 + 4 + 4 + 8);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));  // line 1's entry
    rk_sta_at(cpu, rk_ea_longx(cpu, kLineTables));
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));  // line 2's entry
    rk_sta_at(cpu, rk_ea_longx(cpu, kLineTables + 2));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kM7LineScale));
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7SinA));
    RK_JSL_RET(0xB703, kCallee_808AFF, 4 + 4 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7SinANeg));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kM7LineSigns))));
    rk_lsr_a(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kM7Middle));
    if (cpu->flag_c) {
      RK_BLOCK(0x24B710, 3 + 2);
      negate_a(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24B714, 5 + 6 + 3 + 2 + 5 + 6 + 4 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));  // line 1's entry
    rk_sta_at(cpu, rk_ea_longx(cpu, kLineTables + 2));
    negate_a(cpu);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));  // line 2's entry
    rk_sta_at(cpu, rk_ea_longx(cpu, kLineTables));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kM7Line));
    rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kMode7LastLine)));
    if (cpu->flag_z) {
      RK_BLOCK(0x24B72D, 2 + 6);
      rk_sec(cpu);
      RK_RTS(0xB72E);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B72F, 2 + 7 + 2);
    rk_dey(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kM7Budget));
    if (cpu->flag_z) break;
    RK_BLOCK(0x24B734, 3);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24B737, 5 + 2 + 6);
  rk_sty_at(cpu, rk_ea_abs(cpu, kMode7NextLine));
  rk_clc(cpu);
  RK_RTS(0xB73B);
}

}  // namespace

// $A4:B4E1: the per-frame Mode 7 step.
RECOMP_ROUTINE(CODE_A4B4E1_M0X0) { return frame_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B4E1_M1X1) { return frame_step(cpu, __func__); }

// $A4:B561: A = a scale word; Y = its cosine term, A = its sine term of the
// rotation angle $1ED4, X = twice the angle.
RECOMP_ROUTINE(CODE_A4B561_M0X0) {
  RK_ENTER(0x24B561, 4 + 2 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7Sign));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  if (cpu->flag_n) {
    RK_BLOCK(0x24B569, 3 + 2 + 7);
    negate_a(cpu);
    rk_inc_at(cpu, rk_ea_dp(cpu, kM7Sign));
  } else {
    rk_branch_taken(cpu);
  }
  // The doubled scale: (v x 256) / $80, kept to 16 bits.
  RK_BLOCK(0x24B56F, 4 + 2 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7Product));
  rk_tay(cpu);
  rk_lda(cpu, 0x0080);
  RK_JSL_RET(0xB575, kCallee_808B7E, 4 + 5 + 2 + 2 + 4 + 6 + 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kM7Scale));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCosineBytes));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kM7Scale));
  RK_JSL_RET(0xB587, kCallee_808AE9, 5 + 2 + 3 + 3 + 3 + 4 + 3 + 2);
  // The cosine's sign: bit 8 of n + $80, against the scale's sign.
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  rk_and_imm(cpu, 0x01FF);
  rk_cmp_m(cpu, cpu->a, 0x0100);
  rk_lda_at(cpu, rk_ea_dp(cpu, kM7Sign));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_c) {
    RK_BLOCK(0x24B59F, 3);
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0x0001));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B5A2, 2 + 4 + 2);
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kM7Middle));
  if (cpu->flag_c) {
    RK_BLOCK(0x24B5A7, 3 + 2);
    negate_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B5AB, 4 + 5 + 6 + 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kM7TiltCos));
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kSineBytes));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kM7Scale));
  RK_JSL_RET(0xB5B4, kCallee_808AE9, 5 + 3 + 4 + 2);
  // The sine's sign: n of $0100 or more.
  rk_lda_at(cpu, rk_ea_abs(cpu, kMode7Angle));
  rk_cmp_m(cpu, cpu->a, 0x0100);
  rk_lda_at(cpu, rk_ea_dp(cpu, kM7Sign));
  if (cpu->flag_c) {
    RK_BLOCK(0x24B5C2, 3);
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0x0001));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B5C5, 2 + 4 + 2);
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kM7Middle));
  if (cpu->flag_c) {
    RK_BLOCK(0x24B5CA, 3 + 2);
    negate_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B5CE, 4 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kM7TiltCos));
  RK_RTL(0xB5D0);
}

// $A4:B561 with 8-bit registers: STZ $0E, CLC, ADC #$80, then the
// interpreter at the immediate's high byte.
RECOMP_ROUTINE(CODE_A4B561_M1X1) {
  RK_ENTER(0x24B561, 3 + 2 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kM7Sign));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  RK_HAND_OVER(0xA4B566);
}

// $A4:B502: the line tables' start state.
RECOMP_ROUTINE(bank_24_B502_M0X0) { return lines_start(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B502_M1X1) { return lines_start(cpu, __func__); }

// $A4:B52A: the line tables' continue state.
RECOMP_ROUTINE(bank_24_B52A_M0X0) { return lines_more(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B52A_M1X1) { return lines_more(cpu, __func__); }

// $A4:B541: the empty state.
RECOMP_ROUTINE(bank_24_B541_M0X0) {
  RK_ENTER(0x24B541, 6);
  RK_RTL(0xB541);
}
RECOMP_ROUTINE(bank_24_B541_M1X1) {
  RK_ENTER(0x24B541, 6);
  RK_RTL(0xB541);
}

// $A4:B5D1: the line step of the line tables.
RECOMP_ROUTINE(bank_24_B5D1_M0X0) { return line_step(cpu, __func__); }
RECOMP_ROUTINE(bank_24_B5D1_M1X1) { return line_step(cpu, __func__); }
