// The end-of-frame colour cycle, the pitch boundary words and the 8-bit
// readings of the controller entries of bank $83: one declaration per
// native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The colour cycle and its start.
uint32_t CODE_8380D9_M0X0(CpuState *cpu);
uint32_t CODE_8380D9_M1X1(CpuState *cpu);
uint32_t CODE_8380E0_M0X0(CpuState *cpu);
uint32_t CODE_8380E0_M1X1(CpuState *cpu);
// The pitch boundary words.
uint32_t CODE_8386BF_M0X0(CpuState *cpu);
uint32_t CODE_8386BF_M1X1(CpuState *cpu);
// The controller entries read with 8-bit registers, and the lone RTI.
uint32_t CODE_8381BB_M1X1(CpuState *cpu);
uint32_t CODE_8381CD_M1X1(CpuState *cpu);
uint32_t CODE_838414_M1X1(CpuState *cpu);
uint32_t bank_03_8500_M1X1(CpuState *cpu);
