// Halving steps on the ball's signed 16.16 velocities that the ball update
// core and the ball states share: the game repeats the same instruction runs
// for x and y at several addresses, so each run is written once here and the
// routines name their own fields.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

// LSR integer; ROR fraction (absolute operands): a 32-bit value halved in place.
inline void ball_halve_abs(CpuState *cpu, uint16_t integer, uint16_t fraction) {
  rk_lsr_at(cpu, rk_ea_abs(cpu, integer));
  rk_ror_at(cpu, rk_ea_abs(cpu, fraction));
}

// A negative velocity of the page in X halved toward zero through its
// magnitude in direct page $00 (integer) / $02 (fraction):
// SEC; LDA #0; SBC frac,X; STA $02; LDA #0; SBC int,X; STA $00; LSR $00;
// ROR $02; SEC; LDA #0; SBC $02; STA frac,X; LDA #0; SBC $00; STA int,X.
inline void ball_halve_negative_dpx(CpuState *cpu, uint8_t integer, uint8_t fraction) {
  constexpr uint8_t kHigh = 0x00;
  constexpr uint8_t kLow = 0x02;
  rk_sec(cpu);
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, fraction));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLow));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, integer));
  rk_sta_at(cpu, rk_ea_dp(cpu, kHigh));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kHigh));
  rk_ror_at(cpu, rk_ea_dp(cpu, kLow));
  rk_sec(cpu);
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kLow));
  rk_sta_at(cpu, rk_ea_dpx(cpu, fraction));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kHigh));
  rk_sta_at(cpu, rk_ea_dpx(cpu, integer));
}
