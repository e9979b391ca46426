// Velocity from a 64-step direction and a speed: the direction of the
// object's facing ($80:DDBE), of a facing in X ($80:DDC0) or in A
// ($80:DDC6) is kept in +$58; each axis's magnitude from the direction
// records times the low byte of Y, on the PPU multiplier, becomes the middle
// word of its cleared 16.16 velocity with the sign of the direction's
// quadrant.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

using namespace kin_motion;

constexpr uint16_t kMultiplicand = 0x211B;
constexpr uint16_t kMultiplier = 0x211C;
constexpr uint16_t kProductMid = 0x2135;  // a word: bits 8-23 of the product
constexpr uint32_t kBrkCycles = 8;        // an immediate's high byte where the interpreter goes on

// SEP #$20; STA $211B; XBA; STA $211B; TYA; STA $211C; STA $211C; REP #$20:
// the magnitude word in A times the speed byte in Y.
void multiply_by_speed(CpuState *cpu) {
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));
  rk_rep(cpu, 0x20);
}

// DEC whole; EOR #$FFFF; INC A: the negative of the product, the velocity's
// whole word $FFFF.
void negate_into(CpuState *cpu, uint8_t whole) {
  rk_dec_at(cpu, rk_ea_dp(cpu, whole));
  rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
}

// $80:DDBE, $80:DDC0 and $80:DDC6 body (`entry` is the one called). With
// 8-bit registers the interpreter goes on after the AND of $80:DDC0
// ($80:DDC5) or of $80:DDC6 ($80:DDD2).
uint32_t velocity(CpuState *cpu, const char *name, uint32_t entry) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  const uint32_t lookup = 4 + w + 2 + w + (cpu->flag_m ? kBrkCycles : 0);            // LDA $9632,X; AND
  // STA $58, the four STZ and the AND; then ASL, ASL, TAX, LDA, BEQ, or the BRK.
  const uint32_t clear = 3 + w + 4 * (4 + w) + 2 + w + (cpu->flag_m ? kBrkCycles : 2 + 2 + 2 + 5 + 2);
  RK_ENTER_AS(name, entry, entry == 0x00DDBE ? 3 + w : entry == 0x00DDC0 ? lookup : clear);
  if (entry == 0x00DDBE) {
    rk_ldx_at(cpu, rk_ea_dp(cpu, kPageFacing));
    RK_BLOCK(0x00DDC0, lookup);
  }
  if (entry != 0x00DDC6) {
    rk_lda_at(cpu, rk_ea_absx(cpu, kFacingDirectionTable));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_m) RK_HAND_OVER(0x80DDC5);
    RK_BLOCK(0x00DDC6, clear);
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageDirection));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelXFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelYFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelY));
  rk_and_imm(cpu, 0x001F);
  if (cpu->flag_m) RK_HAND_OVER(0x80DDD2);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kDirectionVectors));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00DDDB, 3 + 5 + 3 + 5 + 2 + 4 + 4 + 3 + 4 + 2 + 3 + 3 + 5 + 2);
    multiply_by_speed(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageDirection));
    rk_sec(cpu);
    rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
    rk_cmp16(cpu, cpu->a, 0x0020);  // C clear: $10-$2F, x negative
    rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00DDFB, 2);
      if (!cpu->flag_c) {
        RK_BLOCK(0x00DDFD, 7 + 3 + 2);
        negate_into(cpu, kPageVelX);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00DE03, 4);
      rk_sta_at(cpu, rk_ea_dp(cpu, kPageVelXMid));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00DE05, 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kDirectionVectors + 2));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00DE0A, 3 + 5 + 3 + 5 + 2 + 4 + 4 + 3 + 4 + 3 + 5 + 2);
    multiply_by_speed(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageDirection));
    rk_cmp16(cpu, cpu->a, 0x0020);  // C set: $20 and above, y negative
    rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00DE26, 2);
      if (cpu->flag_c) {
        RK_BLOCK(0x00DE28, 7 + 3 + 2);
        negate_into(cpu, kPageVelY);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00DE2E, 4);
      rk_sta_at(cpu, rk_ea_dp(cpu, kPageVelYMid));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00DE30, 6);
  RK_RTL(0xDE30);
}

}  // namespace

// $80:DDBE: the velocity in the direction of the object's facing at the speed in Y.
RECOMP_ROUTINE(CODE_80DDBE_M0X0) { return velocity(cpu, __func__, 0x00DDBE); }
RECOMP_ROUTINE(CODE_80DDBE_M1X1) { return velocity(cpu, __func__, 0x00DDBE); }
// $80:DDC0: the same for the facing in X.
RECOMP_ROUTINE(CODE_80DDC0_M0X0) { return velocity(cpu, __func__, 0x00DDC0); }
RECOMP_ROUTINE(CODE_80DDC0_M1X1) { return velocity(cpu, __func__, 0x00DDC0); }
// $80:DDC6: the velocity in the 64-step direction in A at the speed in Y.
RECOMP_ROUTINE(CODE_80DDC6_M0X0) { return velocity(cpu, __func__, 0x00DDC6); }
RECOMP_ROUTINE(CODE_80DDC6_M1X1) { return velocity(cpu, __func__, 0x00DDC6); }
