// The pieces of the coordinate re-basing pass that the caution and dismissal
// marks run into with 8-bit registers: their 8-bit reading branches from
// $83:D163 into the replay entry's origin step at $83:D0F5 and goes on
// through the secondary objects' step to the pass's hand-over at $83:D035.
// The replay entry $83:D0F2 runs the same bytes, so both expand these macros.
#pragma once
#include <cstdint>

#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

namespace rebase {

// Record offsets the pass uses (relative to D).
constexpr uint8_t kX = 0x08;     // x, view-relative
constexpr uint8_t kY = 0x0C;     // y, view-relative
constexpr uint8_t kCopy = 0x12;  // copy of the new y
constexpr uint8_t kFlag = 0x1E;  // out-of-window flag
constexpr uint8_t kPresent = 0x00;
constexpr uint8_t kPageObject = 0xA0;   // the record at page + $A0
constexpr uint8_t kPageObject2 = 0xD0;  // the second page-top record, at page + $D0
constexpr uint8_t kBaseByte = 0x5B;     // the byte the 8-bit readings of the base loads test

constexpr uint16_t kNear = 0x0020;        // players, secondary objects, work records: x (and y) + $20 < $140
constexpr uint16_t kWindow = 0x0140;
constexpr uint16_t kTopMargin = 0x0040;  // page-top objects: x + $40 < $180, y < $140
constexpr uint16_t kTopWindow = 0x0180;

}  // namespace rebase

// SBC $A0; STA $98; LDA $9A; SEC; SBC $A2; STA $9A: the rest of the origin
// step from $83:D0F5 (LDA $98; SEC before it), then JMP $83:D01A.
#define REBASE_ORIGIN_REST()                                \
  rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kRebaseX));         \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));     \
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));     \
  rk_sec(cpu);                                              \
  rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kRebaseY));         \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY))

// The secondary objects' step read with 8-bit registers, block $83:D01A:
// LDA #$00; TSB $5B (D unchanged); the first record step on the caller's
// direct page; CLC; ADC #$20; the interpreter goes on at $83:D035.
#define REBASE_SECONDARY_M1X1()                                                         \
  RK_BLOCK(0x03D01A, 2 + 5);                                                            \
  rk_lda(cpu, 0x0000);                                                                  \
  rk_tsb_at(cpu, rk_ea_dp(cpu, rebase::kBaseByte));                                     \
  RK_BLOCK(0x03D01E, 4 + 3 + 2 + 4 + 3 + 3 + 3 + 2 + 4 + 3 + 2 + 2);                    \
  rebase_record_step(cpu, rebase::kPageObject + rebase::kFlag, rebase::kPageObject + rebase::kY, \
                     rebase::kPageObject + rebase::kCopy, rebase::kPageObject + rebase::kX);     \
  rk_clc(cpu);                                                                          \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rebase::kNear));                                 \
  RK_HAND_OVER(0x83D035)

// STZ flag; LDA y; CLC; ADC $00A2; STA y; STA copy; LDA x; CLC; ADC $00A0;
// STA x: one record moved by the frame's step (the step words through the
// data bank), at the widths now.
inline void rebase_record_step(CpuState *cpu, uint8_t flag, uint8_t y, uint8_t copy, uint8_t x) {
  rk_stz_at(cpu, rk_ea_dp(cpu, flag));
  rk_lda_at(cpu, rk_ea_dp(cpu, y));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseY));
  rk_sta_at(cpu, rk_ea_dp(cpu, y));
  rk_sta_at(cpu, rk_ea_dp(cpu, copy));
  rk_lda_at(cpu, rk_ea_dp(cpu, x));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseX));
  rk_sta_at(cpu, rk_ea_dp(cpu, x));
}
