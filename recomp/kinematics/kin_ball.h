// The ball's arrival divides and predicted coordinates, its place beside an
// object, facings from directions, the restart and match-byte tests and the
// animation step lookups: one declaration per native variant.
#pragma once
#include <cstdint>

#include "port/wram/ball_states.h"  // kBallPage: read as $00nn,X with X = the page
#include "runtime/core/cpu.h"

// The ball page, the hardware registers and the immediates of the ball's
// arrival divides and predicted coordinates.
namespace kin_ball {
constexpr uint8_t kArrivalFlags = 0x6E;    // `flags` at D: bit 0 picks the end along pitch x
constexpr uint8_t kStrayBD = 0xBD;         // the byte the 8-bit readings' TSB $BD sets bits in
constexpr uint16_t kEndLineInset = 0x0008;  // the inner line stands 8 units inside the end line
constexpr uint16_t kDividend = 0x4204;     // 16-bit dividend, low byte first
constexpr uint16_t kDivisor = 0x4206;      // one byte; the store starts the division
constexpr uint16_t kQuotient = 0x4214;     // 16-bit quotient ($FFFF for a zero divisor)
constexpr uint16_t kMultiplicand = 0x211B;  // two byte stores, low byte first
constexpr uint16_t kMultiplier = 0x211C;    // a signed byte, stored twice
constexpr uint16_t kProductMid = 0x2135;    // bits 8-23 of the signed product
}  // namespace kin_ball

uint32_t CODE_80DE3D_M0X0(CpuState *cpu);
uint32_t CODE_80DE3D_M1X1(CpuState *cpu);
uint32_t CODE_80DE3F_M1X1(CpuState *cpu);
uint32_t CODE_80DE55_M1X1(CpuState *cpu);
uint32_t CODE_80DE31_M1X1(CpuState *cpu);
uint32_t CODE_80DE35_M0X0(CpuState *cpu);
uint32_t CODE_80DE35_M1X1(CpuState *cpu);
uint32_t CODE_80DE36_M0X0(CpuState *cpu);
uint32_t CODE_80DE36_M1X1(CpuState *cpu);
uint32_t CODE_80DE6D_M1X1(CpuState *cpu);
uint32_t CODE_80DEA5_M1X1(CpuState *cpu);
uint32_t CODE_80DEAA_M1X1(CpuState *cpu);
uint32_t CODE_80DEB9_M1X1(CpuState *cpu);
uint32_t CODE_80DF00_M1X1(CpuState *cpu);
uint32_t CODE_80DF1D_M1X1(CpuState *cpu);
uint32_t CODE_80DF37_M1X1(CpuState *cpu);
uint32_t CODE_80DF67_M1X1(CpuState *cpu);
uint32_t CODE_80DFBE_M1X1(CpuState *cpu);
uint32_t CODE_80DFD9_M0X0(CpuState *cpu);
uint32_t CODE_80DFD9_M1X1(CpuState *cpu);
uint32_t CODE_80DFEA_M0X0(CpuState *cpu);
uint32_t CODE_80DFEA_M1X1(CpuState *cpu);
uint32_t CODE_80D80F_M0X0(CpuState *cpu);
uint32_t CODE_80D80F_M1X1(CpuState *cpu);
uint32_t CODE_80D82F_M0X0(CpuState *cpu);
uint32_t CODE_80D82F_M1X1(CpuState *cpu);
uint32_t CODE_80D84E_M0X0(CpuState *cpu);
uint32_t CODE_80D84E_M1X1(CpuState *cpu);
uint32_t CODE_80D878_M0X0(CpuState *cpu);
uint32_t CODE_80D878_M1X1(CpuState *cpu);
uint32_t CODE_80D8BF_M0X0(CpuState *cpu);
uint32_t CODE_80D8BF_M1X1(CpuState *cpu);
uint32_t CODE_80D8F3_M0X0(CpuState *cpu);
uint32_t CODE_80D8F3_M0X1(CpuState *cpu);
uint32_t CODE_80D8F3_M1X1(CpuState *cpu);
uint32_t CODE_80D923_M0X0(CpuState *cpu);
uint32_t CODE_80D923_M1X1(CpuState *cpu);
