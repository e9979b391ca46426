// Work-RAM names of the bank-$8A password and number screens, the scenery
// blocks and the situation words: the password entry record (addressed
// through the direct page D = $1500), its symbol buffer and the tables the
// screen reads through the data bank.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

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
