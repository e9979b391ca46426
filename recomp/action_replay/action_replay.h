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

// ---- Player --------------------------------------------------------------------------------
uint32_t CODE_8BAD77_M0X0(CpuState *cpu);   // the frame at the play slot drawn, the slot stepped
uint32_t CODE_8BAE73_M0X0(CpuState *cpu);   // the frame at the play slot drawn again
uint32_t bank_0B_AE80_M0X0(CpuState *cpu);  // one recorded frame into the game state
uint32_t bank_0B_AED2_M0X0(CpuState *cpu);  // the play slot stepped
uint32_t CODE_8BAFBC_M0X0(CpuState *cpu);   // the scenery object placed for the camera
uint32_t bank_0B_AFF6_M0X0(CpuState *cpu);  // a tile list queued (A = attribute, X = list)
uint32_t bank_0B_AE4E_M0X0(CpuState *cpu);  // control to the player, indicators drawn
uint32_t CODE_8BAB42_M0X0(CpuState *cpu);   // the replay's screen of the submode
uint32_t bank_0B_AC99_M0X0(CpuState *cpu);  // the hold screen
uint32_t bank_0B_ACB3_M0X0(CpuState *cpu);  // the playback screen
uint32_t bank_0B_ADD3_M0X0(CpuState *cpu);  // the closing screen
