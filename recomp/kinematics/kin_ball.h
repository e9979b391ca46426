// The ball's place beside an object, facings from directions, the restart
// and match-byte tests and the animation step lookups: one declaration per
// native variant.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_80DE3D_M0X0(CpuState *cpu);
uint32_t CODE_80DE3D_M1X1(CpuState *cpu);
uint32_t CODE_80DE3F_M1X1(CpuState *cpu);
uint32_t CODE_80DE55_M1X1(CpuState *cpu);
uint32_t CODE_80DE31_M1X1(CpuState *cpu);
uint32_t CODE_80DE35_M0X0(CpuState *cpu);
uint32_t CODE_80DE35_M1X1(CpuState *cpu);
uint32_t CODE_80DE36_M0X0(CpuState *cpu);
uint32_t CODE_80DE36_M1X1(CpuState *cpu);
uint32_t CODE_80DE6D_M1X1(CpuState *cpu);
uint32_t CODE_80DEA5_M1X1(CpuState *cpu);
uint32_t CODE_80DEAA_M1X1(CpuState *cpu);
uint32_t CODE_80DEB9_M1X1(CpuState *cpu);
uint32_t CODE_80DF00_M1X1(CpuState *cpu);
uint32_t CODE_80DF1D_M1X1(CpuState *cpu);
uint32_t CODE_80DF37_M1X1(CpuState *cpu);
uint32_t CODE_80DF67_M1X1(CpuState *cpu);
uint32_t CODE_80DFBE_M1X1(CpuState *cpu);
uint32_t CODE_80DFD9_M0X0(CpuState *cpu);
uint32_t CODE_80DFD9_M1X1(CpuState *cpu);
uint32_t CODE_80DFEA_M0X0(CpuState *cpu);
uint32_t CODE_80DFEA_M1X1(CpuState *cpu);
