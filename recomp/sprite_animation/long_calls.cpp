// The long-call entries of bank $84: each is JSR to a near entry (the sprite
// animation routine's, or the box test $84:E925), then RTL, so code of
// other banks reaches them by JSL with every register as the near entry
// leaves it.
#include "recomp/common/kit_extra.h"

namespace {

// JSR `near` at `entry`, RTL at `entry` + 3.
uint32_t long_call(CpuState *cpu, const char *name, uint32_t entry, const RkCallee &near) {
  RK_ENTER_AS(name, entry, 6);
  RK_JSR_RET((uint16_t)entry, near, 6);
  RK_RTL((uint16_t)(entry + 3));
}

}  // namespace

// $84:E884: the pose ($84:E6AC).
RECOMP_ROUTINE(CODE_84E884_M1X1) { return long_call(cpu, __func__, 0x04E884, kCallee_84E6AC); }
// $84:E888: the current frame queued again ($84:E6C2).
RECOMP_ROUTINE(CODE_84E888_M0X0) { return long_call(cpu, __func__, 0x04E888, kCallee_84E6C2); }
RECOMP_ROUTINE(CODE_84E888_M1X1) { return long_call(cpu, __func__, 0x04E888, kCallee_84E6C2); }
// $84:E88C: the frame X queued ($84:E6C6).
RECOMP_ROUTINE(CODE_84E88C_M0X0) { return long_call(cpu, __func__, 0x04E88C, kCallee_84E6C6); }
RECOMP_ROUTINE(CODE_84E88C_M1X1) { return long_call(cpu, __func__, 0x04E88C, kCallee_84E6C6); }
// $84:E890: start at the first step ($84:E600).
RECOMP_ROUTINE(CODE_84E890_M0X0) { return long_call(cpu, __func__, 0x04E890, kCallee_84E600); }
RECOMP_ROUTINE(CODE_84E890_M1X1) { return long_call(cpu, __func__, 0x04E890, kCallee_84E600); }
// $84:E894: the plain timed step ($84:E641).
RECOMP_ROUTINE(CODE_84E894_M0X0) { return long_call(cpu, __func__, 0x04E894, kCallee_84E641); }
RECOMP_ROUTINE(CODE_84E894_M1X1) { return long_call(cpu, __func__, 0x04E894, kCallee_84E641); }
// $84:E898: start from the record chosen by kind ($84:E60C).
RECOMP_ROUTINE(CODE_84E898_M0X0) { return long_call(cpu, __func__, 0x04E898, kCallee_84E60C); }
RECOMP_ROUTINE(CODE_84E898_M1X1) { return long_call(cpu, __func__, 0x04E898, kCallee_84E60C); }
// $84:E89C: start at the first step ($84:E600), the second entry.
RECOMP_ROUTINE(CODE_84E89C_M0X0) { return long_call(cpu, __func__, 0x04E89C, kCallee_84E600); }
RECOMP_ROUTINE(CODE_84E89C_M1X1) { return long_call(cpu, __func__, 0x04E89C, kCallee_84E600); }
// $84:E8A0: the timed step with its stop ($84:E5D1).
RECOMP_ROUTINE(CODE_84E8A0_M0X0) { return long_call(cpu, __func__, 0x04E8A0, kCallee_84E5D1); }
RECOMP_ROUTINE(CODE_84E8A0_M1X1) { return long_call(cpu, __func__, 0x04E8A0, kCallee_84E5D1); }
// $84:E8A4: start a constant-time animation ($84:E65A).
RECOMP_ROUTINE(CODE_84E8A4_M0X0) { return long_call(cpu, __func__, 0x04E8A4, kCallee_84E65A); }
RECOMP_ROUTINE(CODE_84E8A4_M1X1) { return long_call(cpu, __func__, 0x04E8A4, kCallee_84E65A); }
// $84:E8A8: the constant-time step ($84:E683).
RECOMP_ROUTINE(CODE_84E8A8_M1X1) { return long_call(cpu, __func__, 0x04E8A8, kCallee_84E683); }
// $84:E8AC: start at step X ($84:E5FC).
RECOMP_ROUTINE(CODE_84E8AC_M0X0) { return long_call(cpu, __func__, 0x04E8AC, kCallee_84E5FC); }
RECOMP_ROUTINE(CODE_84E8AC_M1X1) { return long_call(cpu, __func__, 0x04E8AC, kCallee_84E5FC); }
// $84:E921: the box test ($84:E925).
RECOMP_ROUTINE(CODE_84E921_M0X0) { return long_call(cpu, __func__, 0x04E921, kCallee_84E925); }
RECOMP_ROUTINE(CODE_84E921_M1X1) { return long_call(cpu, __func__, 0x04E921, kCallee_84E925); }
