// The new-period step of set-up kind 9 ($A4:D898: match events, clocks and
// gauge reset, the sprite-upload limit, the period word up by one, then on
// into $A4:D8AA) and the kick-off step of the kinds 7, 8, 10 and 11
// ($A4:D8AA: the kicking team by the kind, both teams and players set up
// again, then the common tail of the kick-off steps). Both end in the
// per-player wrapper $83:CBB5, whose RTL returns to the caller of the
// set-up chain.
#include "recomp/kickoff/kickoff_dispatch.h"

using namespace kickoff_dispatch;

namespace {

// $A4:D898. The clocks start with the period word as it stands before the
// increment. With 8-bit registers the same calls and a byte increment.
uint32_t new_period(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D898, 8);
  RK_JSL_RET(0xD898, kCallee_86D407, 8);
  RK_JSL_RET(0xD89C, kCallee_A49231, 8);
  RK_JSL_RET(0xD8A0, kCallee_A49253, 8);
  RK_JSL_RET(0xD8A4, kCallee_83C66D, 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchWordA8));
  RK_JMP_CALLEE(kCallee_A4D8AA, 0xA4D8AA);
}

// $A4:D8AA. With 8-bit registers the same calls; the tail reads its own way
// (KICKOFF_COMMON_TAIL).
uint32_t kickoff_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D8AA, 8);
  RK_JSL_RET(0xD8AA, kCallee_83C4AC, 8);
  RK_JSL_RET(0xD8AE, kCallee_83C3C3, 8);
  RK_JSL_RET(0xD8B2, kCallee_83C94F, 8);
  RK_JSL_RET(0xD8B6, kCallee_83CCBA, 8);
  RK_JSL_RET(0xD8BA, kCallee_83CAB1, 8);
  KICKOFF_COMMON_TAIL();
}

}  // namespace

// $A4:D898: the new-period step of set-up kind 9, then on into the kick-off
// step $A4:D8AA.
RECOMP_ROUTINE(bank_24_D898_M0X0) { return new_period(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D898_M1X1) { return new_period(cpu, __func__); }
// $A4:D8AA: the kick-off step of the kinds 7, 8, 10 and 11: the kicking team by
// the kind, both teams and players set up.
RECOMP_ROUTINE(bank_24_D8AA_M0X0) { return kickoff_step(cpu, __func__); }
RECOMP_ROUTINE(bank_24_D8AA_M1X1) { return kickoff_step(cpu, __func__); }
