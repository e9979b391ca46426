// Work-RAM addresses owned by the screen-script interpreter and the settings
// set-up: the script pointer, the side the per-side routines work on and the
// settings words.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/script.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Screen scripts -----------------------------------------------------------------------------
constexpr WramField kScriptPointer = 0x1468;  // word: offset in bank $87 of the next script byte
constexpr uint32_t kScriptBank = 0x870000;    // the scripts, tile strings and window-set records
// The direct-page cells (D = 0 while a script runs) that the handlers pass
// their operands in.
enum ScriptDp : uint8_t {
  kScriptDpBank = 0x00,   // word: source bank of a queued transfer / line gap / scratch
  kScriptDpWord2 = 0x02,  // word: block-list pointer, scratch
  kScriptDpWord4 = 0x04,  // word: the block-list pointer's bank
  kScriptDpBase = 0x0A,   // word: base of the tilemap buffer in bank $7F
};
constexpr WramField kScriptObjectWord = 0x0018;  // word: the creation word of opcode $3C

// ---- Settings (SettingsBlock) and the match words they are copied into ----------------------------
constexpr WramField kOptClockTime = 0x1F88;    // word: value AND 3 -> kMatchClockTime
constexpr WramField kOptHomeTeam = 0x1F8C;     // word: default team of side 0 (x 2)
constexpr WramField kOptAwayTeam = 0x1F8E;     // word: default team of side 1 (x 2)
constexpr WramField kOptSound = 0x1F90;        // word: value AND 1 -> $1EF4 (kWarmBootSound)
constexpr WramField kOptEvent1F92 = 0x1F92;    // word: value AND 1 -> kMatch1E4A
constexpr WramField kOptStateBlocks = 0x1F94;  // word: value AND 3, 3 -> 0 -> kMatchSetting
constexpr WramField kOptPlayer1F98 = 0x1F98;   // word: value AND 1 -> kMatch1E50
constexpr WramField kOptPlayer1F9A = 0x1F9A;   // word: value AND 1 -> kMatch1E52
constexpr WramField kOptLevel = 0x1F9C;        // word: below 5, else 2 -> kMatch1E54
constexpr WramField kOptCommentary = 0x1F9E;   // word: value AND 1 -> kMatchCommentary
constexpr WramField kOptScene = 0x1FA0;        // word: value AND 3, 3 = a pick -> kMatchScene
constexpr WramField kOptDisplay1FA4 = 0x1FA4;  // word: below 3, else 0 -> kMatch1E5C
constexpr WramField kOpt1FA6 = 0x1FA6;         // word: cleared by the defaults, read nowhere here
constexpr WramField kOptPadWord0 = 0x1FA8;     // 4 words: one per controller, copied at kick-off
constexpr WramField kOptPadMasks = 0x1FB0;     // 4 groups of six joypad masks (A B X Y L R)
constexpr WramField kOptGoal = 0x1FE0;         // word: value AND 1 -> kMatchGoal
constexpr WramField kMatchCommentary = 0x1E56;
constexpr WramField kMatchClockTime = 0x1E5A;
constexpr WramField kMatch1E5C = 0x1E5C;
constexpr WramField kMatch1E5E = 0x1E5E;
constexpr WramField kMatchGoal = 0x1E64;
constexpr WramField kCampaign14AA = 0x14AA;
constexpr WramField kControlRecordWord0 = 0x1AAE;  // +$0E of the four control records, $30 apart

// ---- Sides -----------------------------------------------------------------------------------------
// The fields of a drawing record (a screen object's layout) that the set-ups write.
enum DrawRecordDp : uint8_t {
  kDrawGraphic = 0x00,    // word: graphic word
  kDrawAttribute = 0x02,  // word: attribute word
  kDrawX = 0x08,          // word: x
};
constexpr WramField kFixedDrawRecord = 0x1280;   // the drawing record of script opcode $56
constexpr WramField kHeaderDrawRecord = 0x1300;  // record C while ScreenFlags bit 2 is set
constexpr uint16_t kScreenFlagFixedRecord = 0x0004;
constexpr WramField kTeamList = 0x1202;       // 23 bytes: the resource list of both teams' graphics
constexpr uint16_t kSideAttrTable = 0xD8C9;   // data bank: per-side attribute words
constexpr WramField kCompSide0 = 0x1678;      // word: the first side's competition word
constexpr WramField kCompSide1 = 0x167A;      // word: the second side's
constexpr WramField kCompLimit = 0x167C;      // word: a variant index must be below it
constexpr WramField kCompVariants = 0x168C;   // bytes: the indirect kind's variants
constexpr WramField kMatchSetIndex = 0x11E6;  // word: the set index of the match set-up
