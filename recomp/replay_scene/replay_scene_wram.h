// Work RAM of the replay scene, the extra-object sprites and the player
// steps of bank $98.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/common/wram.h"
#include "port/wram/replay_scene.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "port/wram/services.h"     // kFirstPlayerPage

namespace replay_scene_wram {

// The player steps of bank $98 and their byte-width neighbours.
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
// ---- Object pages (D-relative, also Y- or X-indexed from page 0) -----------------------------
constexpr uint8_t kPageSprite = 0x04;        // sprite word
constexpr uint8_t kPageX = 0x08;             // x position (integer part)
constexpr uint8_t kPageY = 0x0C;             // y position
constexpr uint8_t kPageHeight = 0x10;        // height, negative upwards
constexpr uint8_t kPageYCopy = 0x12;         // second y word
constexpr uint8_t kPageFrame = 0x14;         // current animation frame (bank $82), 0 = none
constexpr uint8_t kPageOffScreen = 0x1E;     // 0 while inside the window of the coordinate pass
constexpr uint8_t kPageUploads = 0x20;       // tile upload counter
constexpr uint8_t kPageFollowed = 0x2C;      // follower records: the page followed, 0 = none
constexpr uint8_t kPagePlayerSprite = 0x5C;  // player pages: the two sprite words
constexpr uint8_t kPagePlayerSprite2 = 0x5E;

// ---- Extra-object records: six of $30 bytes in the tops of the pages $0A00-$0C00 ---------------
constexpr uint16_t kExtraRecords[6] = {0x0AA0, 0x0AD0, 0x0BA0, 0x0BD0, 0x0CA0, 0x0CD0};
constexpr uint8_t kExMetasprite = 0x00;     // metasprite the sprite builder draws, 0 = none
constexpr uint8_t kExSprite = 0x04;         // the followed object's sprite word
constexpr uint8_t kExX = 0x08;
constexpr uint8_t kExY = 0x0C;              // followed y + 1
constexpr uint8_t kExHeight = 0x10;         // followed height - 1
constexpr uint8_t kExYCopy = 0x12;
constexpr uint8_t kExFrame = 0x14;          // the followed frame whose tile was queued
constexpr uint8_t kExGraphics = 0x16;       // byte offset into the graphics-set table
constexpr uint8_t kExVramSlot = 0x1A;       // the tile goes to VRAM $6000 + 16 x slot
constexpr uint8_t kExLink = 0x1C;           // the page followed, 0 = not refreshed
constexpr uint8_t kExOffScreen = 0x1E;      // the followed object's off-screen word
// Scratch of the one-record body, reached absolutely while D is the record.
constexpr uint16_t kExScratchStart = 0x0008;  // the graphics set's start address
constexpr uint16_t kExScratchSlot = 0x000C;   // 16 x the VRAM slot
// Cartridge: the graphics sets (3-byte addresses, data bank) and the frame
// records' companion words (bank $82).
constexpr uint16_t kGraphicsSets = 0xED6D;
constexpr uint32_t kFrameCompanion = 0x820006;  // + frame: the companion metasprite
constexpr uint32_t kFrameTile = 0x820008;       // + frame: low byte, the companion tile (from 1)
constexpr uint16_t kExtraVramBase = 0x6000;
constexpr uint16_t kExtraTileBytes = 0x0020;
constexpr uint16_t kExtraDmaWord = 0x1801;      // DMA control $01 to $2118
constexpr uint16_t kExtraVmain = 0x0080;

// ---- Home-ground and colour-clash flags ---------------------------------------------------------
constexpr uint16_t kHomeGrounds = 0xED05;       // data bank: per base layout, the home team x 2
constexpr uint32_t kClashBytes = 0x82842E;      // per team number: equal bytes clash
constexpr uint16_t kAwayBit = 0x0001;
constexpr uint16_t kSecondColours = 0x0018;
constexpr uint16_t kRecordId = 0x00A0;          // + record: team number x 2
constexpr uint16_t kRecordControl = 0x00A4;     // + record: control word
constexpr uint8_t kDpClash = 0x00;              // team 1's clash byte

// ---- Pre-match scene ------------------------------------------------------------------------------
constexpr uint16_t kSceneResource = 0x8C16;
constexpr uint16_t kSceneUploadLimit = 0x0003;
constexpr uint16_t kCentreObject = 0x04A0;
constexpr uint16_t kFigure1 = 0x0500;
constexpr uint16_t kFigure2 = 0x1000;
constexpr uint8_t kPageWord02 = 0x02;
constexpr uint8_t kPageNextMetasprite = 0x30;    // +$00 of the display record after the centre object
constexpr uint8_t kPageFacing = 0x2E;
constexpr uint8_t kFigureCountdown = 0x3E;      // on figure 1's page: frames of animation left
constexpr uint16_t kCentreWord02 = 0x0C00, kCentreX = 0x0088, kCentreY = 0x0058, kCentreMetasprite = 0xE11B;
constexpr uint16_t kFigureFrames = 0x002A;
constexpr uint16_t kFigure1Word02 = 0x0100, kFigure1X = 0x0068;
constexpr uint16_t kFigure2Word02 = 0x0308, kFigure2X = 0x00A8, kFigure2Facing = 0x0004, kFigure2Sprite = 0x0040;
constexpr uint16_t kFigureY = 0x0066;
constexpr uint16_t kFigureSequence = 0xD6AF, kFigureFrameWord = 0xD69A;  // bank $82

}  // namespace replay_scene_wram

namespace replay_scene_wram {

// ---- Replay scene snapshot (bank $7F, above the replay buffer) ---------------------------------
constexpr uint16_t kSnapshotRecords = 0x7700;     // 23 records: the ball, then the player pages
constexpr uint16_t kSnapshotTops = 0x77CF;        // the page-top objects $04A0 and $05A0
constexpr uint32_t kSnapshotFollowers = 0x7F77F0;  // five words: the followers' +$2C
constexpr uint32_t kSnapshotViewX = 0x7F77FA;
constexpr uint32_t kSnapshotViewY = 0x7F77FC;
constexpr uint16_t kSnapshotSprites = 0xD79C;     // bank $7E: 22 words, +$5C of the player pages
constexpr uint32_t kBank7F = 0x7F0000;
constexpr uint32_t kBank7E = 0x7E0000;
constexpr uint16_t kRecordSize = 9;
constexpr uint16_t kPageStep = 0x0100;
constexpr uint16_t kWriterStep = 0x0000;  // the record writer's address step (absolute)
constexpr uint16_t kPagesEnd = 0x1B00;
constexpr uint16_t kTopObject1 = 0x04A0;
constexpr uint16_t kTopObject2 = 0x05A0;
constexpr uint16_t kTopsEnd = 0x06A0;
constexpr uint16_t kFollowerRecords[5] = {0x1AA0, 0x1AD0, 0x1B00, 0x1B30, 0x1B60};
constexpr uint16_t kFlipBit = 0x4000;             // bit 14 of x: the side of the pitch
// The toggle list: zero-terminated object addresses at $8B:DC00.
constexpr uint16_t kToggleBankWord = 0x8B00;
constexpr uint16_t kToggleList = 0xDC00;
// The page-top object at $09A0's off-screen word, cleared on restore.
constexpr WramField kAnchorOffScreen = 0x09BE;

// ---- Replay frame ----------------------------------------------------------------------------
// Direct-page work words of the frame drawing (D = 0; reached absolutely
// while D walks the pages).
constexpr uint8_t kDpRecord = 0x18;   // offset of the record being drawn
constexpr uint8_t kDpEnd = 0x1A;      // end of the frame's records
constexpr uint8_t kDpFirst = 0x1C;    // first record (header + 6)
constexpr uint8_t kDpEndCopy = 0x1E;
constexpr uint8_t kDpSlot = 0x00;     // the sprite words' index position
constexpr uint8_t kDpLeft = 0x02;     // and their countdown
constexpr uint16_t kFollowerBySet = 0xAEDD;  // data bank: follower record by set index
constexpr uint16_t kTeam1SpriteWord = 0x863F, kTeam2SpriteWord = 0x963F;
constexpr uint16_t kTeam2Offset = 0x0B00;    // team 2's page from team 1's

}  // namespace replay_scene_wram
