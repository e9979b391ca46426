// The team record counters: one event counted in a byte of a side's team
// record, saturating at $FF, for the player page in D or in A.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_team.h"

namespace {

// $80:D496 body: A = the player page, Y = the counter's offset; the count
// runs with that page as the direct page and the caller's D comes back.
uint32_t count_for_page(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D496, 4 + 2 + 8);
  rk_phd(cpu);
  rk_tcd(cpu);
  RK_JSL_RET(0xD498, kCallee_80D4A7, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD49D);
}

// $80:D4A7 body: the byte at (team) + Y goes up by one unless it stands at
// $FF; the accumulator is 16 bits wide on the way out.
uint32_t count_event(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D4A7, 3 + 6 + 2 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kPageTeam));
  rk_cmp_m(cpu, cpu->a, 0xFF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00D4AF, 2 + 6);
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dpindy(cpu, kPageTeam));
  }
  RK_BLOCK(0x00D4B2, 3);
  rk_rep(cpu, 0x20);
  RK_BLOCK(0x00D4B4, 6);  // the RTL the marking scan's early returns share
  RK_RTL(0xD4B4);
}

}  // namespace

// $80:D496: A = the player page, Y = the counter's offset.
RECOMP_ROUTINE(CODE_80D496_M0X0) { return count_for_page(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D496_M1X1) { return count_for_page(cpu, __func__); }
// $80:D4A7: the byte at (team) + Y goes up by one unless it stands at $FF.
RECOMP_ROUTINE(CODE_80D4A7_M0X0) { return count_event(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D4A7_M1X1) { return count_event(cpu, __func__); }
