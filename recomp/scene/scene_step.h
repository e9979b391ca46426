// The scene loader entry, the per-frame scene step with its camera words
// and step dispatcher, and the streamer positioning.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t CODE_8B8000_M0X0(CpuState *cpu);
uint32_t CODE_8B8000_M1X1(CpuState *cpu);
uint32_t CODE_8B8051_M0X0(CpuState *cpu);
uint32_t CODE_8B8051_M1X1(CpuState *cpu);
uint32_t CODE_8B80A1_M0X0(CpuState *cpu);
uint32_t CODE_8B80A1_M1X1(CpuState *cpu);
uint32_t CODE_8B80AA_M0X0(CpuState *cpu);
uint32_t CODE_8B80AA_M1X1(CpuState *cpu);
uint32_t bank_0B_80CF_M0X0(CpuState *cpu);
uint32_t bank_0B_81BA_M0X0(CpuState *cpu);
uint32_t CODE_8B8868_M0X0(CpuState *cpu);
uint32_t CODE_8B8868_M1X1(CpuState *cpu);
uint32_t bank_0B_88A5_M0X0(CpuState *cpu);
uint32_t bank_0B_88B7_M0X0(CpuState *cpu);
uint32_t bank_0B_88CC_M0X0(CpuState *cpu);
uint32_t CODE_8B8907_M1X1(CpuState *cpu);
uint32_t CODE_8B8BA0_M0X0(CpuState *cpu);
uint32_t CODE_8B8BA0_M1X1(CpuState *cpu);
uint32_t CODE_8B8C90_M0X0(CpuState *cpu);
uint32_t CODE_8B8C90_M1X1(CpuState *cpu);
