// Work RAM of the replay scene, the extra-object sprites and the player
// steps of bank $98.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace replay_scene_wram {

// The player steps of bank $98 and their byte-width neighbours.
constexpr WramField kSideTwoFlag = 0x1700;      // byte: non-zero takes team 2's control word ($98:F703)
constexpr WramField kSideSum = 0x1706;          // byte: added to the misread team sum ($98:F71C)
constexpr WramField kChosenTeam = 0x0D3C;       // byte: the team number the colour entry picked
constexpr WramField kChosenFlag = 0x0D3E;       // byte: cleared by $98:F703
constexpr WramField kLineMarkX = 0x08A8;        // byte: compared with the player's x ($98:FF02)

// Bases and cartridge addresses the steps read or write (not fields of a
// work-RAM record of their own).
constexpr uint16_t kLineWords = 0x00F8;         // x lines by the page's +$88 offset
constexpr uint16_t kHolderBytes = 0x006C;       // bytes by the holder page's low byte ($98:FE8D)
constexpr uint16_t kPadBytes = 0x0012;          // $98:FCF5: pad bytes by the pad offset
constexpr uint16_t kPadMaskBytes = 0x0018;      // ... and the bits they are tested with
constexpr uint16_t kTileSources = 0xD51B;       // words: four tile images each, bank $A4
constexpr uint16_t kRelativeChase = 0x9702;     // words by relative angle: below 5 = chase the ball
constexpr uint16_t kFacingByDirection = 0x963A; // words by the page's +$7E: the facing in bits 0-3
constexpr uint32_t kShimTable = 0x828326;       // bytes by X ($98:F8F0)

// Player page fields (D-relative) the steps use.
enum PlayerStep : uint8_t {
  kStepSprite = 0x04,
  kStepPosX = 0x08,
  kStepDelay = 0x16,     // byte counted up by $98:F95F
  kStepSeq = 0x18,
  kStepFrame = 0x1C,
  kStepPointer = 0x22,   // 24-bit pointer of the 8-bit action starts
  kStepPitchX = 0x2A,
  kStepFacing = 0x2E,
  kStepKind = 0x30,
  kStepCarryA = 0x34,
  kStepCarryB = 0x36,
  kStepCarryC = 0x3A,
  kStepWork = 0x40,      // distance past the line; the page's low byte
  kStepTargetY = 0x42,
  kStepHeading = 0x58,
  kStepTileCount = 0x5C, // the secondary object's animated-tile counter
  kStepTileOffset = 0x5E,
  kStepFlags = 0x6E,
  kStepCountdown = 0x70,
  kStepKindB = 0x72,
  kStepCarryD = 0x76,
  kStepBallHeading = 0x78,
  kStepCarryE = 0x7A,
  kStepTurnRef = 0x7E,
  kStepTargetSrc = 0x84,
  kStepSectorHigh = 0x85, // word whose bit 15 is bit 7 of +$86
  kStepLineOffset = 0x88,
  kStepFlagsB = 0xAD,
  kStepHolderPtr = 0xB9,
  kStepFlagsA = 0xD0,
};

}  // namespace replay_scene_wram
