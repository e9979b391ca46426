// Object-page fields that the team and page steps of the object library
// ($80:D48D-$80:D777) reach through the direct page, as offsets from D.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

enum KinTeamPage : uint8_t {
  kPageXWhole = 0x08,     // word: x position, whole units
  kPageVelXFrac = 0x22,   // word: x velocity fraction
  kPageVelX = 0x24,       // word: x velocity, whole units
  kPageVelYFrac = 0x26,   // word: y velocity fraction
  kPageVelY = 0x28,       // word: y velocity, whole units
  kPagePitchX = 0x2A,     // word: pitch x
  kPagePitchY = 0x2C,     // word: pitch y
  kPageActive = 0x30,     // word: 0 = inactive
  kPageKind = 0x31,       // byte: kind bits 0-1
  kPageVec2X = 0x38,      // word: second vector x
  kPageVec2Y = 0x3A,      // word: second vector y
  kPageVec2Z = 0x3C,      // word: cleared with the second vector
  kPageWork0 = 0x40,      // word: work word (target x, x component, result)
  kPageWork1 = 0x42,      // word: work word (target y, y component)
  kPageWork2 = 0x44,      // word: work word (origin x, direction)
  kPageWork3 = 0x46,      // word: work word (origin y)
  kPageDirection = 0x58,  // word: 64-step direction
  kPageFlags = 0x6E,      // word: flags; bit 0 picks the end of the pitch
  kPageOtherTeam = 0x88,  // word: the other side's TeamRecord page
  kPageZoneBias = 0x8C,   // word: signed; negative adds its magnitude
  kPageZoneOffset = 0x8E, // word: the zone line's offset from the reference
  kPageTeam = 0x9A,       // word: the own side's TeamRecord page
  kPageControl = 0x9E,    // word: bits 0-3 the marked slot, bit 12 no marker
  kPageMarkCarry = 0xC5,  // pointer read by the end-line test's 8-bit form
};
// Absolute words of a player page reached through X (the caller's page).
enum KinTeamAbs : uint16_t {
  kAbsSlot = 0x0068,       // word at page + $68: the line-up slot
  kAbsPitchY = 0x002C,     // word at page + $2C
  kAbsOtherTeam = 0x0088,  // word at page + $88
  kAbsRecordFirst = 0x00D4,   // TeamRecord + $D4: the first outfield page
  kAbsRecordTable = 0x00CF,   // TeamRecord + $CF: bit 15 the table in use, bits 8-9 n
  kAbsRecordCheck = 0x00C6,   // TeamRecord + $C6
};

// The variants of these steps.
uint32_t CODE_80D48D_M0X0(CpuState *cpu);
uint32_t CODE_80D48D_M1X1(CpuState *cpu);
uint32_t CODE_80D496_M0X0(CpuState *cpu);
uint32_t CODE_80D496_M1X1(CpuState *cpu);
uint32_t CODE_80D49E_M1X1(CpuState *cpu);
uint32_t CODE_80D4A7_M0X0(CpuState *cpu);
uint32_t CODE_80D4A7_M1X1(CpuState *cpu);
uint32_t CODE_80D4B5_M1X1(CpuState *cpu);
uint32_t CODE_80D4C5_M0X0(CpuState *cpu);
uint32_t CODE_80D4C5_M1X1(CpuState *cpu);
uint32_t CODE_80D55C_M1X1(CpuState *cpu);
uint32_t CODE_80D56D_M1X1(CpuState *cpu);
uint32_t CODE_80D587_M1X1(CpuState *cpu);
uint32_t CODE_80D5AC_M1X1(CpuState *cpu);
uint32_t CODE_80D5BC_M1X1(CpuState *cpu);
uint32_t CODE_80D5D3_M0X0(CpuState *cpu);
uint32_t CODE_80D5D3_M1X1(CpuState *cpu);
uint32_t CODE_80D5DF_M1X1(CpuState *cpu);
uint32_t bank_00_D627_M1X1(CpuState *cpu);
uint32_t CODE_80D680_M0X0(CpuState *cpu);
uint32_t CODE_80D680_M0X1(CpuState *cpu);
uint32_t CODE_80D680_M1X1(CpuState *cpu);
uint32_t CODE_80D6AB_M1X1(CpuState *cpu);
uint32_t CODE_80D6BC_M1X1(CpuState *cpu);
uint32_t CODE_80D6CD_M1X1(CpuState *cpu);
uint32_t CODE_80D6D9_M0X0(CpuState *cpu);
uint32_t CODE_80D6D9_M1X1(CpuState *cpu);
uint32_t CODE_80D732_M1X1(CpuState *cpu);
uint32_t CODE_80D73E_M0X0(CpuState *cpu);
uint32_t CODE_80D73E_M1X1(CpuState *cpu);
uint32_t CODE_80D75E_M1X1(CpuState *cpu);
uint32_t CODE_80D76B_M1X1(CpuState *cpu);
uint32_t CODE_80D772_M1X1(CpuState *cpu);
