// The ball-line check, the line words and the offside-line search of bank
// $A4 that other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The per-frame check and its pieces.
uint32_t CODE_A4A2C0_M0X0(CpuState *cpu);
uint32_t CODE_A4A2C0_M1X1(CpuState *cpu);
uint32_t CODE_A4A38D_M0X0(CpuState *cpu);
uint32_t CODE_A4A38D_M1X1(CpuState *cpu);
uint32_t CODE_A4A3CA_M0X0(CpuState *cpu);
uint32_t CODE_A4A3CA_M1X1(CpuState *cpu);
uint32_t bank_24_A3D6_M0X0(CpuState *cpu);
uint32_t bank_24_A439_M0X0(CpuState *cpu);
uint32_t CODE_A4A4F7_M0X0(CpuState *cpu);
uint32_t CODE_A4A4F7_M0X1(CpuState *cpu);
uint32_t CODE_A4A4F7_M1X1(CpuState *cpu);
uint32_t bank_24_A4FB_M0X0(CpuState *cpu);
uint32_t bank_24_A4FE_M0X0(CpuState *cpu);
uint32_t bank_24_A4FE_M0X1(CpuState *cpu);
uint32_t bank_24_A4FE_M1X1(CpuState *cpu);
uint32_t bank_24_A50C_M0X0(CpuState *cpu);

// The offside-line search.
uint32_t bank_24_A442_M0X0(CpuState *cpu);
uint32_t bank_24_A442_M1X1(CpuState *cpu);
uint32_t CODE_A4A424_M1X1(CpuState *cpu);
uint32_t CODE_A4A428_M0X0(CpuState *cpu);
uint32_t CODE_A4A428_M1X1(CpuState *cpu);
