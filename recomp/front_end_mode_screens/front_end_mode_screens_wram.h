// Work-RAM names of the front-end mode screens of bank $8A: the password
// entry record (addressed through the direct page D = $1500), its symbol
// buffer and the tables the password screen reads through the data bank; the
// situation words; the results mode's use of the ModeWorkArea, its tables in
// bank $7E, and the few words of other records it writes that have no name
// elsewhere yet.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- PasswordEntryRecord: D-relative words of the record at $1500 ----------------------------
enum PasswordEntryDp : uint8_t {
  kPasswordDpCount = 0x42,   // word: symbols entered, 0-60
  kPasswordDpCursor = 0x44,  // word: position under the cursor; its low byte is the symbol stored
  kPasswordDpSlot = 0x46,    // word: slot the next symbol goes into, 0-59
  kPasswordDpState = 0x48,   // word: 2 once the 60th slot is filled
  kPasswordDpFull = 0x4C,    // word: 1 right after the 60th slot was filled
};
// PasswordSymbolBuffer: 60 bytes in bank $7E, one symbol (0-63) per slot.
constexpr WramField kPasswordSymbolBuffer = 0xE2D0;
constexpr uint8_t kPasswordSymbolBank = 0x7E;
constexpr uint16_t kPasswordSlots = 60;
constexpr uint16_t kPasswordScratch = 0x0000;     // word: low-WRAM scratch reached through the data bank
constexpr uint16_t kPasswordSlotTable = 0xE355;   // word per slot, through the data bank: its BG3 position
constexpr uint16_t kPasswordSymbolTexts = 0xDD45; // bank $87: the text of cursor position p at +p

// ---- SituationWords: 24 words in bank $7E, cleared at power-on ------------------------------
constexpr WramField kSituationWords = 0xE528;      // word: first of the block
constexpr WramField kSituationIndex = 0xE52A;      // word: match-situation index
constexpr WramField kSituationDifficulty = 0xE530; // word: difficulty word
constexpr uint16_t kSituationBank = 0x007E;
constexpr uint16_t kSituationWordCount = 24;
// Direct-page words of the clear and the 8-bit entries beside it (D = 0 at
// the clear; the caller's record elsewhere).
enum SituationDp : uint8_t {
  kSituationDpPointer = 0x00,  // long pointer: $E528, then $007E
  kSceneryDpY = 0x42,          // word of the caller's record the entries store into
  kSceneryDpA = 0x46,
  kSceneryDpFlags = 0xA9,      // byte the 8-bit reading of LDA #$..01 / #$..30 reaches
};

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

// ---- Object pages of the results mode ($0500-$1A00, D = the page) ----------------------------
enum ResultsObject : uint8_t {
  kResultsObjGraphics = 0x00,
  kResultsObjAttribute = 0x02,
  kResultsObjWord04 = 0x04,
  kResultsObjX = 0x08,
  kResultsObjY = 0x0C,
  kResultsObjHeight = 0x10,
  kResultsObjY2 = 0x12,
  kResultsObjWord22 = 0x22,
  kResultsObjWord24 = 0x24,
  kResultsObjDirection = 0x2E,
  kResultsObjWord30 = 0x30,
  kResultsObjAction = 0x32,
  kResultsObjWord50 = 0x50,
  kResultsObjWord52 = 0x52,
  kResultsObjWord54 = 0x54,
  kResultsObjTeam = 0x56,
  kResultsObjSpeed = 0x58,
  kResultsObjKind = 0x5E,  // non-zero while the object pass runs the page
};
