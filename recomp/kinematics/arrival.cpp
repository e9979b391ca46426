// The ball's arrival-time divides: how many frames the ball, moving on with
// its velocity, needs to reach a side line ($80:D80F), the object's y
// ($80:D82F), the object's pitch x ($80:D84E), an end line ($80:D878) or a
// line 8 units inside an end line ($80:D8BF). Each forms a distance in whole
// units and a rate in 1/256 units per frame and divides on the hardware
// divider; N comes back set when the line is behind the ball or the
// quotient is $8000 or more (a zero divisor gives $FFFF).
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"

using namespace kin_motion;
using namespace kin_ball;

namespace {

// SBC with an operand at the accumulator's width.
#define ARRIVAL_SBC_AT(ea) rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, (ea))))
#define ARRIVAL_SBC_IMM(v) rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, (v)))
// EOR #$FFFF, or EOR #$FF with an 8-bit accumulator.
#define ARRIVAL_EOR_ONES()                                                      \
  do {                                                                          \
    if (cpu->flag_m) rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));      \
    else rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));                        \
  } while (0)

// $80:D8A0: A = distance, Y = rate. Dividend (distance x 16) to $4204 (one
// byte with an 8-bit accumulator), bits 4-11 of the rate to $4206, three
// passes of the wait loop, then A = 0 and Y = the quotient (its low byte
// with 8-bit index registers). Returns with a 16-bit accumulator.
#define DIVIDE_TAIL()                                                           \
  do {                                                                          \
    RK_BLOCK(0x00D8A0, 4 * 2 + (cpu->flag_m ? 4 : 5) + 2 + 4 * 2 + 3 + 4 + 2);  \
    rk_asl_a(cpu);                                                              \
    rk_asl_a(cpu);                                                              \
    rk_asl_a(cpu);                                                              \
    rk_asl_a(cpu);                                                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, kDividend));                                  \
    rk_tya(cpu);                                                                \
    rk_lsr_a(cpu);                                                              \
    rk_lsr_a(cpu);                                                              \
    rk_lsr_a(cpu);                                                              \
    rk_lsr_a(cpu);                                                              \
    rk_sep(cpu, 0x20);                                                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, kDivisor));                                   \
    rk_lda(cpu, 0x03);                                                          \
    for (;;) {                                                                  \
      RK_BLOCK(0x00D8B3, 2 + 2); /* DEC A; BNE $D8B3 */                         \
      rk_dec_a(cpu);                                                            \
      if (cpu->flag_z) break;                                                   \
      rk_branch_taken(cpu);                                                     \
    }                                                                           \
    RK_BLOCK(0x00D8B6, 3 + 3 + (cpu->flag_x ? 4 : 5) + 6);                      \
    rk_rep(cpu, 0x20);                                                          \
    rk_lda(cpu, 0x0000);                                                        \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kQuotient));                                  \
    RK_RTL(0xD8BE);                                                             \
  } while (0)

// A return with N set (the line behind the ball, or moving away from it).
#define ARRIVAL_RTL(site)      \
  do {                         \
    RK_BLOCK(site, 6);         \
    RK_RTL((uint16_t)(site));  \
  } while (0)

// BPL $80:D8A0, else the RTL at `site`.
#define DIVIDE_UNLESS_NEGATIVE(site) \
  do {                               \
    if (!cpu->flag_n) {              \
      rk_branch_taken(cpu);          \
      DIVIDE_TAIL();                 \
    }                                \
    ARRIVAL_RTL(site);               \
  } while (0)

// The first two instructions of $80:D80F, $80:D82F: LDX #$0400; LDA $0027,X
// (the ball's y velocity). With 8-bit registers the same bytes read as
// LDX #$00; TSB $BD; AND [$00].
#define BALL_Y_VELOCITY()                                     \
  do {                                                        \
    if (cpu->flag_x) {                                        \
      rk_ldx(cpu, 0x00);                                      \
      rk_tsb_at(cpu, rk_ea_dp(cpu, kStrayBD));                \
      rk_and_at(cpu, rk_ea_dpindl(cpu, 0x00));                \
    } else {                                                  \
      rk_ldx(cpu, kBallPage);                                 \
      rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelYMid));          \
    }                                                         \
  } while (0)

// $80:D80F body: the side line the ball's y velocity points at.
uint32_t side_arrival(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D80F, cpu->flag_x ? 2 + 5 + 7 + 2 : 3 + 5 + 2);
  BALL_Y_VELOCITY();
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $D825: moving towards pitch y 0
    if (cpu->flag_m) {
      RK_BLOCK(0x00D825, 2 + 5 + 8);
      ARRIVAL_EOR_ONES();
      ARRIVAL_SBC_AT(rk_ea_longx(cpu, 0x2CBDA8));
      RK_HAND_OVER(0x80D82B);
    }
    RK_BLOCK(0x00D825, 3 + 2 + 5 + 2);
    ARRIVAL_EOR_ONES();
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPagePitchY));
    DIVIDE_UNLESS_NEGATIVE(0x00D82E);
  }
  RK_BLOCK(0x00D817, 2 + (cpu->flag_m ? 4 + 2 + 4 : 5 + 2 + 5) + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_sec(cpu);
  ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPagePitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $D824
    ARRIVAL_RTL(0x00D824);
  }
  RK_BLOCK(0x00D821, 3);  // JMP $D8A0
  DIVIDE_TAIL();
}

// $80:D82F body: the object's y (D+$0C) against the ball's.
uint32_t y_arrival(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D82F, cpu->flag_x ? 2 + 5 + 7 + 2 : 3 + 5 + 2);
  BALL_Y_VELOCITY();
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $D841
    if (cpu->flag_m) {
      RK_BLOCK(0x00D841, 2 + 5 + 8);
      ARRIVAL_EOR_ONES();
      ARRIVAL_SBC_AT(rk_ea_longx(cpu, 0x0CBDA8));
      RK_HAND_OVER(0x80D847);
    }
    RK_BLOCK(0x00D841, 3 + 2 + 5 + 2 + 4 + 2);
    ARRIVAL_EOR_ONES();
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageY));
    rk_sec(cpu);
    ARRIVAL_SBC_AT(rk_ea_dp(cpu, kPageY));
    DIVIDE_UNLESS_NEGATIVE(0x00D84D);
  }
  RK_BLOCK(0x00D837, 2 + (cpu->flag_m ? 3 + 2 + 4 : 4 + 2 + 5) + 2);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_sec(cpu);
  ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPageY));
  DIVIDE_UNLESS_NEGATIVE(0x00D840);
}

// From $80:D859, the bit-set path of $80:D84E once A holds the x velocity:
// rate = x velocity - y velocity, distance = object pitch x - ball pitch x.
#define X_ARRIVAL_HIGH()                                          \
  do {                                                            \
    rk_sec(cpu);                                                  \
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPageVelYMid));                \
    rk_tay(cpu);                                                  \
    rk_lda_at(cpu, rk_ea_dp(cpu, kPagePitchX));                   \
    rk_sec(cpu);                                                  \
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPagePitchX));                 \
    DIVIDE_UNLESS_NEGATIVE(0x00D866);                             \
  } while (0)

// $80:D84E body: the object's pitch x, towards the end that bit 0 of
// `flags` picks. With 8-bit registers the bit test reads as other
// instructions and the bit-set path always runs.
uint32_t x_arrival(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D84E, cpu->flag_x ? 2 + 5 + 6 + 5 + 4 + 2 + 4 + 2 + 3 + 2 + 4 + 2 : 3 + 4 + 2 + 2);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA5));
    rk_ror_at(cpu, rk_ea_abs(cpu, 0x904A));
    rk_ora_at(cpu, rk_ea_dpindy(cpu, 0xBD));
    rk_and_at(cpu, rk_ea_sr(cpu, 0x00));
    X_ARRIVAL_HIGH();
  }
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dp(cpu, kArrivalFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $D867
    RK_BLOCK(0x00D867, 5 + 2 + 5 + 2 + 5 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelYMid));
    rk_sec(cpu);
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPageVelXMid));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPagePitchX));
    rk_sec(cpu);
    ARRIVAL_SBC_AT(rk_ea_dp(cpu, kPagePitchX));
    DIVIDE_UNLESS_NEGATIVE(0x00D877);
  }
  RK_BLOCK(0x00D856, 5 + 2 + 5 + 2 + 4 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelXMid));
  X_ARRIVAL_HIGH();
}

// From $80:D883, the bit-set path of $80:D878 once A holds the x velocity:
// a negative rate returns at $80:D877; else distance = length - ball pitch
// x, whatever its sign.
#define END_ARRIVAL_HIGH()                                        \
  do {                                                            \
    rk_sec(cpu);                                                  \
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPageVelYMid));                \
    if (cpu->flag_n) {                                            \
      rk_branch_taken(cpu); /* BMI $D877 */                       \
      ARRIVAL_RTL(0x00D877);                                      \
    }                                                             \
    RK_BLOCK(0x00D889, 2 + (cpu->flag_m ? 4 + 2 + 4 : 5 + 2 + 5) + 2); \
    rk_tay(cpu);                                                  \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));                 \
    rk_sec(cpu);                                                  \
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPagePitchX));                 \
    rk_branch_taken(cpu); /* BRA $D8A0 */                         \
    DIVIDE_TAIL();                                                \
  } while (0)

// $80:D878 body: the end line that bit 0 of `flags` picks; a ball moving
// away from it returns with A = the rate. As $80:D84E, the 8-bit reading
// always runs the bit-set path.
uint32_t end_arrival(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D878, cpu->flag_x ? 2 + 5 + 6 + 5 + 4 + 2 + 4 + 2 : 3 + 4 + 2 + 2);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA5));
    rk_ror_at(cpu, rk_ea_abs(cpu, 0x904A));
    rk_ora_at(cpu, rk_ea_srindy(cpu, 0xBD));
    rk_and_at(cpu, rk_ea_sr(cpu, 0x00));
    END_ARRIVAL_HIGH();
  }
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dp(cpu, kArrivalFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $D893
    RK_BLOCK(0x00D893, 5 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelYMid));
    rk_sec(cpu);
    ARRIVAL_SBC_AT(rk_ea_absx(cpu, kPageVelXMid));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);  // BMI $D877
      ARRIVAL_RTL(0x00D877);
    }
    RK_BLOCK(0x00D89C, 2 + 5);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPagePitchX));
    DIVIDE_TAIL();  // runs on into the divide
  }
  RK_BLOCK(0x00D880, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageVelXMid));
  END_ARRIVAL_HIGH();
}

// $80:D8BF body: the line 8 units inside the end line that bit 0 of `flags`
// picks, kept in D+$40; X stays as it was. With an 8-bit accumulator
// SBC #$0008 and LDA #$0008 read as SBC #$08 and LDA #$08 and a BRK, where
// the interpreter goes on.
uint32_t inner_arrival(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D8BF, (cpu->flag_m ? 3 : 4) + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kArrivalFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $D8DC
    RK_BLOCK(0x00D8DC, cpu->flag_m ? 4 + 2 + 4 + 2 + 2 + 8 : 5 + 2 + 5 + 2 + 3 + 4 + 5 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallVelYMid));
    rk_sec(cpu);
    ARRIVAL_SBC_AT(rk_ea_abs(cpu, kBallVelXMid));
    rk_tay(cpu);
    rk_lda(cpu, kEndLineInset);
    if (cpu->flag_m) RK_HAND_OVER(0x80D8E6);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObjWork40));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    rk_sec(cpu);
    ARRIVAL_SBC_IMM(kEndLineInset);
    DIVIDE_UNLESS_NEGATIVE(0x00D8F2);
  }
  RK_BLOCK(0x00D8C4, cpu->flag_m ? 4 + 2 + 4 + 2 + 4 + 2 + 2 + 8 : 5 + 2 + 5 + 2 + 5 + 2 + 3 + 4 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallVelXMid));
  rk_sec(cpu);
  ARRIVAL_SBC_AT(rk_ea_abs(cpu, kBallVelYMid));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_sec(cpu);
  ARRIVAL_SBC_IMM(kEndLineInset);
  if (cpu->flag_m) RK_HAND_OVER(0x80D8D2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjWork40));
  rk_sec(cpu);
  ARRIVAL_SBC_AT(rk_ea_abs(cpu, kBallPitchX));
  DIVIDE_UNLESS_NEGATIVE(0x00D8DB);
}

}  // namespace

// $80:D80F: the side line the ball's y velocity points at.
RECOMP_ROUTINE(CODE_80D80F_M0X0) { return side_arrival(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D80F_M1X1) { return side_arrival(cpu, __func__); }
// $80:D82F: the object's y (D+$0C) against the ball's.
RECOMP_ROUTINE(CODE_80D82F_M0X0) { return y_arrival(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D82F_M1X1) { return y_arrival(cpu, __func__); }
// $80:D84E: the ball's arrival at the object's pitch x, towards the end its
// flags pick.
RECOMP_ROUTINE(CODE_80D84E_M0X0) { return x_arrival(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D84E_M1X1) { return x_arrival(cpu, __func__); }
// $80:D878: the ball's arrival at the end line the object's flags pick.
RECOMP_ROUTINE(CODE_80D878_M0X0) { return end_arrival(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D878_M1X1) { return end_arrival(cpu, __func__); }
// $80:D8BF: the ball's arrival at the line 8 units inside the end line the
// object's flags pick.
RECOMP_ROUTINE(CODE_80D8BF_M0X0) { return inner_arrival(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D8BF_M1X1) { return inner_arrival(cpu, __func__); }
