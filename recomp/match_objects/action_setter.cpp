// The object action setter $84:854E: the object at D takes action A (a
// byte offset into the 8-byte records of the action table at DB:$BD58):
// D+$32 := A and the record's four words into D+$90, D+$92, D+$94 and the
// status word D+$60; A returns the status word, Y the action number. Its
// next-action entry $84:8548 and the long-call forms $84:8544 and $84:8566
// ($84:856A runs in the interpreter).
#include "recomp/common/kit_extra.h"
#include "recomp/match_objects/match_objects.h"
#include "runtime/core/kit.h"

namespace {

using namespace match_objects;

// STA $32; TAY; the four record words by Y; RTS at $84:8565, at the widths
// now (the 8-bit forms copy low bytes only).
#define SET_ACTION_TAIL()                                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjAction));                       \
  rk_tay(cpu);                                                     \
  rk_lda_at(cpu, rk_ea_absy(cpu, kActionTable));                   \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjParam90));                      \
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kActionTable + 2)));   \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjParam92));                      \
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kActionTable + 4)));   \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjParam94));                      \
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kActionTable + 6)));   \
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjStatus));                       \
  RK_RTS(0x048565)

constexpr uint32_t kSetCycles = 4 + 2 + 4 * (5 + 4) + 6;

// $84:854E body.
uint32_t set_action(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04854E, kSetCycles);
  SET_ACTION_TAIL();
}

// $84:8544 body: JSR $854E, RTL.
uint32_t set_action_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x048544, 6);
  RK_JSR_RET(0x8544, kCallee_84854E, 6);
  RK_RTL(0x048547);
}

}  // namespace

// $84:854E: set action A.
RECOMP_ROUTINE(bank_04_854E_M0X0) { return set_action(cpu, __func__); }
RECOMP_ROUTINE(bank_04_854E_M0X1) { return set_action(cpu, __func__); }
RECOMP_ROUTINE(bank_04_854E_M1X1) { return set_action(cpu, __func__); }

// $84:8544: set action A, by a long call.
RECOMP_ROUTINE(CODE_848544_M0X0) { return set_action_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_848544_M0X1) { return set_action_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_848544_M1X1) { return set_action_long(cpu, __func__); }

// $84:8548: the next action, D+$32 + 8, then on into $84:854E.
RECOMP_ROUTINE(bank_04_8548_M0X0) {
  RK_ENTER(0x048548, 4 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjAction));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
  RK_BLOCK(0x04854E, kSetCycles);  // on into the setter's entry
  SET_ACTION_TAIL();
}

// $84:8566: JSR $856A, RTL.
RECOMP_ROUTINE(CODE_848566_M1X1) {
  RK_ENTER(0x048566, 6);
  RK_JSR_RET(0x8566, kCallee_84856A, 6);
  RK_RTL(0x048569);
}
