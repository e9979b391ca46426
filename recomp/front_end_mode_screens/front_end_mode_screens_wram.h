// Work-RAM names of the front-end mode screens of bank $8A: the password
// entry record (addressed through the direct page D = $1500), its symbol
// buffer and the tables the password screen reads through the data bank; the
// situation words; the results mode's use of the ModeWorkArea, its tables in
// bank $7E, and the few words of other records it writes that have no name
// elsewhere yet; the timed value sequences (five fields of an object record),
// the scenery maps' work-RAM copy in bank $7F with the direct-page scratch of
// the block routines, the caller's direct-page fields that the bank-$8A
// entry stubs read before they hand over, and the direct-page words the
// score-offset routine and the bank-$8A number screens use in their
// caller's record.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/front_end_mode_screens.h"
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
constexpr uint8_t kPasswordSymbolBank = 0x7E;
constexpr uint16_t kPasswordSlots = 60;
constexpr uint16_t kPasswordScratch = 0x0000;      // word: low-WRAM scratch reached through the data bank
constexpr uint16_t kPasswordSlotTable = 0xE355;    // word per slot, through the data bank: its BG3 position
constexpr uint16_t kPasswordSymbolTexts = 0xDD45;  // bank $87: the text of cursor position p at +p

// ---- SituationWords: 24 words in bank $7E, cleared at power-on ------------------------------
constexpr WramField kSituationWords = 0xE528;       // word: first of the block
constexpr WramField kSituationIndex = 0xE52A;       // word: match-situation index
constexpr WramField kSituationDifficulty = 0xE530;  // word: difficulty word
constexpr uint16_t kSituationBank = 0x007E;
constexpr uint16_t kSituationWordCount = 24;
// Direct-page words of the clear and the 8-bit entries beside it (D = 0 at
// the clear; the caller's record elsewhere).
enum SituationDp : uint8_t {
  kSituationDpPointer = 0x00,  // long pointer: $E528, then $007E
  kSceneryDpY = 0x42,          // word of the caller's record the entries store into
  kSceneryDpA = 0x46,
  kSceneryDpFlags = 0xA9,  // byte the 8-bit reading of LDA #$..01 / #$..30 reaches
};

// ---- The results mode in the ModeWorkArea ($19A0-$19C7, words) ---------------------------------
constexpr uint16_t kResultsSubState = kModeWorkArea + 0x00;     // 0 set-up, 1 fade-in, 2 show, 3 fade-out
constexpr uint16_t kResultsCleared = kModeWorkArea + 0x02;      // cleared by the set-up only
constexpr uint16_t kResultsFrames = kModeWorkArea + 0x04;       // frames of the screen, held at $FFFF
constexpr uint16_t kResultsFadeOut = kModeWorkArea + 0x06;      // fade-out countdown
constexpr uint16_t kResultsCamera = kModeWorkArea + 0x10;       // eight words: x, y, x speed, y speed (32-bit each)
constexpr uint16_t kResultsDifficulty = kModeWorkArea + 0x20;   // difficulty grade 1-3
constexpr uint16_t kResultsPoints = kModeWorkArea + 0x22;       // points grade 1-3
constexpr uint16_t kResultsTotal = kModeWorkArea + 0x24;        // sum of the twelve score bytes
constexpr uint16_t kResultsScoreOffset = kModeWorkArea + 0x26;  // offset of the next score byte

constexpr uint16_t kResultsStartGate = 0x083E;   // first frame on which Start ends the screen
constexpr uint16_t kResultsFadeFrames = 0x005A;  // 90 frames of fade-out
constexpr uint16_t kResultsStepTable = 0xB9A8;   // bank $8A: the four sub-state steps
constexpr uint16_t kPadStart = 0x1000;

// ---- Bank $7E ----------------------------------------------------------------------------------
constexpr WramField kResultScores = 0xD88C;      // score bytes, read from the offset $8A:A927 returns
constexpr WramField kHdmaTableHalf = 0xEF00;     // byte: the half of a double-buffered table written next
constexpr WramField kResultsLineTable = 0xEF40;  // two halves: $EF40 and $F340, 148 bytes each
constexpr uint16_t kResultsLineTable2 = 0xF340;
constexpr WramField kResultsEdgeFlag = 0xE780;   // word cleared before the edge tables
constexpr WramField kResultsLeftEdges = 0xE790;  // $E790, $E7A0: left edges; $E7B0, $E7C0: right edges
constexpr uint16_t kResultsLineValues = 0xE05D;  // bank $81: the 48 line values

// ---- Words of other records the results mode writes ----------------------------------------------
constexpr WramField kSpriteUploadCount = 0x11E0;  // sprite-tile uploads queued this frame
constexpr WramField kSpriteUploadLimit = 0x11E2;
constexpr WramField kTeam1Control = 0x0DA4;  // control word of team 1's record
constexpr WramField kShadowM7sel = 0x1EC6;   // Mode 7 shadows
constexpr WramField kShadowM7x = 0x1ED0;     // Mode 7 centre X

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

// ---- ValueSequenceSlot: fields of the object record at D+X ------------------------------------
enum ValueSequenceSlot : uint8_t {
  kSeqValue = 0x00,   // word: the current value (the record's sprite word for scene objects)
  kSeqFrames = 0x16,  // byte: frames left of the current entry
  kSeqList = 0x18,    // word: address of entry 0 of the running list; 0 = stopped
  kSeqIndex = 0x1A,   // byte: index of the current entry
  kSeqPlays = 0x1C,   // byte: plays left; bit 7 = endless
};
constexpr uint8_t kSeqDpOffset = 0x08;  // word (D+$08, not indexed): 3 x index, the entry's offset
constexpr uint16_t kSeqCodeJump = 0xFFFE;
constexpr uint16_t kSeqCodeEnd = 0xFFFF;

// ---- SceneryMapCopy: the maps at VRAM $4000 and $5000 in bank $7F -----------------------------
constexpr uint8_t kSceneryCopyBank = 0x7F;
constexpr uint8_t kSceneryBlockBank = 0x81;       // TileMapBlocks: the transfers read here
constexpr uint8_t kSceneryCopySourceBank = 0x87;  // the copies read the same addresses here
constexpr uint16_t kSceneryMapSplit = 0x5000;     // VRAM word address of the second map
constexpr uint16_t kSceneryCopyLow = 0xD000;      // copy of the map below $5000
constexpr uint16_t kSceneryCopyHigh = 0xE000;     // copy of the map from $5000
constexpr uint16_t kSceneryMaskLow = 0x0FFF;
constexpr uint16_t kSceneryMaskHigh = 0x07FF;
constexpr uint16_t kSceneryMapRow = 0x0020;        // VRAM words per map row
constexpr uint16_t kSceneryCopyRow = 0x0040;       // bytes per map row in the copy
constexpr uint16_t kSceneryColumnHeader = 0x0021;  // header byte $A1 without bit 7
// Direct-page scratch of the block routines (D = $0000).
enum SceneryMapDp : uint8_t {
  kMapDpSource = 0x00,    // word $0081: source bank $81, no extra VMAIN bits (read by the queue)
  kMapDpMask = 0x02,      // word: the conversion's mask
  kMapDpBase = 0x04,      // word: the conversion's copy base
  kMapDpColumn = 0x06,    // word: bytes of the column left
  kMapDpRowsLeft = 0x08,  // word: rows left to clear
  kMapDpWidth = 0x0A,     // word: bytes per row / columns left / bytes per cleared row
  kMapDpCount = 0x0C,     // word: rows left / bytes per column
};

// ---- Fields of the caller's direct page that the entry stubs read -----------------------------
enum EntryStubDp : uint8_t {
  kStubDpPointer = 0x12,    // long pointer (word + bank byte at $14) that $8A:8082 adds
  kStubDpSign = 0x50,       // byte: its bit 7 lets $8A:9DAB go on to the compare
  kStubDpCountdown = 0x6E,  // byte: counted down by $8A:9DAB
  kStubDpValue = 0x74,      // byte: loaded by $8A:9CC2 and $8A:9DAB
  kStubDpFlags = 0x9E,      // byte: ORed in by $8A:9CC2 / $8A:9CC4
};
constexpr uint16_t kStubScratch = 0x0008;  // byte stored through the data bank by $8A:9ADE

// ---- The score-offset routine and the routines around it ----------------------------------------
constexpr uint8_t kResultScoresBank = 0x7E;
constexpr uint16_t kResultScoresAfter = 0xD8BE;   // address loaded as a value: just past the 50-byte list
constexpr WramField kResultScoresMatch = 0xDA82;  // word: compared with the value $8A:B6DE keeps in D+$42

// Direct-page words of the score-offset routine in its caller's record (the
// results set-up calls it with D = $0015); the routines beside it work on
// their caller's record too.
enum ScoreOffsetDp : uint8_t {
  kScoreDpIndex = 0x42,      // word: the index passed in A, added back to X
  kScoreDpSign = 0x50,       // word: $8A:ABC7 returns while it is positive
  kScoreDpCountdown = 0x6E,  // word: counted down by $8A:ABC7
};

// ---- Number screens: words of the caller's record (D-relative) --------------------------------
enum NumberScreenDp : uint8_t {
  kNumberDpScript = 0x42,     // word: screen-script number for $8A:E918
  kNumberDpCount = 0x78,      // word: the number every row of $8A:E544 prints
  kNumberDpKit = 0x7A,        // byte: 5 x it + 13 in $8A:E5B7
  kNumberDpTeamId = 0x82,     // word: the first team's identity word, saved and put back
  kNumberDpBlockFlag = 0xA2,  // byte the 8-bit reading of LDX #imm ($A2) reaches in $8A:E636
  kNumberDpRow = 0xC0,        // word: row counter of $8A:E544
};
// The six words of the record whose set state picks a data block in
// $8A:E636, in the order it tests them.
constexpr uint8_t kNumberBlockFlags[6] = {0x5C, 0x60, 0x66, 0x6A, 0x70, 0x74};

// Cartridge tables of the number screens (read through the bus).
constexpr uint32_t kNumberScriptTable = 0xA4F8BB;  // words: screen-script offsets in bank $87
constexpr uint32_t kNumberRowTable = 0xA4F8D1;     // words: position words of $8A:E544's rows
constexpr uint16_t kNumberBlocks = 0xE68B;         // bank $8A: six 35-byte blocks
constexpr uint16_t kNumberBlockSize = 35;
constexpr uint16_t kNumberTileWord = 0xD983;  // tile word the number printers get
