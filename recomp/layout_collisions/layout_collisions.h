// The stadium-layout collisions' routines (bank $83): the layout dispatcher,
// the rebound steps, this package's layout routines and the small ball
// tests beside them.
#pragma once
#include "runtime/core/cpu.h"

uint32_t bank_03_A07C_M0X0(CpuState *cpu);
uint32_t bank_03_A8C0_M0X0(CpuState *cpu);
uint32_t bank_03_A8C0_M1X1(CpuState *cpu);
uint32_t bank_03_A8CA_M0X0(CpuState *cpu);
uint32_t bank_03_A8CA_M1X1(CpuState *cpu);
uint32_t bank_03_A8D4_M0X0(CpuState *cpu);
uint32_t bank_03_A900_M0X0(CpuState *cpu);
uint32_t bank_03_A900_M1X1(CpuState *cpu);
uint32_t bank_03_A90E_M0X0(CpuState *cpu);
uint32_t bank_03_A09C_M0X0(CpuState *cpu);
uint32_t bank_03_A0AE_M0X0(CpuState *cpu);
uint32_t bank_03_A0AE_M1X1(CpuState *cpu);
uint32_t bank_03_A1B7_M0X0(CpuState *cpu);
uint32_t bank_03_A299_M0X0(CpuState *cpu);
uint32_t bank_03_A000_M0X0(CpuState *cpu);
uint32_t bank_03_A007_M0X0(CpuState *cpu);
uint32_t bank_03_A056_M0X0(CpuState *cpu);
uint32_t bank_03_A91C_M0X0(CpuState *cpu);
