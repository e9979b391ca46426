// Work-RAM names of the per-side option panel and of the competition table
// of bank $A4: the panel object's page fields, the ready bits of the sides,
// the table's rows and the competition words that choose them, the five
// per-match count bytes of both team records, and the scratch words the
// update and its cell writers share. Cells another subsystem already names
// come from its header.
#pragma once
#include <cstdint>

#include "recomp/commentary/commentary_wram.h"            // kScreenObjectPage ($1500)
#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"                    // kPadPressed ($0028)
#include "recomp/match_setup/match_setup_wram.h"          // kTeam1Formation, kTeam2Formation
#include "recomp/mode7/mode7_wram.h"                      // kTaskFlagA ($146A)
#include "recomp/modes/modes_wram.h"                      // kCompetitionWord ($7E:DE07)
#include "recomp/object_aiming/object_aiming_wram.h"      // kTeam1Status ($0DD0)
#include "recomp/script/script_wram.h"                    // kMatchSetIndex ($11E6)
#include "recomp/team_presentation/team_presentation_wram.h"  // kTeam1Score, kTeam2Score

// ---- The competition table ($7E:E3E8, 40-byte rows) ------------------------------------------
constexpr WramField kCompetitionTable = 0xE3E8;      // bank $7E: row 0, cell +$00
constexpr WramField kCompetitionNumber1 = 0xDE37;    // bank $7E, word: team 1's number in the competition
constexpr WramField kCompetitionNumber2 = 0xDE39;    // bank $7E, word: team 2's
constexpr WramField kCompetitionRowOf = 0xDE4B;      // bank $7E, bytes: the row of each number
constexpr uint16_t kCompetitionRowSize = 0x0028;     // bytes per row
constexpr uint16_t kCompetitionUsesNumbers = 0x0400; // competition word: the rows are the numbers
constexpr uint16_t kCompetitionLeague = 0x0002;      // competition word: rows by the table, draws count
constexpr uint16_t kCompetitionKnockOutA = 0x0010;   // competition word: a winner is always named
constexpr uint16_t kCompetitionKnockOutB = 0x0008;
constexpr uint16_t kCompetitionLeagueB = 0x0004;     // competition word: draws count unless a knock-out bit is set
constexpr uint16_t kStatusTeam1Wins = 0x1000;        // kTeam1Status: team 1 is the winner
constexpr uint16_t kStatusTeam2Wins = 0x0800;        // kTeam1Status: team 2 is the winner

// Columns of a row.
constexpr uint16_t kColWon = 0x00, kColLost = 0x01, kColDrawn = 0x02, kColGoals = 0x03, kColDifference = 0x05;
constexpr uint16_t kColCountAE = 0x09, kColCountAF = 0x0B, kColCountAB = 0x0D, kColCountAC = 0x0F, kColCountAD = 0x11;
constexpr uint16_t kColPlayed = 0x13, kColFormation = 0x14;

// The five per-match count bytes of each TeamRecord (+$AB to +$AF).
constexpr WramField kTeam1CountAB = 0x0DAB;  // byte
constexpr WramField kTeam1CountAC = 0x0DAC;  // byte
constexpr WramField kTeam1CountAD = 0x0DAD;  // byte
constexpr WramField kTeam1CountAE = 0x0DAE;  // byte: counted up by the per-player update
constexpr WramField kTeam1CountAF = 0x0DAF;  // byte: counted up by the per-player update
constexpr WramField kTeam2CountAB = 0x0EAB;  // byte
constexpr WramField kTeam2CountAC = 0x0EAC;  // byte
constexpr WramField kTeam2CountAD = 0x0EAD;  // byte
constexpr WramField kTeam2CountAE = 0x0EAE;  // byte
constexpr WramField kTeam2CountAF = 0x0EAF;  // byte

// Scratch words of the update in low work RAM (through the data bank).
constexpr uint16_t kCellColumn = 0x0000;   // the cell writers' column; the row choice's first offset
constexpr uint16_t kCellValue = 0x0002;    // the cell writers' value
constexpr uint16_t kRowTeam1 = 0x0004;     // team 1's row offset (40 x row)
constexpr uint16_t kRowTeam2 = 0x0006;     // team 2's row offset
constexpr uint16_t kRowScratch = 0x0008;   // the row choice's second offset; first of the 24 scratch bytes
constexpr uint8_t kRowScratchBytes = 0x18;

// ---- The per-side option panel -----------------------------------------------------------------
// The word of the sides that marked themselves ready (the indexed screen
// task's flag word at $146A).
constexpr uint16_t kSideReadyBits = mode7_wram::kTaskFlagA;
// The panel's item values are words at kScreenObjectPage ($1500) + the
// item's slot offset + 2p (the screens' work words that the base points use
// elsewhere).

// Fields of the panel object's page (D-relative).
enum OptionPanelField : uint8_t {
  kOptionSide = 0x22,        // word: the side p this call serves
  kOptionTaskCount = 0x30,   // word: counted up when every required side is ready
  kOptionItemCount = 0x42,   // word: items in each side's column
  kOptionCursor = 0x44,      // word per side: the side's current item
  kOptionValueCount = 0x64,  // word per side: values of the current item
  kOptionShared = 0x6C,      // word: the value all sides share, 1-13
  kOptionSharedSteps = 0x6E, // word: steps of the shared value
  kOptionScratch = 0xC0,     // word: slot offset, then 4p
};

// Cartridge tables of the panel (bank $81 through the data bank, one long).
constexpr uint32_t kSidesInSet = 0x87A65B;     // byte per set index: sides that take part
constexpr uint16_t kSideReadyMask = 0x810A;    // word per side (2p): its bits in kSideReadyBits
constexpr uint16_t kItemValueCount = 0xEA43;   // word per item (byte index): number of values, low 3 bits
constexpr uint16_t kItemSlotOffset = 0xEA48;   // word per item (byte index): slot offset, low byte
constexpr uint16_t kItemGlyphPlace = 0xEA51;   // word per 4p + 2i: position of items 0-1's glyph
constexpr uint16_t kItemTextPlace = 0xEA61;    // word per side (2p): position + 1 of item 2's text
constexpr uint16_t kSetReadyMask = 0xEA69;     // byte per set index: the ready bits required
constexpr uint32_t kOptionKeyTable = 0xA4AB17;  // the handlers of the 13 key indices (words)
