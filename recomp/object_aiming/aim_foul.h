// The foul and card decision, the short object routines with 8-bit
// entries ($80:F181-$80:F413) and the direction finding ($80:F423-$80:F4F9):
// page offsets, cartridge tables and one declaration per native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace aim_foul {

// Fields of the object page in D, as offsets from D.
enum FoulPage : uint8_t {
  kPosX = 0x08,          // word: x, whole units
  kPosY = 0x0C,          // word: y, whole units
  kSlotBytes = 0x14,     // bytes: cleared as +$14,X by $80:F240
  kPitchX = 0x2A,        // word: pitch x
  kPitchY = 0x2C,        // word: pitch y
  kFacing = 0x2E,        // byte: 8-step facing
  kTurnGoal = 0x34,      // byte: the direction +$76 steps towards
  kTurnState = 0x3A,     // byte: state of the every-other-frame step
  kWork40 = 0x40,        // word: "to" x; the direction on exit; scratch of the table bit
  kWork42 = 0x42,        // word: "to" y; the reduced |dy|
  kWork44 = 0x44,        // word: "from" x; the angle
  kWork46 = 0x46,        // word: "from" y; the quadrant
  kWork48 = 0x48,        // word: |dx|
  kRelief = 0x4A,        // word: |dy|; the foul's card-relief bits
  kAvailable = 0x4C,     // word: available players of the challenger's side
  kTargetX = 0x50,       // word: target pitch x
  kTargetY = 0x52,       // word: target pitch y
  kLineupSlot = 0x68,    // byte/word: line-up slot, 0 = goalkeeper
  kChallenger = 0x76,    // word: the challenger's page (foul)
  kTurnDirection = 0x76, // byte: the direction stepped by $80:F3A2 and $80:F3BF
  kChallenge = 0x78,     // word: the challenge word
  kPageBallDirection = 0x7E, // byte: the 64-step direction to the ball
  kPointerBase = 0x80,   // word: pointers read as ($80,X)
  kChallengeClass = 0x86,  // word: the challenge's direction class
  kOwnTeam = 0x9A,       // word: own TeamRecord page
  kCountdown = 0x9C,     // byte: countdown of $80:F1E3
};

// Words of a player page reached through an index register.
enum FoulAbs : uint16_t {
  kAbsLineupSlot = 0x0068,  // page + $68
  kAbsOtherTeam = 0x0088,   // page + $88
  kAbsOwnTeam = 0x009A,     // page + $9A
  kAbsStatus = 0x00D0,      // TeamRecord + $D0: the side's status word
  kAbsRecordX = 0x0008,     // record + $08
  kAbsRecordY = 0x000C,     // record + $0C
  kAbsRecordByte = 0x0060,  // record + $60
};

// Cartridge tables, read through the data bank ($81 during play).
constexpr uint16_t kDecisionTable = 0x9544;   // words: bit 15 the table bit
constexpr uint16_t kFacingBaseTable = 0x9491; // bytes, two per facing: the facing's base direction
constexpr uint16_t kQuadrantBase = 0x9B3B;    // bytes: the direction where quadrant q starts
constexpr uint16_t kAngleTable = 0x9B3F;      // bytes: the angle of (dx, dy) reduced to 0..7 each
constexpr uint16_t kShiftedByte = 0xC0AD;     // byte shifted right by $80:F240

}  // namespace aim_foul

uint32_t CODE_80F005_M0X0(CpuState *cpu);
uint32_t CODE_80F005_M1X1(CpuState *cpu);
uint32_t bank_00_F16C_M0X0(CpuState *cpu);

uint32_t CODE_80F181_M1X1(CpuState *cpu);
uint32_t CODE_80F1CC_M1X1(CpuState *cpu);
uint32_t CODE_80F1E3_M1X1(CpuState *cpu);
uint32_t CODE_80F20E_M1X1(CpuState *cpu);
uint32_t CODE_80F240_M1X1(CpuState *cpu);
uint32_t CODE_80F317_M1X1(CpuState *cpu);
uint32_t CODE_80F346_M1X1(CpuState *cpu);
uint32_t bank_00_F38F_M1X1(CpuState *cpu);
uint32_t CODE_80F3A2_M1X1(CpuState *cpu);
uint32_t CODE_80F3BF_M1X1(CpuState *cpu);
uint32_t CODE_80F402_M1X1(CpuState *cpu);
uint32_t CODE_80F413_M1X1(CpuState *cpu);

uint32_t CODE_80F423_M1X1(CpuState *cpu);
uint32_t CODE_80F431_M0X0(CpuState *cpu);
uint32_t CODE_80F431_M1X1(CpuState *cpu);
uint32_t CODE_80F43D_M0X0(CpuState *cpu);
uint32_t CODE_80F43D_M1X1(CpuState *cpu);
uint32_t CODE_80F455_M0X0(CpuState *cpu);
uint32_t CODE_80F455_M1X1(CpuState *cpu);
uint32_t CODE_80F46D_M0X0(CpuState *cpu);
uint32_t CODE_80F46D_M1X1(CpuState *cpu);
uint32_t CODE_80F477_M0X0(CpuState *cpu);
uint32_t CODE_80F477_M1X1(CpuState *cpu);
uint32_t CODE_80F47F_M0X0(CpuState *cpu);
uint32_t CODE_80F47F_M1X1(CpuState *cpu);
