// The object-page fields and cartridge tables of the pitch coordinates,
// facings, velocities and height step (bank $80, $80:DBCE-$80:DE30), as
// D-relative offsets and data-bank addresses.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace kin_motion {

// Object-page fields (offsets from D) that these routines use beyond the
// shared object fields.
enum MotionField : uint8_t {
  kPageSprite = 0x04,       // sprite word
  kPageX = 0x08,            // whole x of the 16.16 position
  kPageY = 0x0C,            // whole y
  kPageHeightFrac = 0x0E,   // 16.16 height: fraction word
  kPageHeight = 0x10,       // ... whole word
  kPageVelXFrac = 0x22,     // 16.16 x velocity: fraction word
  kPageVelXMid = 0x23,      // ... read as signed 8.8
  kPageVelX = 0x24,         // ... whole word
  kPageVelYFrac = 0x26,
  kPageVelYMid = 0x27,
  kPageVelY = 0x28,
  kPagePitchX = 0x2A,
  kPagePitchXHigh = 0x2B,
  kPagePitchY = 0x2C,
  kPagePitchYHigh = 0x2D,
  kPageFacing = 0x2E,       // 0-7
  kPageLiftFrac = 0x34,     // 16.16 vertical velocity: fraction word
  kPageLift = 0x36,         // ... whole word
  kPageWork0 = 0x40,        // work words: the line across, a value
  kPageWork1 = 0x42,        // half the length, a pointer
  kPageWork2 = 0x44,        // an index
  kPageDirection = 0x58,    // 64-step movement direction
  kPageSpriteRow = 0x5A,    // $00, $10 or $20
  kPageMapY = 0x5E,
  kPageMapX = 0x5F,
  kPageLimit = 0x62,
  kPageValue = 0x64,
  kPageValue2 = 0x66,
  kPageOtherRecord = 0x88,  // the other side's team record page
  kPageCountdown = 0x72,
};

// Tables in the data bank (bank $81 during a match).
constexpr uint16_t kPadDirectionTable = 0x9613;  // bytes by button combination
constexpr uint16_t kTurnSignTable = 0x9629;      // words at byte offsets 0-7, bit 15 used
constexpr uint16_t kFacingDirectionTable = 0x9632;  // bytes by facing
constexpr uint16_t kSpriteWordTable = 0x967A;    // words: three rows of eight
constexpr uint16_t kFacingStepTable = 0x96AA;    // bytes by facing
constexpr uint16_t kDirectionVectors = 0x9742;   // 32 records: x magnitude, y magnitude

}  // namespace kin_motion

// The routines, by address and entry widths.
uint32_t CODE_80DBCE_M1X1(CpuState *cpu);
uint32_t CODE_80DC7B_M1X1(CpuState *cpu);
uint32_t CODE_80DC89_M1X1(CpuState *cpu);
uint32_t CODE_80DC99_M1X1(CpuState *cpu);
uint32_t CODE_80DCA9_M0X0(CpuState *cpu);
uint32_t CODE_80DCA9_M1X1(CpuState *cpu);
uint32_t CODE_80DCBD_M0X0(CpuState *cpu);
uint32_t CODE_80DCBD_M1X1(CpuState *cpu);
uint32_t CODE_80DCF7_M0X0(CpuState *cpu);
uint32_t CODE_80DCF7_M1X1(CpuState *cpu);
uint32_t CODE_80DD31_M0X0(CpuState *cpu);
uint32_t CODE_80DD31_M1X1(CpuState *cpu);
uint32_t CODE_80DD34_M0X0(CpuState *cpu);
uint32_t CODE_80DD34_M1X1(CpuState *cpu);
uint32_t CODE_80DD47_M0X0(CpuState *cpu);
uint32_t CODE_80DD47_M1X1(CpuState *cpu);
uint32_t CODE_80DD72_M1X1(CpuState *cpu);
uint32_t CODE_80DD76_M1X1(CpuState *cpu);
uint32_t CODE_80DD7B_M1X1(CpuState *cpu);
uint32_t CODE_80DD80_M0X0(CpuState *cpu);
uint32_t CODE_80DD80_M1X1(CpuState *cpu);
uint32_t CODE_80DD82_M0X0(CpuState *cpu);
uint32_t CODE_80DD82_M1X1(CpuState *cpu);
uint32_t CODE_80DD91_M0X0(CpuState *cpu);
uint32_t CODE_80DD91_M1X1(CpuState *cpu);
uint32_t CODE_80DD9F_M1X1(CpuState *cpu);
uint32_t CODE_80DDB6_M1X1(CpuState *cpu);
uint32_t CODE_80DDBE_M0X0(CpuState *cpu);
uint32_t CODE_80DDBE_M1X1(CpuState *cpu);
uint32_t CODE_80DDC0_M0X0(CpuState *cpu);
uint32_t CODE_80DDC0_M1X1(CpuState *cpu);
uint32_t CODE_80DDC6_M0X0(CpuState *cpu);
uint32_t CODE_80DDC6_M1X1(CpuState *cpu);
