// The team panels' and squad loader's routines, one declaration per native
// variant.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_80CF2A_M0X0(CpuState *cpu);
uint32_t CODE_80CF2A_M0X1(CpuState *cpu);
uint32_t CODE_80CF2A_M1X1(CpuState *cpu);
