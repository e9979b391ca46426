// The team colour copy, the goal scene and the cut-scene sprite objects:
// one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// The team colour copy and its copy step.
uint32_t CODE_8B900E_M1X1(CpuState *cpu);
uint32_t CODE_8B9052_M1X1(CpuState *cpu);
uint32_t bank_0B_9066_M1X1(CpuState *cpu);
uint32_t CODE_8B9078_M0X0(CpuState *cpu);
uint32_t CODE_8B9078_M1X1(CpuState *cpu);
uint32_t CODE_8B918C_M0X0(CpuState *cpu);
uint32_t CODE_8B918C_M1X1(CpuState *cpu);
// The goal scene step and its three layouts.
uint32_t CODE_8B9098_M0X0(CpuState *cpu);
uint32_t CODE_8B9098_M1X1(CpuState *cpu);
uint32_t bank_0B_9198_M0X0(CpuState *cpu);
uint32_t bank_0B_91C2_M0X0(CpuState *cpu);
uint32_t bank_0B_91E0_M0X0(CpuState *cpu);
uint32_t bank_0B_91E0_M1X1(CpuState *cpu);
uint32_t bank_0B_91FF_M0X0(CpuState *cpu);
uint32_t bank_0B_922E_M0X0(CpuState *cpu);
uint32_t bank_0B_9262_M0X0(CpuState *cpu);
uint32_t bank_0B_92AE_M0X0(CpuState *cpu);
// The cut-scene sprite objects.
uint32_t CODE_8B92EE_M0X0(CpuState *cpu);
uint32_t CODE_8B92EE_M1X1(CpuState *cpu);
uint32_t CODE_8B9325_M0X0(CpuState *cpu);
uint32_t CODE_8B9325_M1X1(CpuState *cpu);
