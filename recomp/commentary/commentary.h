// The commentary and match event routines of bank $86 that other code and
// the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Event-state reset and period commentary.
uint32_t CODE_86D407_M0X0(CpuState *cpu);
// The suffix gives the register widths at entry: M is the accumulator, X the index registers, 0
// means 16 bits and 1 means 8. The entry must match the processor flags, since immediate operands
// at the same address change length with them.
uint32_t CODE_86D407_M0X1(CpuState *cpu);
uint32_t CODE_86D407_M1X1(CpuState *cpu);
uint32_t CODE_86D527_M0X0(CpuState *cpu);
uint32_t CODE_86D527_M1X1(CpuState *cpu);
uint32_t CODE_86D53E_M0X0(CpuState *cpu);
uint32_t CODE_86D53E_M1X1(CpuState *cpu);

// Match timer set-up and sound cues.
uint32_t CODE_86D200_M0X0(CpuState *cpu);
// The timer tables $93DD and $93F5 are data-bank addresses, so what is read there depends on DB.
// They lie $18 bytes apart, room for twelve words in the first.
uint32_t CODE_86D200_M0X1(CpuState *cpu);
uint32_t CODE_86D200_M1X1(CpuState *cpu);
uint32_t CODE_86D217_M1X1(CpuState *cpu);
uint32_t CODE_86D222_M0X0(CpuState *cpu);
uint32_t CODE_86D222_M1X1(CpuState *cpu);
uint32_t CODE_86D78E_M0X0(CpuState *cpu);
uint32_t CODE_86D78E_M1X1(CpuState *cpu);
uint32_t CODE_86D604_M0X0(CpuState *cpu);
uint32_t CODE_86D604_M1X1(CpuState *cpu);

// Commentary requests of play from $86:D84D.
uint32_t CODE_86D84D_M1X1(CpuState *cpu);
// A submission queues its event word and then the trailer $00AB, so one into an empty queue moves
// $17A2 from 0 to 4, and twelve fill the 24 slots. Once full, the last slot $14CE is overwritten.
// A non-zero $17C4 makes the push queue nothing.
uint32_t CODE_86D866_M1X1(CpuState *cpu);
uint32_t CODE_86D870_M1X1(CpuState *cpu);
// The guard word $14F8 holds this request back for a number of frames; the reset $86:D407 clears
// it.
uint32_t CODE_86D87A_M1X1(CpuState *cpu);
uint32_t CODE_86D89E_M1X1(CpuState *cpu);
uint32_t CODE_86D8B7_M1X1(CpuState *cpu);
uint32_t CODE_86D8C3_M0X0(CpuState *cpu);
uint32_t CODE_86D8C3_M1X1(CpuState *cpu);
uint32_t CODE_86D8D6_M0X0(CpuState *cpu);
uint32_t CODE_86D8D6_M1X1(CpuState *cpu);
uint32_t CODE_86D8E6_M1X1(CpuState *cpu);
uint32_t CODE_86D8F1_M0X0(CpuState *cpu);
uint32_t CODE_86D8F1_M1X1(CpuState *cpu);
uint32_t CODE_86D90D_M1X1(CpuState *cpu);
uint32_t CODE_86D920_M0X0(CpuState *cpu);
uint32_t CODE_86D920_M1X1(CpuState *cpu);
uint32_t CODE_86D92E_M0X0(CpuState *cpu);
uint32_t CODE_86D92E_M1X1(CpuState *cpu);
uint32_t CODE_86D94E_M0X0(CpuState *cpu);
uint32_t CODE_86D94E_M1X1(CpuState *cpu);
uint32_t CODE_86D962_M0X0(CpuState *cpu);
uint32_t CODE_86D962_M1X1(CpuState *cpu);
uint32_t CODE_86D972_M0X0(CpuState *cpu);
uint32_t CODE_86D972_M1X1(CpuState *cpu);
uint32_t CODE_86D985_M0X0(CpuState *cpu);
uint32_t CODE_86D985_M1X1(CpuState *cpu);

// Later requests and cues.
uint32_t CODE_86DB4F_M0X0(CpuState *cpu);
uint32_t CODE_86DB4F_M1X1(CpuState *cpu);
uint32_t CODE_86DC03_M0X0(CpuState *cpu);
uint32_t CODE_86DC03_M1X1(CpuState *cpu);
uint32_t CODE_86DC46_M0X0(CpuState *cpu);
uint32_t CODE_86DC46_M1X1(CpuState *cpu);
uint32_t CODE_86DC5B_M1X1(CpuState *cpu);
uint32_t CODE_86DC7E_M0X0(CpuState *cpu);
uint32_t CODE_86DC7E_M1X1(CpuState *cpu);
uint32_t CODE_86DC8E_M0X0(CpuState *cpu);
uint32_t CODE_86DC8E_M1X1(CpuState *cpu);
uint32_t CODE_86DD03_M1X1(CpuState *cpu);
uint32_t CODE_86DDC6_M0X0(CpuState *cpu);
uint32_t CODE_86DDC6_M1X1(CpuState *cpu);
uint32_t CODE_86DDCB_M0X0(CpuState *cpu);
uint32_t CODE_86DDCB_M1X1(CpuState *cpu);

// Screen-object step position.
uint32_t CODE_86DE25_M0X1(CpuState *cpu);
// The object's fields are direct-page offsets, so D must point at the object. Step 3, for example,
// has its signed offset pair at $1570 and $1571.
uint32_t CODE_86DE25_M1X1(CpuState *cpu);
uint32_t bank_06_DE29_M0X1(CpuState *cpu);
uint32_t bank_06_DE29_M1X1(CpuState *cpu);
uint32_t CODE_86DED8_M0X1(CpuState *cpu);
uint32_t CODE_86DED8_M1X1(CpuState *cpu);
uint32_t bank_06_DF02_M0X1(CpuState *cpu);
uint32_t bank_06_DF02_M1X1(CpuState *cpu);
