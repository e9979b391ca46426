// The routines of the special match types and the number panels that other
// code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The special match sequence, countdown clocks, digits and score panels.
uint32_t CODE_A48D51_M0X0(CpuState *cpu);  // a goal-list row's goal time
uint32_t CODE_A48DED_M0X0(CpuState *cpu);  // a goal-list row's running score
uint32_t CODE_A48E58_M0X0(CpuState *cpu);  // the score panel in row 2
uint32_t CODE_A48E8C_M0X0(CpuState *cpu);  // the score panel in row 1
uint32_t CODE_A48F1F_M0X0(CpuState *cpu);  // both scores into the team-panel map
uint32_t CODE_A48FB4_M0X0(CpuState *cpu);  // a tens digit into the team panel
uint32_t CODE_A48FB9_M0X0(CpuState *cpu);  // a digit into the team panel
uint32_t CODE_A48FD9_M0X0(CpuState *cpu);  // one resource by the match setting
uint32_t CODE_A48FEB_M0X0(CpuState *cpu);  // one or two resources

// Bank $0C: computed-jump entries, the special-match frame step, kick-off,
// situations, play step and presentation roll.
