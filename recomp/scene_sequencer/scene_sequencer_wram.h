// Work RAM of the scene sequencer of bank $83 and its small object
// handlers. Words that other subsystems already name are taken from their
// headers; the names below are the ones no other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

namespace scene_sequencer_wram {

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
