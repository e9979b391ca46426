// Pitch coordinates and the overview map: an object's pitch x and y from its
// object coordinates and the view origin ($80:DCA9), its two map bytes from
// the pitch coordinates on the PPU multiplier ($80:DCBD), and the pitch bits
// 15, 13 and 12 of its sprite word ($80:DCF7, also the tail of $80:DCBD).
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/special_matches/special_matches_wram.h"

namespace {

using namespace kin_motion;

constexpr uint16_t kMultiplicand = 0x211B;  // two byte stores, low byte first
constexpr uint16_t kMultiplier = 0x211C;
constexpr uint16_t kProductMid = 0x2135;  // bits 8-15 of the signed product

// SBC with the operand's value at the accumulator's width.
inline void sbc_value(CpuState *cpu, uint16_t v) { rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, v)); }
inline void adc_value(CpuState *cpu, uint16_t v) { rk_set_am(cpu, rk_adc_m(cpu, cpu->a, v)); }

// $80:DCA9 body: pitch y = [$009A] + y; pitch x = [$0098] + x - pitch y.
uint32_t pitch_coords(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;  // one cycle more per access with 16-bit A
  RK_ENTER_AS(name, 0x00DCA9, 4 + 2 + 3 + 3 + 4 + 2 + 3 + 2 + 3 + 3 + 8 * w + 6);  // to the RTL
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_sec(cpu);
  sbc_value(cpu, rk_rd_m(cpu, rk_ea_dp(cpu, kPagePitchY)));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchX));
  RK_RTL(0xDCBC);
}

// One coordinate to its map byte: multiplicand = the pitch word (low byte
// first), multiplier = the scale byte stored twice, then bits 8-15 of the
// product plus the map offset (8-bit accumulator).
void map_byte(CpuState *cpu, uint8_t low, uint8_t high, uint16_t scale, uint8_t offset, uint8_t out) {
  rk_lda_at(cpu, rk_ea_dp(cpu, low));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_lda_at(cpu, rk_ea_dp(cpu, high));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_lda_at(cpu, rk_ea_abs(cpu, scale));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
  rk_clc(cpu);
  adc_value(cpu, offset);
  rk_sta_at(cpu, rk_ea_dp(cpu, out));
}

// $80:DCBD and $80:DCF7 body (`entry` is the one called): the map bytes
// (from $80:DCBD only), then the sprite word's pitch bits: $B000 beyond the
// line half the width + 48 across, or for a pitch x from $8000 to $FFBF or
// from half the length up to the width; $A000 otherwise. With an 8-bit
// accumulator at $80:DCF7 the interpreter goes on after ADC #$30; with 8-bit
// index registers at $80:DD20 after CPY #$C0 and the long SBC the mask's
// bytes read as.
uint32_t map_and_bits(CpuState *cpu, const char *name, uint32_t entry) {
  const bool map = entry == 0x00DCBD;
  const uint32_t xw = cpu->flag_x ? 0 : 1;  // one cycle more per index access with 16-bit X
  // From $80:DCF7 to the first branch (16-bit A); with 8-bit A the three
  // instructions and the BRK of the immediate's high byte.
  const uint32_t bits = 5 + 2 + 3 + 4 + 5 + 2 + 4 + 4 + 3 + 3 + xw + 3 + xw + 2;
  RK_ENTER_AS(name, entry, map ? 3 + 2 * (3 + 4 + 3 + 4 + 4 + 4 + 4 + 4 + 2 + 2 + 3) + 3 : cpu->flag_m ? 4 + 2 + 2 + 8 : bits);
  if (map) {
    rk_sep(cpu, 0x20);
    map_byte(cpu, kPagePitchX, kPagePitchXHigh, kMapScaleX, 0x55, kPageMapX);
    map_byte(cpu, kPagePitchY, kPagePitchYHigh, kMapScaleY, 0x9F, kPageMapY);
    rk_rep(cpu, 0x20);
    // Runs on into $80:DCF7 with a 16-bit accumulator.
    RK_BLOCK(0x00DCF7, bits);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_clc(cpu);
  adc_value(cpu, 0x0030);
  if (cpu->flag_m) RK_HAND_OVER(0x80DCFD);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork1));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_and_imm(cpu, 0x4FFF);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPagePitchY));
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kPageWork0)));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto b000;
  }
  RK_BLOCK(0x00DD11, 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPagePitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DD20, cpu->flag_x ? 2 + 6 + 8 : 3 + 2);
    if (cpu->flag_x) {
      // CPY #$C0; SBC $09:06B0,X, then the interpreter at the $00 of ORA #$B000.
      rk_cmp_x(cpu, cpu->y, 0xC0);
      sbc_value(cpu, rk_rd_m(cpu, rk_ea_longx(cpu, 0x090000u | special_matches_wram::kTargetSprite1)));
      RK_HAND_OVER(0x80DD26);
    }
    rk_cmp_x(cpu, cpu->y, 0xFFC0);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto a000;
    }
    goto b000;
  }
  RK_BLOCK(0x00DD15, 4 + 2);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kPitchWidth)));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto a000;
  }
  RK_BLOCK(0x00DD1A, 3 + 2);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kPageWork1)));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto b000;
  }
  RK_BLOCK(0x00DD1E, 3);
  goto a000;
b000:
  RK_BLOCK(0x00DD25, 3 + 4 + 6);
  rk_ora_imm(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  RK_RTL(0xDD2A);
a000:
  RK_BLOCK(0x00DD2B, 3 + 4 + 6);
  rk_ora_imm(cpu, 0xA000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  RK_RTL(0xDD30);
}

}  // namespace

// $80:DCA9: the object's pitch coordinates from its position and the view origin.
RECOMP_ROUTINE(CODE_80DCA9_M0X0) { return pitch_coords(cpu, __func__); }
RECOMP_ROUTINE(CODE_80DCA9_M1X1) { return pitch_coords(cpu, __func__); }
// $80:DCBD: the object's overview-map bytes and the pitch bits of its sprite word.
RECOMP_ROUTINE(CODE_80DCBD_M0X0) { return map_and_bits(cpu, __func__, 0x00DCBD); }
RECOMP_ROUTINE(CODE_80DCBD_M1X1) { return map_and_bits(cpu, __func__, 0x00DCBD); }
// $80:DCF7: the pitch bits of the object's sprite word.
RECOMP_ROUTINE(CODE_80DCF7_M0X0) { return map_and_bits(cpu, __func__, 0x00DCF7); }
RECOMP_ROUTINE(CODE_80DCF7_M1X1) { return map_and_bits(cpu, __func__, 0x00DCF7); }
