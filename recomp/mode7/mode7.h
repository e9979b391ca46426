// The routines of the Mode 7 screens and the cycling match set-up that
// other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The VRAM task slots: starts, clear, runner and dispatch.
uint32_t CODE_A4B794_M0X0(CpuState *cpu);
uint32_t CODE_A4B794_M1X1(CpuState *cpu);
uint32_t CODE_A4B7AF_M0X0(CpuState *cpu);
uint32_t CODE_A4B7AF_M1X1(CpuState *cpu);
uint32_t CODE_A4B7D6_M0X0(CpuState *cpu);
uint32_t CODE_A4B7D6_M1X1(CpuState *cpu);
uint32_t CODE_A4B7E2_M0X0(CpuState *cpu);
uint32_t CODE_A4B7E2_M1X1(CpuState *cpu);
uint32_t CODE_A4B7F3_M0X0(CpuState *cpu);
uint32_t CODE_A4B7F3_M1X1(CpuState *cpu);
uint32_t CODE_A4B81D_M0X0(CpuState *cpu);
uint32_t CODE_A4B81D_M1X1(CpuState *cpu);

// The VRAM task handlers and the queue append they share.
uint32_t bank_24_B837_M0X0(CpuState *cpu);
uint32_t bank_24_B837_M1X1(CpuState *cpu);
uint32_t bank_24_B8AA_M0X0(CpuState *cpu);
uint32_t bank_24_B8AA_M1X1(CpuState *cpu);
uint32_t bank_24_B8B5_M0X0(CpuState *cpu);
uint32_t bank_24_B8B5_M1X1(CpuState *cpu);
uint32_t bank_24_B8BF_M0X0(CpuState *cpu);
uint32_t bank_24_B8BF_M1X1(CpuState *cpu);
uint32_t CODE_A4B8D8_M0X0(CpuState *cpu);
uint32_t CODE_A4B8D8_M1X1(CpuState *cpu);
uint32_t bank_24_B911_M0X0(CpuState *cpu);
uint32_t bank_24_B911_M1X1(CpuState *cpu);

// The screen task's flag-byte helpers.
uint32_t CODE_A4BFA9_M1X1(CpuState *cpu);
uint32_t CODE_A4BFB6_M1X1(CpuState *cpu);

// The game-mode pre-step's RTL and the team-1 colour-table copies.
uint32_t CODE_A4BFC6_M0X0(CpuState *cpu);
uint32_t CODE_A4BFC6_M1X1(CpuState *cpu);
uint32_t CODE_A4BFC7_M0X0(CpuState *cpu);
uint32_t CODE_A4BFC7_M1X1(CpuState *cpu);
uint32_t CODE_A4BFF5_M0X0(CpuState *cpu);
uint32_t CODE_A4BFF5_M1X1(CpuState *cpu);

// The ball-position sound cues of a match frame.
uint32_t CODE_A4B921_M0X0(CpuState *cpu);
uint32_t CODE_A4B921_M0X1(CpuState *cpu);
uint32_t CODE_A4B921_M1X1(CpuState *cpu);
uint32_t CODE_A4B92E_M0X0(CpuState *cpu);
uint32_t CODE_A4B92E_M1X1(CpuState *cpu);
uint32_t CODE_A4B97F_M0X0(CpuState *cpu);
uint32_t CODE_A4B97F_M1X1(CpuState *cpu);
uint32_t CODE_A4B9A3_M0X0(CpuState *cpu);
uint32_t CODE_A4B9A3_M1X1(CpuState *cpu);
uint32_t CODE_A4BA81_M0X0(CpuState *cpu);
uint32_t CODE_A4BA81_M1X1(CpuState *cpu);
uint32_t CODE_A4BADC_M0X0(CpuState *cpu);
uint32_t CODE_A4BADC_M1X1(CpuState *cpu);
uint32_t CODE_A4BB0D_M0X0(CpuState *cpu);
uint32_t CODE_A4BB0D_M1X1(CpuState *cpu);

// The demonstration match: its countdown's reset, its set-up, the idle
// countdown and its end.
uint32_t CODE_A4B3D3_M0X0(CpuState *cpu);
uint32_t CODE_A4B3D3_M1X1(CpuState *cpu);
uint32_t CODE_A4B3E3_M0X0(CpuState *cpu);
uint32_t CODE_A4B3E3_M1X1(CpuState *cpu);
uint32_t CODE_A4B481_M0X0(CpuState *cpu);
uint32_t CODE_A4B481_M1X1(CpuState *cpu);
uint32_t CODE_A4B48E_M0X0(CpuState *cpu);
uint32_t CODE_A4B48E_M1X1(CpuState *cpu);

// The Mode 7 shadow: its initialisation and the vertical-blank upload.
uint32_t CODE_A4B4B8_M0X0(CpuState *cpu);
uint32_t CODE_A4B4B8_M1X1(CpuState *cpu);
uint32_t CODE_A4B741_M0X0(CpuState *cpu);
uint32_t CODE_A4B741_M1X1(CpuState *cpu);

// The per-frame Mode 7 step and the whole-screen matrix's term pair.
uint32_t CODE_A4B4E1_M0X0(CpuState *cpu);
uint32_t CODE_A4B4E1_M1X1(CpuState *cpu);
uint32_t CODE_A4B561_M0X0(CpuState *cpu);
uint32_t CODE_A4B561_M1X1(CpuState *cpu);

// The per-line matrix tables: their three states and the line step.
uint32_t bank_24_B502_M0X0(CpuState *cpu);
uint32_t bank_24_B502_M1X1(CpuState *cpu);
uint32_t bank_24_B52A_M0X0(CpuState *cpu);
uint32_t bank_24_B52A_M1X1(CpuState *cpu);
uint32_t bank_24_B541_M0X0(CpuState *cpu);
uint32_t bank_24_B541_M1X1(CpuState *cpu);
uint32_t bank_24_B5D1_M0X0(CpuState *cpu);
uint32_t bank_24_B5D1_M1X1(CpuState *cpu);
