// The scene streamer's routines (the row and column streamers and their
// helpers, the replay streamer step, the scroll steps and the strip steps),
// one declaration per native variant, and the constants they share.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The diagonal follow-ups test bit 0 of the word $00F0 under the data bank
// they run with, $7F: an offset in bank $7F, not the direct-page word.
constexpr uint32_t kWsFollowSwitch = 0x7F00F0;

// Strip offsets from the scroll position (signed pixels).
constexpr uint16_t kStripAbove = 0xFFE0;  // a row 32 pixels above, a column 32 pixels left
constexpr uint16_t kStripBelow = 0x0120;  // a row 288 pixels below, a column 288 pixels right
constexpr uint16_t kStripLead = 0xFFD8;   // the strip starts 40 pixels before the scroll position

// Metatile-placement tables of bank $81: the VRAM word offset of a metatile
// row (by (y mod 512) >> 5) and of a metatile column (by (x mod 512) >> 5).
constexpr uint32_t kMetatileRowOffsets = 0x81EDC1;
constexpr uint32_t kMetatileColumnOffsets = 0x81EDA1;

// Scroll steps.
uint32_t bank_0B_82E3_M0X0(CpuState *cpu);
uint32_t bank_0B_82E9_M0X0(CpuState *cpu);
uint32_t bank_0B_82FD_M0X0(CpuState *cpu);
uint32_t bank_0B_831D_M0X0(CpuState *cpu);
uint32_t bank_0B_8333_M0X0(CpuState *cpu);
uint32_t bank_0B_8339_M0X0(CpuState *cpu);
uint32_t bank_0B_8361_M0X0(CpuState *cpu);
uint32_t bank_0B_8361_M1X1(CpuState *cpu);
uint32_t bank_0B_8377_M0X0(CpuState *cpu);
uint32_t bank_0B_83EE_M0X0(CpuState *cpu);
uint32_t bank_0B_83FD_M0X0(CpuState *cpu);
// Strip steps and their diagonal follow-ups.
uint32_t bank_0B_840E_M0X0(CpuState *cpu);
uint32_t bank_0B_8433_M0X0(CpuState *cpu);
uint32_t bank_0B_8458_M0X0(CpuState *cpu);
uint32_t bank_0B_8460_M0X0(CpuState *cpu);
uint32_t bank_0B_84A6_M0X0(CpuState *cpu);
uint32_t bank_0B_84AE_M0X0(CpuState *cpu);
uint32_t bank_0B_84F4_M0X0(CpuState *cpu);
uint32_t bank_0B_84FC_M0X0(CpuState *cpu);
uint32_t bank_0B_853F_M0X0(CpuState *cpu);
uint32_t bank_0B_853F_M1X1(CpuState *cpu);
uint32_t bank_0B_8547_M0X0(CpuState *cpu);
// The replay streamer step.
uint32_t CODE_8B858A_M0X0(CpuState *cpu);
uint32_t CODE_8B858A_M1X1(CpuState *cpu);
// The row and column streamers and their helpers.
uint32_t CODE_8B85E3_M0X0(CpuState *cpu);
uint32_t CODE_8B85E3_M1X1(CpuState *cpu);
uint32_t CODE_8B86E9_M0X0(CpuState *cpu);
uint32_t CODE_8B86E9_M1X1(CpuState *cpu);
uint32_t bank_0B_87E7_M0X0(CpuState *cpu);
uint32_t bank_0B_8838_M0X0(CpuState *cpu);
