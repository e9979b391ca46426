// The chunk consumers of the resource loader, one declaration per native
// variant: list-entry starts and block set-ups, the decompress-to-WRAM entry,
// the copy of chunks to work RAM, the video-memory payload transfer and the
// sprite-piece table conversion.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_80B72C_M0X0(CpuState *cpu);
uint32_t CODE_80B72C_M1X1(CpuState *cpu);
uint32_t bank_00_B631_M1X0(CpuState *cpu);
uint32_t bank_00_B6EF_M1X0(CpuState *cpu);
uint32_t bank_00_B756_M0X0(CpuState *cpu);
uint32_t bank_00_B756_M1X1(CpuState *cpu);
uint32_t bank_00_B76D_M0X0(CpuState *cpu);
uint32_t bank_00_B76F_M1X0(CpuState *cpu);

uint32_t CODE_80B969_M0X0(CpuState *cpu);
uint32_t CODE_80B969_M1X1(CpuState *cpu);

uint32_t CODE_80B7B7_M0X0(CpuState *cpu);
uint32_t CODE_80B7B7_M1X1(CpuState *cpu);
uint32_t bank_00_B7E9_M0X0(CpuState *cpu);
uint32_t bank_00_B7F7_M0X0(CpuState *cpu);
uint32_t bank_00_B802_M0X0(CpuState *cpu);
uint32_t bank_00_B810_M0X0(CpuState *cpu);
uint32_t bank_00_B816_M0X0(CpuState *cpu);

uint32_t CODE_80947E_M0X0(CpuState *cpu);
uint32_t CODE_80947E_M1X1(CpuState *cpu);
uint32_t CODE_809482_M1X1(CpuState *cpu);
uint32_t CODE_8094B7_M1X1(CpuState *cpu);
