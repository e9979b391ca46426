// The pad controller records' set-up and the controlled-player switch of
// bank $83: one declaration per native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The controller records: the button mapping, its lookup, and the binding
// of the records to the set's controller list.
uint32_t CODE_838000_M0X0(CpuState *cpu);
uint32_t CODE_838000_M1X1(CpuState *cpu);
uint32_t bank_03_8059_M0X0(CpuState *cpu);
uint32_t CODE_838080_M0X0(CpuState *cpu);
uint32_t CODE_838080_M1X1(CpuState *cpu);
// The controlled-player switch: the hand-over, its second entry and
// candidate test (interpreted routines), the overlap push and the
// automatic switch.
uint32_t CODE_838382_M0X0(CpuState *cpu);
uint32_t CODE_838382_M1X1(CpuState *cpu);
uint32_t CODE_83852D_M1X1(CpuState *cpu);
uint32_t bank_03_859F_M1X1(CpuState *cpu);
uint32_t bank_03_85F0_M0X0(CpuState *cpu);
uint32_t bank_03_85F0_M1X1(CpuState *cpu);
uint32_t CODE_838648_M0X0(CpuState *cpu);
uint32_t CODE_838648_M1X1(CpuState *cpu);
