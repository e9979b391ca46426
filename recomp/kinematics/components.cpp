// The direction components on the multiplier: a 64-step direction and a
// magnitude give signed x and y words, each the high byte of a table byte
// times the magnitude, with the sign taken from the direction.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_team.h"

namespace {

constexpr uint32_t kComponentRowsY = 0x8CCD01;  // column 1 of rows 0-15
constexpr uint32_t kComponentRowsX = 0x8CCE01;  // column 1 of rows 16-31
constexpr uint16_t kMulA = 0x4202;
constexpr uint16_t kMulB = 0x4203;
constexpr uint16_t kProductHigh = 0x4217;

// STA $44; AND #$001F: with an 8-bit accumulator the AND reads as AND #$1F
// and a BRK at its high byte, where the variant hands over at `stop`.
#define STORE_DIRECTION_ROW(stop)                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork2));      \
  rk_and_imm(cpu, 0x001F);                        \
  if (cpu->flag_m) RK_HAND_OVER(stop)

// $80:D6D9 body: A = the direction, Y = the magnitude (low byte).
uint32_t components(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D6D9, cpu->flag_m ? 3 + 2 + 8 : 5 + 3 + 8 + 2 + 3 + 5 + 4 + 2 + 4 + 3 + 5 + 2 + 3 + 3 + 5 + 3 + 2);
  STORE_DIRECTION_ROW(0x80D6DD);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, kComponentRowsX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMulA));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMulB));
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageWork2));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
  rk_cmp16(cpu, cpu->a, 0x0020);
  RK_BLOCK(0x00D6FB, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductHigh));
  rk_and_imm(cpu, 0x00FF);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00D703, 2);
    if (!cpu->flag_c) {
      RK_BLOCK(0x00D705, 3 + 2);
      rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
      rk_inc_a(cpu);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00D709, 5 + 3 + 5 + 4 + 2 + 4 + 3 + 3 + 2 + 4 + 3 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, kComponentRowsY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMulA));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMulB));
  rk_xba(cpu);
  rk_rep(cpu, 0x20);
  // NOP
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageWork2));
  rk_cmp16(cpu, cpu->a, 0x0020);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProductHigh));
  rk_and_imm(cpu, 0x00FF);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00D729, 2);
    if (cpu->flag_c) {
      RK_BLOCK(0x00D72B, 3 + 2);
      rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
      rk_inc_a(cpu);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00D72F, 5 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork1));
  RK_RTL(0xD731);
}

// $80:D6CD body: the same first two instructions; the rest runs in the
// interpreter.
uint32_t direction_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D6CD, 3 + 2 + 8);
  STORE_DIRECTION_ROW(0x80D6D1);
  RK_HAND_OVER(0x80D6D1);
}

// $80:D6BC body (8-bit registers): the components of the direction in +$58
// copied into the second vector, whose third word is cleared.
uint32_t second_vector(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D6BC, 4 + 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVec2Z));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageDirection));
  RK_JSL_RET(0xD6C0, kCallee_80D6D9, 4 + 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageVec2X));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageWork1));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageVec2Y));
  RK_RTL(0xD6CC);
}

}  // namespace

// $80:D6BC: 8-bit registers: the components of the direction in +$58 copied
// into the second vector, whose third word is cleared.
RECOMP_ROUTINE(CODE_80D6BC_M1X1) { return second_vector(cpu, __func__); }
// $80:D6CD: the direction's low bits kept in +$44 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_80D6CD_M1X1) { return direction_row(cpu, __func__); }
// $80:D6D9: A = the direction, Y = the magnitude (low byte).
RECOMP_ROUTINE(CODE_80D6D9_M0X0) { return components(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D6D9_M1X1) { return components(cpu, __func__); }
