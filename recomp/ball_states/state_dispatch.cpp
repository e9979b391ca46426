// The ball-state dispatcher $83:90E6: the per-frame handler of the ball
// state through the table $83:90F9, entered by a jump that keeps the
// dispatcher's call frame (the handler's RTL returns to $83:87D0).
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"

using namespace ball_states;

namespace {

// The sixteen per-frame handlers the table names in the game.
const RkTarget kHandlers[] = {kCallee_839137, kCallee_83913E, kCallee_839145, kCallee_8391F6,
                              kCallee_839216, kCallee_839224, kCallee_83922F, kCallee_839240,
                              kCallee_839286, kCallee_83928D, kCallee_8392A9, kCallee_8392C8,
                              kCallee_8392CE, kCallee_8392CF, kCallee_8392D9, kCallee_8392E0};

// $83:90E6 body. With 8-bit index registers LDX #$0400 reads short: LDX
// #$00, TSB $BD (A's low byte into the high byte of $00BC) and BMI +0;
// the state is not read, the low byte of A picks the entry and the handler
// gets X = 0.
uint32_t dispatch(CpuState *cpu, const char *name) {
  const bool wide_x = !cpu->flag_x;
  RK_ENTER_AS(name, 0x0390E6, wide_x ? 3 + 5 + 3 + 2 + 2 + 6 + 5 + 4 + 5 : 2 + 5 + 2 + 3 + 2 + 2 + 5 + 4 + 3 + 5);
  rk_ldx(cpu, kBallPage);
  if (wide_x) {
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageStateAbs));
  } else {
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xBD));
    if (cpu->flag_n) rk_branch_taken(cpu);  // BMI +0: on to $90EC either way
  }
  rk_table_entry(cpu, kFrameHandlerTable, kDpHandler);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kDpHandler));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0390F6, kHandlers, 16);
}

}  // namespace

// $83:90E6: the ball state's per-frame handler.
RECOMP_ROUTINE(CODE_8390E6_M0X0) { return dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_8390E6_M1X1) { return dispatch(cpu, __func__); }
