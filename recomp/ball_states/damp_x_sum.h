// The ending of the x damper $83:9019 from $83:9033, the tail that the x
// damper runs on into and the seven-eighths damper $83:8F1B jumps to: A (the
// fraction sum) to $0422, then $0000 plus the integer word with the carry to
// $0424, and the damper's RTS. Its first address starts a block for both.
#pragma once
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

// STA $0422; LDA $00; ADC $0424; STA $0424; RTS: 5 + 4 + 5 + 5 + 6 cycles.
#define BALL_DAMP_X_SUM_RTS()                          \
  RK_BLOCK(0x039033, 5 + 4 + 5 + 5 + 6);               \
  rk_sta_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));     \
  rk_lda_at(cpu, rk_ea_dp(cpu, ball_states::kDpHigh)); \
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelX));         \
  rk_sta_at(cpu, rk_ea_abs(cpu, kGroundVelX));         \
  RK_RTS(0x903E)
