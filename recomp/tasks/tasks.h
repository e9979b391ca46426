// The screen task services' routines, one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Declares one entry per register-width state: M1 stands for an 8-bit accumulator and X1 for 8-bit
// index registers, 0 for 16-bit ones.
uint32_t CODE_8583CF_M1X1(CpuState *cpu);
uint32_t CODE_8583DA_M1X1(CpuState *cpu);
uint32_t CODE_8583E5_M0X0(CpuState *cpu);
uint32_t CODE_8583E5_M1X1(CpuState *cpu);
uint32_t CODE_8583F3_M0X0(CpuState *cpu);
uint32_t CODE_8583F3_M0X1(CpuState *cpu);
uint32_t CODE_8583F3_M1X1(CpuState *cpu);
uint32_t CODE_858409_M1X1(CpuState *cpu);
uint32_t CODE_858411_M0X1(CpuState *cpu);
uint32_t CODE_858411_M1X1(CpuState *cpu);
uint32_t CODE_858419_M0X0(CpuState *cpu);
uint32_t CODE_858419_M0X1(CpuState *cpu);
uint32_t CODE_858419_M1X1(CpuState *cpu);
uint32_t CODE_858421_M1X1(CpuState *cpu);
uint32_t CODE_85862E_M1X1(CpuState *cpu);
// An 8-bit LDX takes one operand byte, so the interpreter resumes at $8670 + 2 = $8672.
uint32_t CODE_858670_M1X1(CpuState *cpu);
uint32_t CODE_858687_M1X1(CpuState *cpu);
uint32_t CODE_8586A8_M0X0(CpuState *cpu);
uint32_t CODE_8586A8_M0X1(CpuState *cpu);
uint32_t CODE_8586A8_M1X1(CpuState *cpu);
uint32_t CODE_8586AD_M1X1(CpuState *cpu);
uint32_t CODE_8586B2_M1X1(CpuState *cpu);
uint32_t CODE_8586B7_M1X1(CpuState *cpu);
uint32_t CODE_8586BC_M1X1(CpuState *cpu);
uint32_t CODE_8586C3_M1X1(CpuState *cpu);
// Must be reached by JSR from a routine entered by JSL: its own return address fills stack offsets
// 1-2, so the resume address is read at 3 and its bank at 5.
uint32_t bank_05_869E_M0X0(CpuState *cpu);
uint32_t bank_05_869E_M0X1(CpuState *cpu);
uint32_t bank_05_869E_M1X1(CpuState *cpu);
uint32_t bank_05_86A3_M1X1(CpuState *cpu);
