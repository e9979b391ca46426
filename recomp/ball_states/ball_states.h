// The ball states of bank $83: the routines other code and the tests call
// by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// ---- Velocity setters ($83:9003-$83:90E0) ---------------------------------------------------
uint32_t bank_03_9003_M0X0(CpuState *cpu);
uint32_t bank_03_9011_M0X0(CpuState *cpu);
uint32_t bank_03_9011_M1X1(CpuState *cpu);
uint32_t bank_03_9019_M0X0(CpuState *cpu);
uint32_t bank_03_9019_M1X1(CpuState *cpu);
uint32_t bank_03_9045_M0X0(CpuState *cpu);
uint32_t bank_03_9045_M1X1(CpuState *cpu);
uint32_t bank_03_9059_M0X0(CpuState *cpu);
uint32_t bank_03_9073_M0X0(CpuState *cpu);
uint32_t bank_03_909E_M0X0(CpuState *cpu);
uint32_t bank_03_90B3_M0X0(CpuState *cpu);
uint32_t bank_03_90CB_M0X0(CpuState *cpu);

// ---- Ball-state update ($83:94A4) and its 8-bit readings -------------------------------------
uint32_t CODE_8394A4_M0X0(CpuState *cpu);
uint32_t CODE_8394A4_M1X1(CpuState *cpu);
uint32_t bank_03_9500_M1X1(CpuState *cpu);
uint32_t bank_03_FF29_M1X1(CpuState *cpu);

// ---- Entry dispatcher ($83:956E) and the plain entry handlers --------------------------------
uint32_t CODE_83956E_M0X0(CpuState *cpu);
uint32_t CODE_83956E_M1X1(CpuState *cpu);
uint32_t CODE_8395BB_M0X0(CpuState *cpu);
uint32_t CODE_8395BB_M1X1(CpuState *cpu);
uint32_t CODE_8395C0_M0X0(CpuState *cpu);
uint32_t CODE_8395C0_M1X1(CpuState *cpu);
uint32_t bank_03_9823_M0X0(CpuState *cpu);
uint32_t bank_03_9823_M1X1(CpuState *cpu);
uint32_t bank_03_9871_M0X0(CpuState *cpu);
uint32_t bank_03_9871_M1X1(CpuState *cpu);
uint32_t bank_03_98B1_M0X0(CpuState *cpu);
uint32_t bank_03_98B1_M1X1(CpuState *cpu);
uint32_t bank_03_98C3_M0X0(CpuState *cpu);
uint32_t bank_03_98C3_M1X1(CpuState *cpu);

// ---- Launch set-up ($83:9604) ----------------------------------------------------------------
uint32_t CODE_839604_M0X0(CpuState *cpu);
uint32_t CODE_839604_M1X1(CpuState *cpu);
uint32_t bank_03_960B_M0X0(CpuState *cpu);
uint32_t bank_03_960B_M1X1(CpuState *cpu);
uint32_t bank_03_961E_M0X0(CpuState *cpu);
uint32_t bank_03_961E_M1X1(CpuState *cpu);
