// The routines of the state blocks (the scene's animated tiles): set-ups,
// per-frame update, countdowns, animation steps and tile transfers, for the
// tests and for the programs that call them by function.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t CODE_83A948_M1X1(CpuState *cpu);
uint32_t CODE_83A95B_M1X1(CpuState *cpu);
uint32_t CODE_83A97E_M0X0(CpuState *cpu);
uint32_t CODE_83A97E_M1X1(CpuState *cpu);
uint32_t CODE_83A98E_M1X1(CpuState *cpu);
uint32_t bank_03_A9EB_M0X0(CpuState *cpu);
uint32_t CODE_83A9F6_M0X0(CpuState *cpu);
uint32_t CODE_83A9F6_M1X1(CpuState *cpu);
uint32_t bank_03_AA00_M1X1(CpuState *cpu);
uint32_t CODE_83AA4C_M0X0(CpuState *cpu);
uint32_t CODE_83AA4C_M1X1(CpuState *cpu);
uint32_t bank_03_AA61_M0X0(CpuState *cpu);
uint32_t bank_03_AA6E_M0X0(CpuState *cpu);
uint32_t CODE_83AA96_M0X0(CpuState *cpu);
uint32_t CODE_83AA96_M1X1(CpuState *cpu);
uint32_t bank_03_AC48_M0X0(CpuState *cpu);
uint32_t bank_03_AC8D_M0X0(CpuState *cpu);
uint32_t CODE_83ACCF_M0X0(CpuState *cpu);
uint32_t CODE_83ACCF_M1X1(CpuState *cpu);
uint32_t bank_03_AE40_M0X0(CpuState *cpu);
uint32_t bank_03_AE5A_M0X0(CpuState *cpu);
