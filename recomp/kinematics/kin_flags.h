// Object-page fields read by the ball flag helpers, the box tests, the
// restart player's reset and the short 8-bit entries after them
// (D-relative offsets of a player page).
#pragma once
#include <cstdint>

namespace kin_flags {
constexpr uint8_t kPitchX = 0x2A;        // pitch x of the object
constexpr uint8_t kPitchY = 0x2C;        // pitch y of the object
constexpr uint8_t kAction30 = 0x30;      // byte read by the 8-bit pending test
constexpr uint8_t kObjEndLineX = 0x40;      // end-line x left by the end-line box test
constexpr uint8_t kLineupIndex = 0x68;   // 0 for the first page of a team
constexpr uint8_t kFlags = 0x6E;         // bit 0 picks the end line
constexpr uint8_t kFormationX = 0x8C;
constexpr uint8_t kFormationY = 0x8E;
constexpr uint8_t kMarkBits = 0xD0;      // byte receiving bits in the 8-bit forms
// The restart player's reset.
constexpr uint8_t kHeightWhole = 0x10;       // whole-unit word of the 16.16 height
constexpr uint16_t kResetEnable = 0x0100;    // bit 8 of `status`: the reset of $80:D9F7 applies
// The short 8-bit entries of $80:D9AE-$80:DA86.
constexpr uint8_t kEntryWork14 = 0x14;       // cleared at D+X
constexpr uint8_t kEntryWork42 = 0x42;       // set to $FF
constexpr uint8_t kEntryMask80 = 0x80;       // bits tested against the byte at $0012 + X
constexpr uint8_t kEntryWork82 = 0x82;       // compared with 11
constexpr uint8_t kEntryByteC9 = 0xC9;       // ORed into A
constexpr uint16_t kEntryBytes12 = 0x0012;   // bytes at +X through the data bank
constexpr uint16_t kEntryBytes2C = 0x002C;   // bytes at +Y through the data bank
}  // namespace kin_flags

// The ball flag helpers, the box tests, the restart player's reset and the
// short 8-bit entries (called by address elsewhere; declared for the tests).
#include "runtime/core/cpu.h"
uint32_t CODE_80D782_M0X0(CpuState *cpu);
uint32_t CODE_80D782_M0X1(CpuState *cpu);
uint32_t CODE_80D782_M1X1(CpuState *cpu);
uint32_t CODE_80D786_M1X1(CpuState *cpu);
uint32_t CODE_80D78D_M1X1(CpuState *cpu);
uint32_t CODE_80D797_M1X1(CpuState *cpu);
uint32_t CODE_80D79E_M0X0(CpuState *cpu);
uint32_t CODE_80D79E_M1X1(CpuState *cpu);
uint32_t CODE_80D7A4_M0X0(CpuState *cpu);
uint32_t CODE_80D7A4_M0X1(CpuState *cpu);
uint32_t CODE_80D7A4_M1X1(CpuState *cpu);
uint32_t CODE_80D7AB_M0X0(CpuState *cpu);
uint32_t CODE_80D7AB_M1X1(CpuState *cpu);
uint32_t CODE_80D7B1_M1X1(CpuState *cpu);
uint32_t CODE_80D7B8_M1X1(CpuState *cpu);
uint32_t CODE_80D7D9_M1X1(CpuState *cpu);
uint32_t CODE_80D953_M0X0(CpuState *cpu);
uint32_t CODE_80D953_M1X1(CpuState *cpu);
uint32_t CODE_80D958_M0X0(CpuState *cpu);
uint32_t CODE_80D958_M1X1(CpuState *cpu);
uint32_t CODE_80D978_M0X0(CpuState *cpu);
uint32_t CODE_80D978_M1X1(CpuState *cpu);
uint32_t CODE_80D985_M0X0(CpuState *cpu);
uint32_t CODE_80D985_M1X1(CpuState *cpu);
uint32_t CODE_80D9AE_M1X1(CpuState *cpu);
uint32_t CODE_80D9F7_M0X0(CpuState *cpu);
uint32_t CODE_80D9F7_M0X1(CpuState *cpu);
uint32_t CODE_80D9F7_M1X1(CpuState *cpu);
uint32_t CODE_80DA05_M1X1(CpuState *cpu);
uint32_t CODE_80DA1E_M1X1(CpuState *cpu);
uint32_t CODE_80DA3C_M1X1(CpuState *cpu);
uint32_t CODE_80DA65_M1X1(CpuState *cpu);
uint32_t CODE_80DA68_M1X1(CpuState *cpu);
uint32_t CODE_80DA7C_M1X1(CpuState *cpu);
