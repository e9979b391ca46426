// The pitch-coordinate transforms, the aim-word presets, the ball distance
// with team-mate selection and the weighted distance to the ball (bank $80,
// $80:DFFB-$80:E2DA): the object-page fields and cartridge tables they use,
// as D-relative offsets and data-bank addresses, and one declaration per
// native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace aim_transform {

// Object-page fields (offsets from D).
enum TransformField : uint8_t {
  kAimX = 0x08,          // whole x of the position
  kAimY = 0x0C,          // whole y
  kAimPagePitchX = 0x2A,
  kAimPagePitchY = 0x2C,
  kAimTargetX = 0x40,    // target point x; a scratch word of the transforms
  kAimTargetY = 0x42,    // target point y
  kAimStartX = 0x44,     // start point x
  kAimStartY = 0x46,     // start point y; the weight W (or W >> 4) after the scale step
  kAimDeltaX = 0x48,     // |dx| left by the direction body
  kAimDeltaY = 0x4A,     // |dy|
  kAimDistance = 0x7C,   // the weighted distance to the ball
  kAimBallDir = 0x7E,    // the 64-step direction to the ball
};

// Tables of the cartridge: DB:$9912 (data bank, $81 in a match) and the
// long-addressed component bytes, column 1 of 16-byte rows from $8C:CD00.
constexpr uint16_t kWeightTable = 0x9912;           // words by d = direction mod 32
constexpr uint32_t kComponentRowD = 0x8CCD01;       // + 16d: the y divisor byte
constexpr uint32_t kComponentRowD16 = 0x8CCE01;     // + 16d: tested against $B5, the x divisor
constexpr uint16_t kComponentSwitch = 0x00B5;       // at or above: the x delta is divided
constexpr uint16_t kSmallDeltaLimit = 0x0100;       // below: the dividend is v * 256
constexpr uint16_t kQuotientSwitch = 0x007F;        // at or above: the quotient is the 16-bit factor

// Hardware: the divider and the PPU multiplier.
constexpr uint16_t kAimDividend = 0x4204;
constexpr uint16_t kAimDivisor = 0x4206;
constexpr uint16_t kAimQuotient = 0x4214;
constexpr uint16_t kAimFactor16 = 0x211B;  // two byte stores, low byte first
constexpr uint16_t kAimFactor8 = 0x211C;
constexpr uint16_t kAimProductLow = 0x2134;  // bits 0-15 of the signed product
constexpr uint16_t kAimProductMid = 0x2135;  // bits 8-23

}  // namespace aim_transform

// Pitch-coordinate transforms.
uint32_t CODE_80E189_M0X0(CpuState *cpu);
uint32_t CODE_80E189_M1X1(CpuState *cpu);
uint32_t CODE_80E19B_M0X0(CpuState *cpu);
uint32_t CODE_80E19B_M1X1(CpuState *cpu);
uint32_t CODE_80E1AF_M0X0(CpuState *cpu);
uint32_t CODE_80E1AF_M1X1(CpuState *cpu);
// Aim-word presets.
uint32_t CODE_80DFFB_M1X1(CpuState *cpu);
uint32_t CODE_80E009_M1X1(CpuState *cpu);
uint32_t CODE_80E00D_M1X1(CpuState *cpu);
uint32_t CODE_80E086_M1X1(CpuState *cpu);
// Ball distance with team-mate selection.
uint32_t CODE_80E1C3_M1X1(CpuState *cpu);
// Weighted distance and the scale step.
uint32_t CODE_80E1D6_M1X1(CpuState *cpu);
uint32_t CODE_80E1DF_M0X0(CpuState *cpu);
uint32_t CODE_80E1DF_M1X1(CpuState *cpu);
uint32_t CODE_80E1EA_M1X1(CpuState *cpu);
uint32_t CODE_80E1F4_M1X1(CpuState *cpu);
uint32_t CODE_80E1FC_M0X0(CpuState *cpu);
uint32_t CODE_80E1FC_M1X1(CpuState *cpu);
uint32_t CODE_80E200_M0X0(CpuState *cpu);
uint32_t CODE_80E200_M1X1(CpuState *cpu);
