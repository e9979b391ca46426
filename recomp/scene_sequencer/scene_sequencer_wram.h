// Work RAM of the scene sequencer of bank $83 and its small object
// handlers. Words that other subsystems already name are taken from their
// headers; the names below are the ones no other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "port/wram/ball_states.h"  // kBallPage: the first scene object
#include "port/wram/resources.h"    // kBg2WorldMap

namespace scene_sequencer_wram {

// ---- The scene's words in the kernel's ModeWorkArea ($19A0-$19DF) -------------------------------
// (the step word, page, count and phase are named with the later steps below)
constexpr uint16_t kSpawnCountdown = kModeWorkArea + 0x0C;// $19AC: frames until the next spawn
constexpr uint16_t kSpawnIndex = kModeWorkArea + 0x0E;    // $19AE: next spawn-list entry
constexpr uint16_t kSpawnLast = kModeWorkArea + 0x10;     // $19B0: record of the last object spawned
constexpr uint16_t kStripDivider = kModeWorkArea + 0x14;  // $19B4: frames of the strip animation, 0-2

// ---- Scene objects: 64-byte records at $0400 + $40n, fields at D + X + offset --------------------
// The main object, the first, is at kBallPage ($0400).
constexpr uint16_t kSceneObject1 = 0x0440;
constexpr uint16_t kSceneObject2 = 0x0480;
constexpr uint16_t kSceneObjectsEnd = 0x0680;  // one past the ten records of the falling objects
constexpr uint16_t kSceneObjectSize = 0x0040;
enum SceneObjectField : uint8_t {
  kSoShown = 0x00,     // display word: 0 = off (free)
  kSoAttr = 0x02,      // attribute word
  kSoAttr2 = 0x04,     // attribute word
  kSoXFrac = 0x06,
  kSoX = 0x08,         // x pixel
  kSoYFrac = 0x0A,
  kSoY = 0x0C,         // y pixel (signed)
  kSoSeq = 0x18,       // animation sequence, 0 when ended
  kSoVxFrac = 0x22,
  kSoVx = 0x24,
  kSoVyFrac = 0x26,
  kSoVy = 0x28,
  kSoGfxFrame = 0x2E,  // graphics frames sent so far
  kSoKind = 0x30,      // kind of a falling object
  kSoVram1 = 0x34,     // VRAM word of the first graphics part
  kSoVram2 = 0x36,     // VRAM word of the second
};

// ---- Direct-page words --------------------------------------------------------------------------
// (the column, its base, the last page and the page time are named with
// the later steps below)
enum SceneStepDp : uint8_t {
  kDpVector = 0x00,     // the sequencer's jump word; the queue's source bank word
  kDpWork02 = 0x02,     // VRAM word of part 1; map offset; bottom line
  kDpWork04 = 0x04,     // VRAM word of part 2; product, then the word counter
  kDpCount = 0x08,      // colour count; block rows; map index
  kDpPadPressed = 0x28, // controller 1's new presses
  kDpTopPhase = 0x36,   // the scene result
  kDpBlankDelay = 0x3E,
};

// ---- Work buffers in bank $7F -------------------------------------------------------------------
constexpr uint32_t kStripFrames = 0x7F2800;   // four overlapping 512-byte tile frames, 32 bytes apart
constexpr uint32_t kColumnFill = 0x7F3000;    // 32 words of the middle-column entry
constexpr uint16_t kColumnBuffer = 0x3080;    // bank $7F: the tile words of one map column
constexpr uint32_t kMetatileSet = 0x7FC000;   // 32 bytes a metatile; the picture blocks
// The metatile columns (8 bytes each) are read from kBg2WorldMap ($7F:E000).
// ---- The scene's later steps ------------------------------------------------------------
// Work words of the mode work area while the cup winners' scene runs.
constexpr uint16_t kSceneStep = kModeWorkArea + 0x00;   // $19A0: step word, the index into $83:E0EC
constexpr uint16_t kScenePage = kModeWorkArea + 0x02;   // $19A2: page, colour-record offset or frame index
constexpr uint16_t kSceneCount = kModeWorkArea + 0x04;  // $19A4: frames left of the phase or frame
constexpr uint16_t kScenePhase = kModeWorkArea + 0x06;  // $19A6: 0 while a page shows, 1 in the gap
constexpr uint16_t kUpperBand = kModeWorkArea + 0x08;   // $19A8: upper band position, 0 up to $0400
constexpr uint16_t kLowerBand = kModeWorkArea + 0x0A;   // $19AA: lower band position, $0400 down to 0
constexpr uint16_t kSceneWait = kModeWorkArea + 0x12;   // $19B2: frames left of the finale's wait

// The BG2 pan of the finale, a 16.16 position and speed from $13C0 (read
// with X = $13C0 and direct-page addressing indexed by X).
enum PanField : uint16_t {
  kPanScroll = 0x00,      // $13C0: BG2 horizontal scroll, the position's integer part
  kPanFraction = 0x02,    // $13C2
  kPanWhole = 0x04,       // $13C4
  kSpeedFraction = 0x06,  // $13C6
  kSpeedWhole = 0x08,     // $13C8
};

// Direct-page scratch of the steps (D = 0).
enum SceneDp : uint16_t {
  kDpSourceBank = 0x00,  // source bank of the queued transfers; scratch
  kDpColumn = 0x10,      // tile-map column of the band builders
  kDpColumnBase = 0x12,  // tile-map base of that column
  kDpLastPage = 0x18,    // last page of the slideshow
  kDpPageTime = 0x1A,    // frames a page shows
};

// ---- The staged scene -------------------------------------------------------------------
constexpr WramField kStageCounter = 0x1A38;  // word: stage number, advanced by $83:FD6B
constexpr WramField kStageWord = 0x1A3A;     // word: the stage's word from $86:FA56

// Direct-page words the set-up clears with the caller's D.
enum StagedDp : uint16_t {
  kDpBaseLayout = 0x86,  // the stadium base layout with D = 0
  kDpWordD0 = 0xD0,
};

// Fields of a first-team page that the stage placement writes (D = page).
enum StagePageField : uint16_t {
  kStageFrame = 0x00,
  kStageAttr = 0x04,
  kStageX = 0x08,
  kStageY = 0x0C,
  kStageState = 0x30,   // the set-up's word +$30 of the second team's pages
  kStagePlaced = 0x50,  // counts the placements
  kStageWord54 = 0x54,
  kStageFlag = 0x96,
  kStageRecord = 0x98,  // the record's word at offset 1
  kStageWord02 = 0x02,  // the set-up's word +$02 of the second team's pages
};

// ---- The small object handlers of bank $83 ----
// The ball page's word +$9E: bit 8 is the flag the handler $83:EBE0 clears
// and tests with 16-bit registers.
constexpr WramField kBallFlags9E = 0x049E;
// The player-change object of team 2 and the special match types' second
// object ($07A0): its sprite word +$02 and its x and y +$08 / +$0C.
constexpr WramField kPairSecondSprite = 0x07A2;
constexpr WramField kPairSecondX = 0x07A8;
constexpr WramField kPairSecondY = 0x07AC;
// The record at $08D0 that takes the position of the object at $04A0: its
// x, y and height words +$08, +$0C and +$10.
constexpr WramField kCopyRecordX = 0x08D8;
constexpr WramField kCopyRecordY = 0x08DC;
constexpr WramField kCopyRecordHeight = 0x08E0;

}  // namespace scene_sequencer_wram
