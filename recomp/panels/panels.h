// The menu panels' and screen objects' routines, one declaration per native
// variant that the tests call directly.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_868000_M0X0(CpuState *cpu);
uint32_t CODE_868006_M0X0(CpuState *cpu);
uint32_t bank_06_8036_M0X0(CpuState *cpu);
uint32_t bank_06_8047_M0X0(CpuState *cpu);
uint32_t bank_06_9B15_M0X1(CpuState *cpu);
uint32_t CODE_869029_M1X1(CpuState *cpu);
uint32_t CODE_868CF3_M1X1(CpuState *cpu);
uint32_t CODE_869886_M1X1(CpuState *cpu);
uint32_t bank_06_BBF2_M1X1(CpuState *cpu);
uint32_t bank_06_BC8A_M0X0(CpuState *cpu);
uint32_t bank_06_BCA0_M0X0(CpuState *cpu);
uint32_t CODE_86BA4C_M1X1(CpuState *cpu);
uint32_t bank_06_C882_M1X1(CpuState *cpu);
uint32_t CODE_86C0DB_M0X0(CpuState *cpu);
