// The ball's predicted coordinates after the number of frames in Y: the
// magnitude of one 8.8 velocity component times the low byte of Y (signed)
// on the PPU multiplier, divided by 256, given the sign of the velocity's
// whole-unit word and added to the ball's pitch y ($80:D8F3) or x ($80:D923).
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"

using namespace kin_motion;
using namespace kin_ball;

namespace {

// From the first STA $211B, with an 8-bit accumulator: the magnitude as the
// multiplicand (low byte, XBA, high byte), the low byte of Y twice as the
// factor, then REP #$20.
#define MULTIPLY_BY_FRAMES()                                \
  do {                                                      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));          \
    rk_xba(cpu);                                            \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplicand));          \
    rk_tya(cpu);                                            \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));            \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMultiplier));            \
    rk_rep(cpu, 0x20);                                      \
  } while (0)
constexpr uint32_t kMultiplyCycles = 4 + 3 + 4 + 2 + 4 + 4 + 3;
// The tail's first block: the sign word, ASL, the product, BCC.
constexpr uint32_t kSignCycles = 5 + 2 + 5 + 2;

// LDX #$0400 and the load of the velocity word; with an 8-bit index the
// same bytes read as LDX #$00, TSB $BD and AND on the second operand.
#define VELOCITY_OR_STRAY(field, and_ea)                    \
  do {                                                      \
    if (cpu->flag_x) {                                      \
      rk_ldx(cpu, 0x00);                                    \
      rk_tsb_at(cpu, rk_ea_dp(cpu, kStrayBD));              \
      rk_and_at(cpu, (and_ea));                             \
    } else {                                                \
      rk_ldx(cpu, kBallPage);                               \
      rk_lda_at(cpu, rk_ea_absx(cpu, (field)));             \
    }                                                       \
  } while (0)

// EOR #$FF; SBC $20:E21A,X: the 8-bit reading of EOR #$FFFF; INC A; SEP #$20.
#define NEGATE_M1()                                                          \
  do {                                                                       \
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));                     \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x20E21A)))); \
  } while (0)

// EOR #$FFFF; INC A with a 16-bit accumulator.
#define NEGATE16()                                           \
  do {                                                       \
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));          \
    rk_inc_a(cpu);                                           \
  } while (0)

// $80:D8F3 body: the ball's pitch y after Y frames.
uint32_t predict_y(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D8F3, cpu->flag_x ? 2 + (cpu->flag_m ? 5 + 7 : 7 + 8) + 2 : 3 + 5 + 2);
  VELOCITY_OR_STRAY(kPageVelYMid, rk_ea_dpindl(cpu, 0x00));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $D8FF
    RK_BLOCK(0x00D8FF, 3 + kMultiplyCycles + kSignCycles);
    rk_sep(cpu, 0x20);
  } else if (cpu->flag_m) {
    RK_BLOCK(0x00D8FB, 2 + 5 + kMultiplyCycles + kSignCycles);
    NEGATE_M1();  // on at $80:D901 with A 8 bits wide
  } else {
    RK_BLOCK(0x00D8FB, 3 + 2);
    NEGATE16();
    RK_BLOCK(0x00D8FF, 3 + kMultiplyCycles + kSignCycles);
    rk_sep(cpu, 0x20);
  }
  MULTIPLY_BY_FRAMES();
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelY));
  rk_asl_a(cpu);  // C = the sign of the whole-unit word
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
  if (cpu->flag_c) {
    RK_BLOCK(0x00D91A, 3 + 2);
    NEGATE16();
  } else {
    rk_branch_taken(cpu);  // BCC $D91E
  }
  RK_BLOCK(0x00D91E, 2 + 5 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kPagePitchY));
  RK_RTL(0xD922);
}

// $80:D923 body: the ball's x after Y frames, from its x velocity.
uint32_t predict_x(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D923, cpu->flag_x ? 2 + 5 + 4 + 2 : 3 + 5 + 2);
  VELOCITY_OR_STRAY(kPageVelXMid, rk_ea_sr(cpu, 0x00));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $D92F
    RK_BLOCK(0x00D92F, 3 + kMultiplyCycles + kSignCycles);
    rk_sep(cpu, 0x20);
  } else if (cpu->flag_m) {
    RK_BLOCK(0x00D92B, 2 + 5 + kMultiplyCycles + kSignCycles);
    NEGATE_M1();  // on at $80:D931 with A 8 bits wide
  } else {
    RK_BLOCK(0x00D92B, 3 + 2);
    NEGATE16();
    RK_BLOCK(0x00D92F, 3 + kMultiplyCycles + kSignCycles);
    rk_sep(cpu, 0x20);
  }
  MULTIPLY_BY_FRAMES();
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelX));
  rk_asl_a(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductMid));
  if (cpu->flag_c) {
    RK_BLOCK(0x00D94A, 3 + 2);
    NEGATE16();
  } else {
    rk_branch_taken(cpu);  // BCC $D94E
  }
  RK_BLOCK(0x00D94E, 2 + 5 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kPageX));
  RK_RTL(0xD952);
}

}  // namespace

// $80:D8F3: the ball's pitch y after Y frames.
RECOMP_ROUTINE(CODE_80D8F3_M0X0) { return predict_y(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D8F3_M0X1) { return predict_y(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D8F3_M1X1) { return predict_y(cpu, __func__); }
// $80:D923: the ball's x after Y frames, from its x velocity.
RECOMP_ROUTINE(CODE_80D923_M0X0) { return predict_x(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D923_M1X1) { return predict_x(cpu, __func__); }
