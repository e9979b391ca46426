// The action replay of bank $8B: the routines other code and the tests call
// by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// ---- Recorder ----------------------------------------------------------------------------
uint32_t CODE_8BA966_M0X0(CpuState *cpu);   // start recording: both rings emptied
uint32_t CODE_8BA96F_M0X0(CpuState *cpu);   // the recorder blocked
uint32_t CODE_8BA976_M1X1(CpuState *cpu);   // the recorder unblocked (byte store)
uint32_t CODE_8BA997_M0X0(CpuState *cpu);   // frame index emptied
uint32_t CODE_8BA9E2_M0X0(CpuState *cpu);   // record ring emptied
uint32_t CODE_8BAA1B_M0X0(CpuState *cpu);   // one play frame recorded
uint32_t bank_0B_A9B2_M0X0(CpuState *cpu);  // index append (A = the record start)
