// The commentary and match event routines of bank $86 that other code and
// the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Event-state reset and period commentary.
uint32_t CODE_86D407_M0X0(CpuState *cpu);
uint32_t CODE_86D407_M0X1(CpuState *cpu);
uint32_t CODE_86D407_M1X1(CpuState *cpu);
uint32_t CODE_86D527_M0X0(CpuState *cpu);
uint32_t CODE_86D527_M1X1(CpuState *cpu);
uint32_t CODE_86D53E_M0X0(CpuState *cpu);
uint32_t CODE_86D53E_M1X1(CpuState *cpu);

// Match timer set-up and sound cues.
uint32_t CODE_86D200_M0X0(CpuState *cpu);
uint32_t CODE_86D200_M0X1(CpuState *cpu);
uint32_t CODE_86D200_M1X1(CpuState *cpu);
uint32_t CODE_86D217_M1X1(CpuState *cpu);
uint32_t CODE_86D222_M0X0(CpuState *cpu);
uint32_t CODE_86D222_M1X1(CpuState *cpu);
uint32_t CODE_86D78E_M0X0(CpuState *cpu);
uint32_t CODE_86D78E_M1X1(CpuState *cpu);

// Screen-object step position.
uint32_t CODE_86DE25_M0X1(CpuState *cpu);
uint32_t CODE_86DE25_M1X1(CpuState *cpu);
uint32_t bank_06_DE29_M0X1(CpuState *cpu);
uint32_t bank_06_DE29_M1X1(CpuState *cpu);
uint32_t CODE_86DED8_M0X1(CpuState *cpu);
uint32_t CODE_86DED8_M1X1(CpuState *cpu);
uint32_t bank_06_DF02_M0X1(CpuState *cpu);
uint32_t bank_06_DF02_M1X1(CpuState *cpu);
