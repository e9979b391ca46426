// The condition step of a player page: a condition byte whose doubling
// minus 4 is negative (0 and 1 in the squad data) lowers `speed` and raises
// `inverse` by the step, clamped to 0 and 9.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/setup_pages.h"

using namespace setup_pages;

namespace {

// From $83:CA92 (8-bit accumulator, A = the condition, D = the page).
#define CONDITION_FROM_A()                                     \
  do {                                                         \
    rk_asl_a(cpu);                                             \
    rk_sec(cpu);                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x04));               \
    if (!cpu->flag_n) {                                        \
      rk_branch_taken(cpu); /* BPL $CAB0: no step */           \
      RK_BLOCK(0x03CAB0, 6);                                   \
      RK_RTL(0xCAB0);                                          \
    }                                                          \
    RK_BLOCK(0x03CA98, 3 + 2 + 3 + 2);                         \
    rk_sta_at(cpu, rk_ea_dp(cpu, kConditionStep));             \
    rk_clc(cpu);                                               \
    rk_adc_at(cpu, rk_ea_dp(cpu, kSpeed));                     \
    if (cpu->flag_n) {                                         \
      RK_BLOCK(0x03CA9F, 2);                                   \
      rk_lda(cpu, 0x00);                                       \
    } else {                                                   \
      rk_branch_taken(cpu);                                    \
    }                                                          \
    RK_BLOCK(0x03CAA1, 3 + 3 + 2 + 3 + 2 + 2);                 \
    rk_sta_at(cpu, rk_ea_dp(cpu, kSpeed));                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, kInverse));                   \
    rk_sec(cpu);                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kConditionStep)))); \
    rk_cmp_m(cpu, cpu->a, 0x09);                               \
    if (!cpu->flag_c) {                                        \
      rk_branch_taken(cpu);                                    \
    } else {                                                   \
      RK_BLOCK(0x03CAAC, 2);                                   \
      rk_lda(cpu, 0x09);                                       \
    }                                                          \
    RK_BLOCK(0x03CAAE, 3 + 6);                                 \
    rk_sta_at(cpu, rk_ea_dp(cpu, kInverse));                   \
    RK_RTL(0xCAB0);                                            \
  } while (0)

// $83:CA8F body: X = the squad record (below 256 with 8-bit index registers).
uint32_t condition_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CA8F, 4 + 2 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSquadCondition));
  CONDITION_FROM_A();
}

}  // namespace

// $83:CA8F: the condition step from byte 8 of the squad record at X.
RECOMP_ROUTINE(CODE_83CA8F_M1X0) { return condition_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83CA8F_M1X1) { return condition_step(cpu, __func__); }

// $83:CA92: the condition step with the condition byte already in A.
RECOMP_ROUTINE(CODE_83CA92_M1X1) {
  RK_ENTER(0x03CA92, 2 + 2 + 2 + 2);
  CONDITION_FROM_A();
}
