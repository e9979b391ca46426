// Range colour fades: operation 3 steps every colour of a range in bank $7E
// one unit toward black, operation 5 one unit toward white, once per period
// of passes with an upload request, optionally the fixed colour too; after
// 31 steps the slot is freed.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"

namespace {

// Direct-page scratch of the range fades (D = 0).
enum RangeFadeDp : uint8_t {
  kFadeRangeEnd = 0x00,  // word: E, the loop's end
  kFadeColour = 0x04,    // word: the colour being brightened
  kFadeUnitR = 0x08,     // words: the brightening units
  kFadeUnitG = 0x0A,
  kFadeUnitB = 0x0C,
  kFadePartial = 0x0E,  // word: red, then red and green
};

// The sites of one body: entry, the JSL of the upload request, the freeing
// JMP, the step, the fixed-colour JSR, the colour loop and the RTL.
struct RangeFadeSites {
  uint16_t entry, upload, end, step, fixed, loop, rtl;
};

// $80:A578 / $80:A6BC: the pass frame and one step over the range.
uint32_t range_fade(CpuState *cpu, const char *name, const RangeFadeSites &s, bool brighten) {
  RK_ENTER_AS(name, s.entry, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  if (!cpu->flag_z) {
    RK_BLOCK((uint16_t)(s.entry + 4), 8 + 6);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    RK_RTL((uint16_t)(s.entry + 6));
  }
  rk_branch_taken(cpu);
  RK_BLOCK(s.upload, 8);
  RK_JSL_RET(s.upload, kCallee_80A310, 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_cmp_m(cpu, cpu->a, 0x0020);
  if (cpu->flag_m) RK_HAND_OVER(0x800000u | (uint16_t)(s.upload + 10));  // the operand's high byte
  if (cpu->flag_c) {
    RK_BLOCK(s.end, 3);
    RK_JMP(CODE_80A2D9_M0X0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(s.step, 5 + 5 + 4 + 3 + 2);
  if (brighten) {
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFadeUnitR));
    rk_lda(cpu, 0x0020);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFadeUnitG));
    rk_lda(cpu, 0x0400);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFadeUnitB));
  }
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_pha(cpu);
  rk_bit_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    RK_BLOCK(s.fixed, 6);
    if (brighten) {
      RK_JSR_RET(s.fixed, kCallee_80A711, 5 + 3 + 5 + 5 + 4 + 5 + 4 + 5 + 2);
    } else {
      RK_JSR_RET(s.fixed, kCallee_80A5BE, 5 + 3 + 5 + 5 + 4 + 5 + 4 + 5 + 2);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK((uint16_t)(s.fixed + 3), 5 + 3 + 5 + 5 + 4 + 5 + 4 + 5 + 2);
  }
  rk_pla(cpu);
  rk_and_imm(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_sta_at(cpu, rk_ea_dp(cpu, kFadeRangeEnd));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(s.loop, 6 + 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    if (brighten) {
      RK_JSR_RET((uint16_t)(s.loop + 4), kCallee_80A71C, 6 + 2 + 2 + 4 + 2);
    } else {
      RK_JSR_RET((uint16_t)(s.loop + 4), kCallee_80A5C9, 6 + 2 + 2 + 4 + 2);
    }
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kFadeRangeEnd)));
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(s.rtl, 6);
  RK_RTL(s.rtl);
}

// $80:A5BE / $80:A711: the fixed colour $1EE0 through the per-colour step,
// set again through $80:8A2E.
uint32_t fixed_colour(CpuState *cpu, const char *name, uint16_t entry, bool brighten) {
  RK_ENTER_AS(name, entry, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowFixedColour));
  if (brighten) {
    RK_JSR_RET((uint16_t)(entry + 3), kCallee_80A71C, 8);
  } else {
    RK_JSR_RET((uint16_t)(entry + 3), kCallee_80A5C9, 8);
  }
  RK_JSL_RET((uint16_t)(entry + 6), kCallee_808A2E, 6);
  RK_RTS((uint16_t)(entry + 10));
}

// $80:A572 / $80:A6B6: TAX; JSL body; RTS.
uint32_t range_fade_op(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 2 + 8);
  rk_tax(cpu);
  if (entry == 0xA572) {
    RK_JSL_RET(0xA573, kCallee_80A578, 6);
  } else {
    RK_JSL_RET(0xA6B7, kCallee_80A6BC, 6);
  }
  RK_RTS((uint16_t)(entry + 5));
}

const RangeFadeSites kDarken = {0xA578, 0xA57F, 0xA58C, 0xA58F, 0xA59A, 0xA5AC, 0xA5BD};
const RangeFadeSites kBrighten = {0xA6BC, 0xA6C3, 0xA6D0, 0xA6D3, 0xA6ED, 0xA6FF, 0xA710};

}  // namespace

// $80:A572: operation 3, the range fade toward black.
RECOMP_ROUTINE(bank_00_A572_M0X0) { return range_fade_op(cpu, __func__, 0xA572); }
// $80:A6B6: operation 5, the range fade toward white.
RECOMP_ROUTINE(bank_00_A6B6_M0X0) { return range_fade_op(cpu, __func__, 0xA6B6); }

// $80:A578: one pass of operation 3 for slot X (8-bit: as far as the
// comparison of the step count).
RECOMP_ROUTINE(CODE_80A578_M0X0) { return range_fade(cpu, __func__, kDarken, false); }
RECOMP_ROUTINE(CODE_80A578_M1X1) { return range_fade(cpu, __func__, kDarken, false); }
// $80:A6BC: one pass of operation 5 for slot X.
RECOMP_ROUTINE(CODE_80A6BC_M0X0) { return range_fade(cpu, __func__, kBrighten, true); }
RECOMP_ROUTINE(CODE_80A6BC_M1X1) { return range_fade(cpu, __func__, kBrighten, true); }

// $80:A5BE / $80:A711: the fixed colour one unit darker / brighter.
RECOMP_ROUTINE(bank_00_A5BE_M0X0) { return fixed_colour(cpu, __func__, 0xA5BE, false); }
RECOMP_ROUTINE(bank_00_A711_M0X0) { return fixed_colour(cpu, __func__, 0xA711, true); }

// $80:A5C9: each non-zero component of the colour in A one unit lower.
RECOMP_ROUTINE(bank_00_A5C9_M0X0) {
  RK_ENTER(0x00A5C9, 2 + 3 + 2);
  rk_sec(cpu);
  rk_bit_imm(cpu, 0x001F);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A5CF, 2);
    rk_dec_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A5D0, 3 + 2);
  rk_bit_imm(cpu, 0x03E0);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A5D5, 3);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0020));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A5D8, 3 + 2);
  rk_bit_imm(cpu, 0x7C00);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A5DD, 3);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0400));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A5E0, 6);
  RK_RTS(0xA5E0);
}

// $80:A71C: each component of the colour in A plus its unit ($08, $0A,
// $0C), at most 31; bit 15 dropped.
RECOMP_ROUTINE(bank_00_A71C_M0X0) {
  RK_ENTER(0x00A71C, 4 + 3 + 2 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFadeColour));
  rk_and_imm(cpu, 0x001F);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kFadeUnitR))));
  rk_bit_imm(cpu, 0xFFE0);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A729, 3);
    rk_lda(cpu, 0x001F);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A72C, 4 + 4 + 3 + 2 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFadePartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFadeColour));
  rk_and_imm(cpu, 0x03E0);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kFadeUnitG))));
  rk_bit_imm(cpu, 0xFC00);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A73B, 3);
    rk_lda(cpu, 0x03E0);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A73E, 4 + 4 + 4 + 3 + 2 + 4 + 2);
  rk_ora_at(cpu, rk_ea_dp(cpu, kFadePartial));
  rk_sta_at(cpu, rk_ea_dp(cpu, kFadePartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFadeColour));
  rk_and_imm(cpu, 0x7C00);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kFadeUnitB))));
  if (cpu->flag_n) {
    RK_BLOCK(0x00A74C, 3);
    rk_lda(cpu, 0x7C00);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A74F, 4 + 6);
  rk_ora_at(cpu, rk_ea_dp(cpu, kFadePartial));
  RK_RTS(0xA751);
}
