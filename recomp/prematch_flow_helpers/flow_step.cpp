// The flow step of the flow states 12 to 28: the presentation's sub-step,
// the state blocks, the alternating VRAM block, the highlight-band table,
// one pass of the flow scripts, and then the display-record walk, whose RTS
// returns to the state (with X = 0). Every step runs on every call; each
// call takes the callee's copy for the widths at that moment, the last
// jump always the walk's copy of the flow step's own widths.
#include "recomp/common/kit_extra.h"

namespace {

// $83:B87A body: the five calls, then the jump into `walk`.
uint32_t flow_step(CpuState *cpu, const char *name, RecompFn walk) {
  RK_ENTER_AS(name, 0x03B87A, 6);
  RK_JSR_RET(0xB87A, kCallee_83BA36, 8);
  RK_JSL_RET(0xB87D, kCallee_83AA4C, 8);
  RK_JSL_RET(0xB881, kCallee_83BA01, 6);
  RK_JSR_RET(0xB885, kCallee_83C149, 6);
  RK_JSR_RET(0xB888, kCallee_83BE71, 3);
  RK_JMP(walk);  // JMP $BD6A at $83:B88B
}

}  // namespace

// $83:B87A: the per-frame step of the flow states.
RECOMP_ROUTINE(bank_03_B87A_M0X0) { return flow_step(cpu, __func__, bank_03_BD6A_M0X0); }
RECOMP_ROUTINE(bank_03_B87A_M1X1) { return flow_step(cpu, __func__, bank_03_BD6A_M1X1); }
