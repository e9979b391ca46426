// The routines of the score panel sequence that other code and the tests
// call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The fade-out submodes, the resource request and the match-type test.
uint32_t CODE_8BB032_M0X0(CpuState *cpu);
uint32_t CODE_8BB032_M1X1(CpuState *cpu);
uint32_t bank_0B_B046_M0X0(CpuState *cpu);
uint32_t bank_0B_B046_M1X1(CpuState *cpu);
uint32_t bank_0B_B054_M0X0(CpuState *cpu);
uint32_t bank_0B_B054_M1X1(CpuState *cpu);
uint32_t CODE_8BB064_M0X0(CpuState *cpu);
uint32_t CODE_8BB064_M1X1(CpuState *cpu);
uint32_t CODE_8BB070_M1X1(CpuState *cpu);

// The sequence's clear, start, per-frame dispatcher, delay and idle return.
uint32_t CODE_8BB06C_M0X0(CpuState *cpu);
uint32_t CODE_8BB06C_M1X1(CpuState *cpu);
uint32_t CODE_8BB0C4_M0X0(CpuState *cpu);
uint32_t CODE_8BB0C4_M1X1(CpuState *cpu);
uint32_t CODE_8BB0FB_M0X0(CpuState *cpu);
uint32_t CODE_8BB0FB_M1X1(CpuState *cpu);
uint32_t bank_0B_B11D_M0X0(CpuState *cpu);
uint32_t bank_0B_B11D_M1X1(CpuState *cpu);
uint32_t bank_0B_B126_M0X0(CpuState *cpu);
uint32_t bank_0B_B126_M1X1(CpuState *cpu);
uint32_t bank_0B_B14C_M0X0(CpuState *cpu);
uint32_t bank_0B_B14C_M1X1(CpuState *cpu);

// The opening state, the row steps' countdown and the reveal state.
uint32_t bank_0B_B14D_M0X0(CpuState *cpu);
uint32_t bank_0B_B14D_M1X1(CpuState *cpu);
uint32_t CODE_8BB1A3_M0X0(CpuState *cpu);
uint32_t CODE_8BB1A3_M0X1(CpuState *cpu);
uint32_t CODE_8BB1A3_M1X1(CpuState *cpu);
uint32_t bank_0B_B1AF_M0X0(CpuState *cpu);
uint32_t bank_0B_B1AF_M1X1(CpuState *cpu);

// The band's growth, the hold state and the closing countdown reload.
uint32_t bank_0B_B21B_M0X0(CpuState *cpu);
uint32_t bank_0B_B21B_M1X1(CpuState *cpu);
uint32_t bank_0B_B22E_M0X0(CpuState *cpu);
uint32_t bank_0B_B22E_M1X1(CpuState *cpu);
uint32_t CODE_8BB248_M0X0(CpuState *cpu);
uint32_t CODE_8BB248_M0X1(CpuState *cpu);
uint32_t CODE_8BB248_M1X1(CpuState *cpu);

// The closing state and its band step, the score step, the rest state
// and the situation's events.
uint32_t bank_0B_B257_M0X0(CpuState *cpu);
uint32_t bank_0B_B257_M1X1(CpuState *cpu);
uint32_t bank_0B_B2FA_M0X0(CpuState *cpu);
uint32_t bank_0B_B2FA_M1X1(CpuState *cpu);
uint32_t bank_0B_B344_M0X0(CpuState *cpu);
uint32_t bank_0B_B344_M1X1(CpuState *cpu);
uint32_t bank_0B_B41A_M0X0(CpuState *cpu);
uint32_t bank_0B_B41A_M1X1(CpuState *cpu);
uint32_t bank_0B_B45A_M0X0(CpuState *cpu);

// The window shape table.
uint32_t bank_0B_B495_M0X0(CpuState *cpu);
uint32_t bank_0B_B495_M0X1(CpuState *cpu);

// The window band table.
uint32_t bank_0B_B59E_M0X0(CpuState *cpu);
uint32_t bank_0B_B5A8_M0X0(CpuState *cpu);
uint32_t bank_0B_B5A8_M1X1(CpuState *cpu);

// The colour cycle.
uint32_t bank_0B_B80A_M0X0(CpuState *cpu);
uint32_t bank_0B_B80A_M1X1(CpuState *cpu);
uint32_t bank_0B_B815_M0X0(CpuState *cpu);
uint32_t bank_0B_B815_M0X1(CpuState *cpu);
uint32_t bank_0B_B815_M1X1(CpuState *cpu);

// The row uploads.
uint32_t bank_0B_B5FE_M0X0(CpuState *cpu);
uint32_t bank_0B_B5FE_M0X1(CpuState *cpu);
uint32_t bank_0B_B5FE_M1X1(CpuState *cpu);
uint32_t bank_0B_B662_M0X0(CpuState *cpu);
uint32_t bank_0B_B662_M0X1(CpuState *cpu);
uint32_t bank_0B_B662_M1X1(CpuState *cpu);
uint32_t bank_0B_B6AF_M0X0(CpuState *cpu);
uint32_t bank_0B_B6AF_M0X1(CpuState *cpu);
uint32_t bank_0B_B6AF_M1X1(CpuState *cpu);
uint32_t bank_0B_B6B5_M0X0(CpuState *cpu);
uint32_t bank_0B_B6B5_M0X1(CpuState *cpu);
uint32_t bank_0B_B6B5_M1X1(CpuState *cpu);
uint32_t bank_0B_B6ED_M0X0(CpuState *cpu);
uint32_t bank_0B_B6ED_M0X1(CpuState *cpu);

// The panel's tile map.
uint32_t bank_0B_B6FB_M0X0(CpuState *cpu);
uint32_t bank_0B_B733_M0X0(CpuState *cpu);
uint32_t bank_0B_B743_M0X0(CpuState *cpu);
uint32_t bank_0B_B771_M0X0(CpuState *cpu);
