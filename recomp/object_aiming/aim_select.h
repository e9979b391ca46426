// Team-mate selection by distance to the ball, page words from a pitch
// point, relative-angle lookups and follower slots: the page offsets, team
// record slots and cartridge tables they use, and one declaration per
// native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace aim_select {
// Object-page fields (D-relative) beyond the shared ObjectField names.
constexpr uint8_t kPageWeightedDistance = 0x7C;  // the player's weighted distance to the ball
constexpr uint8_t kPageBallDirection = 0x7E;     // 64-step direction to the ball
constexpr uint8_t kPageRelativeEntry = 0x86;     // result word of the sector and direction lookups
constexpr uint8_t kPageMoveDirection = 0x58;     // a player's 64-step movement direction
constexpr uint8_t kPagePointX = 0xCA;            // a pitch point the page words are made from
constexpr uint8_t kPagePointY = 0xCE;
constexpr uint16_t kNearestHolderBit = 0x0004;   // `flags` bit 2: holds its team's nearest slot
constexpr uint16_t kWithdrawBit = 0x0020;        // `status` bit 5: leaves its team's slots
constexpr uint16_t kSlotWithdrawn = 0xFFFF;      // distance of an empty or withdrawn slot
constexpr uint16_t kSideMarginA = 0x0008;        // ball-side margin of the page in A
constexpr uint16_t kSideMarginD = 0x0010;        // ball-side margin of the page in D
// Team-record fields read as base,Y with Y = the record page (`team`).
constexpr uint16_t kTeamControl = 0x00A4;    // bit 15: the sense of the ball-side test
constexpr uint16_t kNearestPage = 0x00C0;
constexpr uint16_t kNearestDistance = 0x00C2;
constexpr uint16_t kRunnerPage = 0x00D8;
constexpr uint16_t kRunnerDistance = 0x00DA;
constexpr uint16_t kSidePage = 0x00EC;
constexpr uint16_t kSideDistance = 0x00EE;
// Any object page's fields read as base,X with X = the page.
constexpr uint16_t kAnyPagePitchX = 0x002A;
constexpr uint16_t kAnyPageFlags = 0x006E;
constexpr uint16_t kAnyPageDistance = 0x007C;
// Bank-$00 long operands of the 8-bit withdrawal (the bytes of LDA #$FFFF; STA $00nn,Y).
constexpr uint32_t kWithdrawSideLong = 0x00EE99;
constexpr uint32_t kWithdrawNearLong = 0x00C299;
constexpr uint32_t kWithdrawRunnerLong = 0x00DA99;
// Cartridge tables (data bank $81 in a match).
constexpr uint16_t kSectorTable = 0x9A52;      // 16 bytes by sector
constexpr uint16_t kRelDirTable = 0x96C2;      // 64 bytes by relative direction
constexpr uint16_t kFacingRelTable = 0x96B2;   // 8 words by relative direction
constexpr uint16_t kFollowerAddrTable = 0x952D;  // words: slot k's record at +2k
constexpr uint16_t kFollowerLookTable = 0x94A1;  // words: look word by direction
// Follower slot values.
constexpr uint16_t kFollowerSlotBits = 0x0003;  // +$6C bits 0-1: the slot number
constexpr uint16_t kFollowerAction = 0x0528;    // the action whose look word comes from the table
constexpr uint16_t kFollowerLookPlain = 0x5592;
constexpr uint16_t kFollowerLookFinal = 0x5596;
constexpr uint16_t kFollowerAttrBase = 0xA000;
constexpr uint16_t kFollowerAttrBit = 0x0040;   // the owner's sprite-word bit copied
constexpr uint16_t kFollowerHeightLimit = 0xFFF0;
// Follower record fields read as base,Y with Y = the record.
constexpr uint16_t kFollowerLook = 0x0000;
constexpr uint16_t kFollowerClear = 0x0002;
constexpr uint16_t kFollowerAttr = 0x0004;
constexpr uint16_t kFollowerX = 0x0008;
constexpr uint16_t kFollowerY = 0x000C;
}  // namespace aim_select

// Team-mate selection and the ball-side tests.
uint32_t CODE_80E34E_M0X0(CpuState *cpu);
uint32_t CODE_80E34E_M1X1(CpuState *cpu);
uint32_t CODE_80E350_M1X1(CpuState *cpu);
uint32_t CODE_80E3CE_M0X0(CpuState *cpu);
uint32_t CODE_80E3CE_M1X1(CpuState *cpu);
uint32_t CODE_80E408_M0X0(CpuState *cpu);
uint32_t CODE_80E408_M1X1(CpuState *cpu);
uint32_t CODE_80E424_M0X0(CpuState *cpu);
uint32_t CODE_80E424_M1X1(CpuState *cpu);
// Page words from a pitch point.
uint32_t CODE_80E2E1_M1X1(CpuState *cpu);
uint32_t CODE_80E2ED_M1X1(CpuState *cpu);
// Relative-angle lookups.
uint32_t CODE_80E46B_M0X0(CpuState *cpu);
uint32_t CODE_80E46B_M1X1(CpuState *cpu);
uint32_t CODE_80E47F_M0X0(CpuState *cpu);
uint32_t CODE_80E47F_M1X1(CpuState *cpu);
uint32_t CODE_80E48D_M0X0(CpuState *cpu);
uint32_t CODE_80E48D_M1X1(CpuState *cpu);
uint32_t CODE_80E49B_M1X1(CpuState *cpu);
// Follower slots.
uint32_t CODE_80E4CF_M0X0(CpuState *cpu);
uint32_t CODE_80E4CF_M1X1(CpuState *cpu);
uint32_t CODE_80E520_M1X1(CpuState *cpu);
uint32_t CODE_80E548_M0X0(CpuState *cpu);
uint32_t CODE_80E548_M1X1(CpuState *cpu);
