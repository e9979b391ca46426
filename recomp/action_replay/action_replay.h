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

// ---- The score screen of mode $80:B2B4 -----------------------------------------------------
uint32_t CODE_8BA2F2_M0X0(CpuState *cpu);   // the screen machine: the submode's handler
uint32_t bank_0B_A32A_M0X0(CpuState *cpu);  // submode 1: screen cleared
uint32_t bank_0B_A3B3_M0X0(CpuState *cpu);  // submode 4: one text item with its statistics
uint32_t bank_0B_A3D5_M0X0(CpuState *cpu);  // submode 5: goal rows, then the set-up
uint32_t bank_0B_A4A0_M0X0(CpuState *cpu);  // a team object's x (A = team-control word)
uint32_t bank_0B_A4C6_M0X0(CpuState *cpu);  // submode 7: the wait for a button
uint32_t bank_0B_A51C_M0X0(CpuState *cpu);  // submode 8: the next game mode
uint32_t bank_0B_A56C_M0X0(CpuState *cpu);  // the finished match into the competition table
uint32_t bank_0B_A5F7_M0X0(CpuState *cpu);  // both teams' numbers of one text-list row
uint32_t bank_0B_A656_M0X0(CpuState *cpu);  // a number of three digit positions
uint32_t CODE_8BA6B2_M0X0(CpuState *cpu);   // the goal log emptied
uint32_t CODE_8BA6CA_M0X0(CpuState *cpu);   // one goal appended
uint32_t bank_0B_A713_M0X0(CpuState *cpu);  // the list window table's first build
uint32_t bank_0B_A71A_M0X0(CpuState *cpu);  // the list window table built
uint32_t bank_0B_A7E3_M0X0(CpuState *cpu);  // one frame of the list scroll
uint32_t bank_0B_A89C_M0X0(CpuState *cpu);  // the option index in Y
uint32_t bank_0B_A8C1_M0X0(CpuState *cpu);  // the upper window's band table at $7E:X
uint32_t bank_0B_A8F8_M0X0(CpuState *cpu);  // the list window's band table at $7E:X
uint32_t bank_0B_A933_M0X0(CpuState *cpu);  // the list's scroll marks
uint32_t bank_0B_A032_M1X0(CpuState *cpu);  // the box text of the campaign progress
uint32_t bank_0B_A040_M0X0(CpuState *cpu);  // the box text of the progress less one
uint32_t bank_0B_A04C_M0X0(CpuState *cpu);  // the box text of key A
