// The series screens', table page's and status update's routines, one
// declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// The table page.
uint32_t bank_0B_9DB7_M0X0(CpuState *cpu);
uint32_t bank_0B_9DB7_M1X1(CpuState *cpu);
uint32_t bank_0B_9E34_M1X1(CpuState *cpu);
uint32_t bank_0B_9EC8_M0X0(CpuState *cpu);
uint32_t bank_0B_9EC8_M1X1(CpuState *cpu);
uint32_t bank_0B_9ED7_M0X0(CpuState *cpu);
uint32_t bank_0B_9ED7_M1X1(CpuState *cpu);
uint32_t bank_0B_9EEA_M0X0(CpuState *cpu);
uint32_t bank_0B_9EF0_M0X0(CpuState *cpu);
uint32_t bank_0B_9EF0_M1X1(CpuState *cpu);
// The series screens and the ranking.
uint32_t CODE_8B9CA0_M1X1(CpuState *cpu);
uint32_t CODE_8B9CB4_M1X1(CpuState *cpu);
uint32_t bank_0B_9CCA_M1X1(CpuState *cpu);
uint32_t bank_0B_9D0E_M1X1(CpuState *cpu);
uint32_t bank_0B_9D1C_M1X1(CpuState *cpu);
uint32_t bank_0B_9D25_M1X1(CpuState *cpu);
uint32_t bank_0B_9D54_M1X1(CpuState *cpu);
uint32_t bank_0B_9D8B_M1X1(CpuState *cpu);
uint32_t bank_0B_9DA9_M0X0(CpuState *cpu);
uint32_t bank_0B_9DA9_M1X1(CpuState *cpu);
uint32_t bank_0B_9DAF_M1X0(CpuState *cpu);
uint32_t bank_0B_9DAF_M1X1(CpuState *cpu);
uint32_t bank_0B_9DB2_M0X0(CpuState *cpu);
uint32_t bank_0B_9F19_M1X1(CpuState *cpu);
uint32_t bank_0B_9F83_M0X0(CpuState *cpu);
uint32_t bank_0B_9F83_M1X1(CpuState *cpu);
// The after-match status update.
uint32_t CODE_8B9FC3_M0X0(CpuState *cpu);
uint32_t CODE_8B9FC3_M1X1(CpuState *cpu);
uint32_t bank_0B_9FF8_M0X0(CpuState *cpu);
