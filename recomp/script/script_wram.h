// Work-RAM addresses owned by the screen-script interpreter and the settings
// set-up: the script pointer, the side the per-side routines work on and the
// settings words.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Screen scripts -----------------------------------------------------------------------------
constexpr WramField kSideIndex = 0x1522;  // word: the side (0 or 1) being drawn, set by screen scripts
constexpr WramField kScriptPointer = 0x1468;  // word: offset in bank $87 of the next script byte
constexpr uint32_t kScriptBank = 0x870000;    // the scripts, tile strings and window-set records
// The direct-page cells (D = 0 while a script runs) that the handlers pass
// their operands in.
enum ScriptDp : uint8_t {
  kScriptDpBank = 0x00,    // word: source bank of a queued transfer / line gap / scratch
  kScriptDpWord2 = 0x02,   // word: block-list pointer, scratch
  kScriptDpWord4 = 0x04,   // word: the block-list pointer's bank
  kScriptDpBase = 0x0A,    // word: base of the tilemap buffer in bank $7F
};
constexpr WramField kScriptObjectWord = 0x0018;  // word: the creation word of opcode $3C
