// The end reference point, the half-of-pitch test, the angle windows, the
// aim point copy and the short heads of the aiming library
// ($80:E42B-$80:E86A): object-page offsets from D, base addresses of the
// byte tables they index, and the variants (called by address elsewhere;
// declared for the tests).
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace aim_point {
// Object-page fields (D-relative).
enum PageField : uint8_t {
  kPitchX = 0x2A,      // word: pitch x
  kDirection = 0x2E,   // byte: index of the window tables
  kActive = 0x30,      // byte: the active byte
  kClear34 = 0x34,     // byte cleared by $80:E5D5
  kWork40 = 0x40,      // word: offset, aim x, window-pair address, pointer
  kWork42 = 0x42,      // word: distance beyond the end line, aim y
  kWork44 = 0x44,      // word: the clamp's angle; the page at Y
  kAngle = 0x7E,       // byte: the angle tested against the window
  kSector = 0x84,      // byte: the sector of the clamp's window pair
  kOtherSide = 0x88,   // byte: index of the bytes at $00FA
  kFlags = 0x6E,       // word: bit 0 side, bit 4 tested, bit 11 the half answer
  kTeam = 0x9A,        // word: the own TeamRecord page ($0D00 or $0E00)
  kClampStoreY = 0xC9, // byte at D + X + $C9 written by the clamp's 8-bit bytes
  kClampStoreA = 0xA5, // byte at D + X + $A5 written the same way
  kPointerPair = 0xD0, // (dp,X) pointer read by $80:E6A8
};
// TeamRecord fields, read as base,Y with Y = `team`.
constexpr uint16_t kRecordControl = 0x00A4;  // bit 1: the record index source
constexpr uint16_t kRecordRow = 0x00CC;      // row of the first-level table
// Bases of byte tables read through an index register.
constexpr uint16_t kPendingBytes = 0x00A4;   // +X: bit 7 picks the ball's pitch x
constexpr uint16_t kSideBytes = 0x00FA;      // +Y: a byte per side
constexpr uint16_t kStatusOf = 0x0060;       // +Y: the status byte of the page at Y
constexpr uint16_t kAngleOf = 0x007E;        // +Y: its angle to the ball
constexpr uint16_t kDirectionOf = 0x0058;    // +Y: its movement direction
constexpr uint16_t kScratchByte = 0x0000;    // written by $80:E6A8
// Cartridge tables (data bank $81 in a match).
constexpr uint16_t kFirstLevel = 0x9AC3;     // bytes: row x 8 + column
constexpr uint16_t kSecondLevel = 0x9A36;    // bytes: the offset index
constexpr uint16_t kOffsetFar = 0x9A26;      // signed bytes: beyond the far end
constexpr uint16_t kOffsetNear = 0x9A16;     // signed bytes: beyond the near end
constexpr uint16_t kWindowLow = 0x9902;      // bytes per direction: lower bounds
constexpr uint16_t kWindowHigh = 0x990A;     // bytes per direction: upper bounds
constexpr uint16_t kRotatedByte = 0x904A;    // ROR target of the clamp's 8-bit bytes
constexpr uint32_t kClampOrTable = 0x408495; // long ORA base of the same bytes
}  // namespace aim_point

uint32_t CODE_80E42B_M1X1(CpuState *cpu);
uint32_t CODE_80E444_M1X1(CpuState *cpu);
uint32_t CODE_80E450_M1X1(CpuState *cpu);
uint32_t CODE_80E4AD_M1X1(CpuState *cpu);
uint32_t CODE_80E561_M1X1(CpuState *cpu);
uint32_t CODE_80E5D5_M1X1(CpuState *cpu);
uint32_t CODE_80E63B_M1X1(CpuState *cpu);
uint32_t CODE_80E654_M1X1(CpuState *cpu);
uint32_t CODE_80E6A8_M1X1(CpuState *cpu);
uint32_t CODE_80E70A_M1X1(CpuState *cpu);
uint32_t CODE_80E71F_M1X1(CpuState *cpu);
uint32_t CODE_80E770_M0X0(CpuState *cpu);
uint32_t CODE_80E770_M1X1(CpuState *cpu);
uint32_t CODE_80E78F_M1X1(CpuState *cpu);
uint32_t CODE_80E7B0_M0X0(CpuState *cpu);
uint32_t CODE_80E7B0_M1X1(CpuState *cpu);
uint32_t CODE_80E83F_M1X1(CpuState *cpu);
uint32_t CODE_80E86A_M1X1(CpuState *cpu);
