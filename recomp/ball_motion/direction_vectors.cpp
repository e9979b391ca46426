// Direction vectors on the picture processor's multiplier: $83:9D6C and
// $83:9E32 look up the x and y magnitudes of a 64-step direction (modulo 32)
// in their tables of bank $81, multiply each by the signed byte in Y on
// M7A x M7B ($211B twice, $211C twice, the product from $2134-$2136) and
// give the sign step $83:9E92 the 16.16 components: the product's low word
// is the fraction, its bits 16-23 the integer's low byte (no sign extension),
// and only the sign step makes a component negative.
#include "recomp/ball_motion/ball_motion.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

using namespace ball_motion;

// Direct-page results (D = 0).
enum VectorScratch : uint8_t {
  kDpXWhole = 0x00,  // x component, integer word
  kDpXFrac = 0x02,   // x component, fraction word
  kDpYWhole = 0x04,  // y component, integer word
  kDpYFrac = 0x06,   // y component, fraction word
  kDpDirection = 0x08,
};
// The picture processor's multiplier (DB reaches $2100-$213F).
constexpr uint16_t kM7A = 0x211B;
constexpr uint16_t kM7B = 0x211C;
constexpr uint16_t kProductLow = 0x2134;
constexpr uint16_t kProductMid = 0x2135;
constexpr uint16_t kProductHigh = 0x2136;
constexpr uint16_t kDirectionMask = 0x003F;
constexpr uint16_t kHalfTurn = 0x0020;
constexpr uint16_t kQuarterTurn = 0x0010;

// One component: the magnitude word at table + X (low byte first) into M7A,
// the low byte of Y twice into M7B, the product's three bytes into the
// fraction word and the integer's low byte.
void component(CpuState *cpu, uint32_t magnitude, uint8_t frac, uint8_t whole) {
  rk_lda_at(cpu, rk_ea_longx(cpu, magnitude));
  rk_sta_at(cpu, rk_ea_abs(cpu, kM7A));
  rk_lda_at(cpu, rk_ea_longx(cpu, magnitude + 1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kM7A));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kM7B));
  rk_sta_at(cpu, rk_ea_abs(cpu, kM7B));
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductLow));
  rk_sta_at(cpu, rk_ea_dp(cpu, frac));
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)(frac + 1)));
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, whole));
}

// LDA #$0000; SBC frac; STA frac; LDA #$0000; SBC whole; STA whole: the pair
// negated, the carry of the compare before starting the subtraction.
void negate(CpuState *cpu, uint8_t frac, uint8_t whole) {
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, frac));
  rk_sta_at(cpu, rk_ea_dp(cpu, frac));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, whole));
  rk_sta_at(cpu, rk_ea_dp(cpu, whole));
}

// $83:9D6C / $83:9E32 body from `entry` (bank bit 23 clear) with the table
// of x and y magnitudes `table`; both end in the sign step $83:9E92 ($83:9D6C
// by JMP from $83:9DCC, $83:9E32 running on into it).
uint32_t direction_vector(CpuState *cpu, const char *name, uint32_t entry, uint32_t table) {
  RK_ENTER_AS(name, entry, 3 + 4 + 3 + 2);
  rk_and_imm(cpu, kDirectionMask);
  if (cpu->flag_m) RK_HAND_OVER(0x800000 | (entry + 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDirection));
  rk_cmp_m(cpu, cpu->a, kHalfTurn);
  if (cpu->flag_c) {
    RK_BLOCK(entry + 0x0A, 3);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kHalfTurn));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(entry + 0x0D, 4 + 4 + 2 + 2 + 2 + 3 + 2 * (5 + 4 + 5 + 4 + 2 + 4 + 4 + 4 + 3 + 4 + 3 + 4 + 3) + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpXWhole));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpYWhole));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  component(cpu, table, kDpXFrac, kDpXWhole);
  component(cpu, table + 2, kDpYFrac, kDpYWhole);
  rk_rep(cpu, 0x20);
  if (entry == 0x039D6C) rk_branch_taken(cpu);  // JMP $9E92
  // $83:9E92: x negated for directions 16 to 47, y for 32 to 63.
  RK_BLOCK(0x039E92, 4 + 2 + 3 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDirection));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kQuarterTurn));
  rk_and_imm(cpu, kDirectionMask);
  rk_cmp_m(cpu, cpu->a, kHalfTurn);
  if (cpu->flag_c) {
    RK_BLOCK(0x039EA0, 2 * (3 + 4 + 4));
    negate(cpu, kDpXFrac, kDpXWhole);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039EAE, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDirection));
  rk_cmp_m(cpu, cpu->a, kHalfTurn);
  if (cpu->flag_c) {
    RK_BLOCK(0x039EB5, 2 * (3 + 4 + 4));
    negate(cpu, kDpYFrac, kDpYWhole);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039EC3, 6);
  RK_RTL(0x9EC3);
}

}  // namespace

// $83:9D6C: the vector of the launch follow-up ($81:A557 magnitudes).
RECOMP_ROUTINE(CODE_839D6C_M0X0) { return direction_vector(cpu, __func__, 0x039D6C, 0x81A557); }
RECOMP_ROUTINE(CODE_839D6C_M1X1) { return direction_vector(cpu, __func__, 0x039D6C, 0x81A557); }

// $83:9E32: the vector of the ball-state update ($81:A5D7 magnitudes).
RECOMP_ROUTINE(CODE_839E32_M0X0) { return direction_vector(cpu, __func__, 0x039E32, 0x81A5D7); }
RECOMP_ROUTINE(CODE_839E32_M1X1) { return direction_vector(cpu, __func__, 0x039E32, 0x81A5D7); }
