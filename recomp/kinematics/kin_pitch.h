// The position update, the target point, the edge turns, the side-line
// placement, the page flag clears and the 8-bit entries of
// $80:CFA7-$80:D43F: one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Position update from velocity.
uint32_t CODE_80CF70_M1X1(CpuState *cpu);
uint32_t CODE_80D2B3_M1X1(CpuState *cpu);
// Target point held on the pitch.
uint32_t CODE_80CFDD_M0X0(CpuState *cpu);
uint32_t CODE_80CFDD_M1X1(CpuState *cpu);
// Direction turned at the pitch edges.
uint32_t CODE_80D16E_M0X0(CpuState *cpu);
uint32_t CODE_80D16E_M1X1(CpuState *cpu);
uint32_t CODE_80D197_M0X0(CpuState *cpu);
uint32_t CODE_80D197_M1X1(CpuState *cpu);
// Secondary object beside a side line.
uint32_t bank_00_D088_M0X0(CpuState *cpu);
// Flag bits cleared in every player page.
uint32_t CODE_80D389_M1X1(CpuState *cpu);
uint32_t CODE_80D38E_M0X0(CpuState *cpu);
uint32_t CODE_80D38E_M1X1(CpuState *cpu);
// 8-bit entries.
uint32_t CODE_80CFA7_M1X1(CpuState *cpu);
uint32_t CODE_80D047_M1X1(CpuState *cpu);
uint32_t CODE_80D058_M1X1(CpuState *cpu);
uint32_t CODE_80D0CF_M1X1(CpuState *cpu);
uint32_t CODE_80D1C3_M1X1(CpuState *cpu);
uint32_t CODE_80D220_M1X1(CpuState *cpu);
uint32_t CODE_80D33F_M1X1(CpuState *cpu);
uint32_t CODE_80D3AB_M1X1(CpuState *cpu);
uint32_t CODE_80D3D9_M1X1(CpuState *cpu);
uint32_t CODE_80D42F_M1X1(CpuState *cpu);
uint32_t CODE_80D435_M1X1(CpuState *cpu);
