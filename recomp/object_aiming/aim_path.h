// The squad-record word of a player, the ball's ground travel, the ball at
// its carrier, the prediction of the ball's path a number of frames ahead,
// the ball's heading and the small entries after it (bank $80,
// $80:E8AD-$80:EBC8): the object-page fields and cartridge tables they
// use, and one declaration per native variant.
#pragma once
#include <cstdint>

#include "port/wram/services.h"  // kTeam2FirstPage
#include "runtime/core/cpu.h"

namespace aim_path {

// Fields of the page at D (offsets from D).
enum PathField : uint8_t {
  kPathSpriteHigh = 0x03,   // the word +$03: bit 14 is bit 6 of the byte +$04 (mirror the pose)
  kPathX = 0x08,            // whole x
  kPathY = 0x0C,            // whole y
  kPathHeight = 0x10,       // whole height
  kPathAnimStep = 0x1A,     // animation step index
  kPathVelXFrac = 0x22,     // 16.16 velocities cleared by the target step
  kPathVelX = 0x24,
  kPathVelYFrac = 0x26,
  kPathVelY = 0x28,
  kPathFacing = 0x2E,       // facing word, used as a pointer into the pose table
  kPathWork40 = 0x40,       // results and scratch: x, pointer, entry offset
  kPathWork42 = 0x42,       // y, step value
  kPathStepHalf = 0x44,     // the step's halved acceleration term (word); the target step's x distance
  kPathStepHalfHigh = 0x45,
  kPathTargetX = 0x4C,      // copy of the predicted point: the target point
  kPathTargetY = 0x4E,
  kPathSideFlags = 0x6E,    // bit 0: the side bit
  kPathSlot = 0x68,         // line-up slot
  kPathPoseTable = 0x76,    // a word parameter of the behaviour code
  // Offsets read at base,Y / base,X with a player page in the index.
  kPathHolderVelX = 0x23,   // 8.8 x velocity of the page in the index
  kPathHolderVelY = 0x27,
  kPathHolderFacing = 0x2E,
  kPathHolderHeading = 0x58,
  kPathHolderStatus = 0x60, // bit 15: the heading word itself, else the facing's table byte
};

// Direct-page operands of the 8-bit readings (bytes the 16-bit code holds
// as operands, read at the wrong widths).
constexpr uint8_t kPathStrayA2 = 0xA2;
constexpr uint8_t kPathStray3F = 0x3F;
constexpr uint8_t kPathStrayEB = 0xEB;
constexpr uint8_t kPathStray8A = 0x8A;
constexpr uint8_t kPathStrayEE = 0xEE;
constexpr uint8_t kPathStray00 = 0x00;
constexpr uint8_t kPathStray10 = 0x10;

// Team records ($0D00 / $0E00): the parameter word +$CC, read at base,Y.
constexpr uint16_t kPathRecordParam = 0x00CC;

// Tables in the data bank ($81 in a match).
constexpr uint16_t kSquadRecordOffsets = 0x95EB;  // words by roster index: team 1's record in bank $7E
constexpr uint16_t kMotionCurve = 0x95DB;         // signed bytes by frame count: q(t)
constexpr uint16_t kFacingHeadings = 0x9632;      // bytes by facing
constexpr uint16_t kRecordIndexTable = 0x9AC3;    // bytes: first-level index of a reference point

// Line-ups and squad records in bank $7E.
constexpr uint32_t kPathBank7E = 0x7E0000;
constexpr uint16_t kPathLineup1 = 0x3F90;
constexpr uint16_t kPathLineup2 = 0x3FA4;
constexpr uint16_t kPathSquadTeam2 = 0x00C8;  // team 2's squad block after team 1's

// The PPU multiplier and the divider.
constexpr uint16_t kPathMultiplicand = 0x211B;
constexpr uint16_t kPathMultiplier = 0x211C;
constexpr uint16_t kPathProductLow = 0x2134;
constexpr uint16_t kPathProductMid = 0x2135;
constexpr uint16_t kPathDividend = 0x4204;
constexpr uint16_t kPathDivisor = 0x4206;
constexpr uint16_t kPathQuotient = 0x4214;

}  // namespace aim_path

// The tail of the motion step $80:EAB6 that the 8-bit runs of $80:EB5B and
// $80:EB7A branch into (recomp/object_aiming/path_prediction.cpp and
// ball_heading.cpp); A, X, Y at the widths the flags hold.

// $80:EAE3-$80:EAF1: STA $211C twice (the multiplier), REP #$20, LDA $2135,
// CLC, ADC $44, RTL.
#define AIM_STEP_PRODUCT_TAIL()                                                       \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplier));                         \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplier));                         \
  rk_rep(cpu, 0x20);                                                                 \
  rk_lda_at(cpu, rk_ea_abs(cpu, aim_path::kPathProductMid));                         \
  rk_clc(cpu);                                                                       \
  rk_adc_at(cpu, rk_ea_dp(cpu, aim_path::kPathStepHalf));                            \
  RK_RTL(0xEAF1)

// $80:EABE-$80:EAF1: the multiplicand's high store, the term times q(t)
// halved into +$44 (block $80:EAD0 for a negative middle byte, $80:EAD3),
// then Y times X and the sum.
#define AIM_STEP_FROM_HIGH_STORE()                                                    \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplicand));                       \
  rk_lda_at(cpu, rk_ea_absx(cpu, aim_path::kMotionCurve));                           \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplier));                         \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplier));                         \
  rk_clc(cpu);                                                                       \
  rk_lda_at(cpu, rk_ea_abs(cpu, aim_path::kPathProductMid));                         \
  if (cpu->flag_n) {                                                                 \
    RK_BLOCK(0x00EAD0, 5 + 2);                                                       \
    rk_dec_at(cpu, rk_ea_dp(cpu, aim_path::kPathStepHalfHigh));                      \
    rk_sec(cpu);                                                                     \
  } else {                                                                           \
    rk_branch_taken(cpu);                                                            \
  }                                                                                  \
  RK_BLOCK(0x00EAD3, 2 + 3 + 3 + 2 + 3 + 4 + 3 + 4 + 2 + 4 + 4 + 3 + 5 + 2 + 4 + 6); \
  if (cpu->flag_m) rk_set_a8(cpu, rk_ror8(cpu, (uint8_t)cpu->a));                    \
  else rk_set_a16(cpu, rk_ror16(cpu, cpu->a));                                        \
  rk_sta_at(cpu, rk_ea_dp(cpu, aim_path::kPathStepHalf));                            \
  rk_rep(cpu, 0x20);                                                                 \
  rk_tya(cpu);                                                                       \
  rk_sep(cpu, 0x20);                                                                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplicand));                       \
  rk_xba(cpu);                                                                       \
  rk_sta_at(cpu, rk_ea_abs(cpu, aim_path::kPathMultiplicand));                       \
  rk_txa(cpu);                                                                       \
  AIM_STEP_PRODUCT_TAIL()

uint32_t CODE_80E8AD_M0X0(CpuState *cpu);
uint32_t CODE_80E8AD_M1X1(CpuState *cpu);
uint32_t CODE_80E940_M0X0(CpuState *cpu);
uint32_t CODE_80E940_M1X1(CpuState *cpu);
uint32_t CODE_80E946_M1X1(CpuState *cpu);
uint32_t CODE_80E97D_M0X0(CpuState *cpu);
uint32_t CODE_80E97D_M1X1(CpuState *cpu);
uint32_t CODE_80E981_M1X1(CpuState *cpu);
uint32_t CODE_80E9D5_M0X0(CpuState *cpu);
uint32_t CODE_80E9D5_M1X1(CpuState *cpu);
uint32_t CODE_80E9E7_M0X0(CpuState *cpu);
uint32_t CODE_80E9E7_M1X1(CpuState *cpu);
uint32_t CODE_80EA2D_M0X0(CpuState *cpu);
uint32_t CODE_80EA2D_M1X1(CpuState *cpu);
uint32_t CODE_80EA64_M1X1(CpuState *cpu);
uint32_t CODE_80EA70_M1X1(CpuState *cpu);
uint32_t CODE_80EAB6_M0X0(CpuState *cpu);
uint32_t CODE_80EAB6_M1X1(CpuState *cpu);
uint32_t CODE_80EAF2_M1X1(CpuState *cpu);
uint32_t CODE_80EB47_M1X1(CpuState *cpu);
uint32_t CODE_80EB5B_M0X0(CpuState *cpu);
uint32_t CODE_80EB5B_M1X1(CpuState *cpu);
uint32_t CODE_80EB7A_M1X1(CpuState *cpu);
uint32_t CODE_80EB87_M1X1(CpuState *cpu);
uint32_t CODE_80EB91_M1X1(CpuState *cpu);
uint32_t CODE_80EBBF_M1X1(CpuState *cpu);
uint32_t CODE_80EBC1_M1X1(CpuState *cpu);
