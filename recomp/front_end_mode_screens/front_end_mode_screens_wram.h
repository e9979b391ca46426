// Work-RAM names of the front-end mode screens of bank $8A: the results
// mode's use of the ModeWorkArea, its tables in bank $7E, and the few words
// of other records it writes that have no name elsewhere yet.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- The results mode in the ModeWorkArea ($19A0-$19C7, words) ---------------------------------
constexpr uint16_t kResultsSubState = kModeWorkArea + 0x00;   // 0 set-up, 1 fade-in, 2 show, 3 fade-out
constexpr uint16_t kResultsCleared = kModeWorkArea + 0x02;    // cleared by the set-up only
constexpr uint16_t kResultsFrames = kModeWorkArea + 0x04;     // frames of the screen, held at $FFFF
constexpr uint16_t kResultsFadeOut = kModeWorkArea + 0x06;    // fade-out countdown
constexpr uint16_t kResultsCamera = kModeWorkArea + 0x10;     // eight words: x, y, x speed, y speed (32-bit each)
constexpr uint16_t kResultsDifficulty = kModeWorkArea + 0x20; // difficulty grade 1-3
constexpr uint16_t kResultsPoints = kModeWorkArea + 0x22;     // points grade 1-3
constexpr uint16_t kResultsTotal = kModeWorkArea + 0x24;      // sum of the twelve score bytes
constexpr uint16_t kResultsScoreOffset = kModeWorkArea + 0x26; // offset of the next score byte

constexpr uint16_t kResultsStartGate = 0x083E;  // first frame on which Start ends the screen
constexpr uint16_t kResultsFadeFrames = 0x005A; // 90 frames of fade-out
constexpr uint16_t kResultsStepTable = 0xB9A8;  // bank $8A: the four sub-state steps
constexpr uint16_t kPadStart = 0x1000;

// ---- Bank $7E ----------------------------------------------------------------------------------
constexpr WramField kResultScores = 0xD88C;       // score bytes, read from the offset $8A:A927 returns
constexpr WramField kDifficultyWord = 0xE530;     // one of the situation words
constexpr WramField kHdmaTableHalf = 0xEF00;      // byte: the half of a double-buffered table written next
constexpr WramField kResultsLineTable = 0xEF40;   // two halves: $EF40 and $F340, 148 bytes each
constexpr uint16_t kResultsLineTable2 = 0xF340;
constexpr WramField kResultsEdgeFlag = 0xE780;    // word cleared before the edge tables
constexpr WramField kResultsLeftEdges = 0xE790;   // $E790, $E7A0: left edges; $E7B0, $E7C0: right edges
constexpr uint16_t kResultsLineValues = 0xE05D;   // bank $81: the 48 line values

// ---- Words of other records the results mode writes ----------------------------------------------
constexpr WramField kSpriteUploadCount = 0x11E0;  // sprite-tile uploads queued this frame
constexpr WramField kSpriteUploadLimit = 0x11E2;
constexpr WramField kTeam1Control = 0x0DA4;       // control word of team 1's record
constexpr WramField kShadowM7sel = 0x1EC6;        // Mode 7 shadows
constexpr WramField kShadowM7x = 0x1ED0;          // Mode 7 centre X
