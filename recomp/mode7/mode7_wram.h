// Work RAM of the Mode 7 screens and the cycling match set-up: the flag
// bytes of the indexed screen task, the VRAM task slots and the panel
// sequence's wait flag that a task handler clears.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace mode7_wram {

constexpr WramField kTaskFlagA = 0x146A;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr WramField kTaskWord = 0x146C;       // byte compared with $7E:D44A
constexpr WramField kTaskFlagB = 0x149C;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr uint32_t kTaskWordMatch = 0x7ED44A;  // byte the task word is compared with

// The VRAM task slots: three 16-byte records from $1E70, named by their
// address in X and reached as D + X + field (other headers name the words
// of the first two slots for their own use).
constexpr uint16_t kFirstTaskSlot = 0x1E70;
constexpr uint16_t kTaskSlotsEnd = 0x1EA0;  // one past the third slot
constexpr uint16_t kTaskSlotSize = 0x0010;
constexpr uint8_t kSlotHandler = 0x00;   // word: 0 free; handler number, bit 15 pausable
constexpr uint8_t kSlotParam = 0x02;     // word: address in bank $A4 of the task's data
constexpr uint8_t kSlotPasses = 0x04;    // word: passes of a transfer script
constexpr uint8_t kSlotIndex = 0x06;     // word: byte offset of the next script or list word
constexpr uint8_t kSlotDelay = 0x08;     // word: frames to the script's next step
constexpr uint32_t kTaskHandlerTable = 0xA4B82B;  // handler addresses in bank $A4, number 1 first
constexpr uint8_t kDpTaskSlot = 0xFC;    // direct page: the slot the runner is on
constexpr uint8_t kDpTaskData = 0x00;    // direct page: handler address, then script or list address
constexpr uint8_t kDpRecordHead = 0x02;  // direct page: word 0 of the record being queued
constexpr WramField kPanelWait = 0x15A2;  // word: the score panel waits while non-zero

// ---- The competition table's best-of rows -----------------------------------------------------
// Scratch words of the row writers in low work RAM (through the data bank),
// cleared by the scratch clear $A4:AE8C.
constexpr uint16_t kBestIndex = 0x0008;      // word: the index i of the list writers
constexpr uint16_t kBestPosition = 0x000A;   // word: the list position j
constexpr uint16_t kBestCount = 0x0010;      // word: the count of i (the player rows: i itself)
constexpr uint16_t kBestTotal = 0x0012;      // word: all the team's entries of the list
constexpr uint16_t kBestLength = 0x0014;     // word: the list length n
constexpr uint16_t kPlayerRowBase1 = 0x0018; // word: team 1's row offset in the player rows
constexpr uint16_t kPlayerRowBase2 = 0x001A; // word: team 2's
constexpr uint32_t kPlayerRows = 0x7EE000;   // 20 bytes per list number

// ---- The team colour blocks and the row moves --------------------------------------------------
constexpr WramField kTeam1ColourBlock = 0xE348;  // bank $7E: team 1's 16 colour bytes
constexpr WramField kTeam2ColourBlock = 0xE358;  // bank $7E: team 2's
constexpr uint16_t kTeamPage1 = 0x0D00;           // the team records, reached as D + X + field
constexpr uint16_t kTeamPage2 = 0x0E00;
constexpr uint8_t kTeamNumberField = 0xA0;        // word: team number x 2
constexpr uint8_t kTeamControlField = 0xA4;       // word: bit 3 takes the second colours
constexpr uint16_t kSecondColours = 0x0008;
constexpr uint32_t kFirstColourPointers = 0x82827A;   // word per team number x 2: address in bank $89
constexpr uint32_t kSecondColourPointers = 0x8282D0;
constexpr uint16_t kRowSources = 0xEB14;        // word per row offset (data bank): bank-$7E source
constexpr uint16_t kRowDestinations = 0xEB34;   // word per row offset: bank-$7E destination
constexpr uint16_t kCopyTeamPages = 0xEB0C;     // byte per Y (data bank): the 32-byte copy's team page
constexpr uint16_t kCopyDestinations = 0xEB24;  // byte per Y: its destination
constexpr uint16_t kCopyColourWords = 0xEB2C;   // byte per Y: the address handed to $8B:D151
constexpr uint16_t kRowsAsked = 0x0002;         // a switch word asking for its team's two row moves

// ---- The indexed screen task -------------------------------------------------------------------
// Fields of the task record at D.
enum IndexedTaskField : uint8_t {
  kTaskCounters = 0x1C,   // byte per index (2i): the counters of steps 6 and 7
  kTaskIndex = 0x22,      // byte: the current index i
  kTaskCount = 0x30,      // word: counted up when the required set is marked
  kTaskKeySound = 0x40,   // byte: the key sound's pointer (low byte)
  kTaskLimit = 0x42,      // byte: the counters run 0 to limit - 1
  kTaskKeyChoice = 0x44,  // byte: index into the byte table $EB53 of step 1
};
// Tables of the data bank, read as bytes.
constexpr uint16_t kTaskKeySounds = 0xD8ED;   // per 2i: the key sound's pointer byte
constexpr uint16_t kTaskIndexMasks = 0x810A;  // per 2i: the index's bits in the flag bytes
constexpr uint16_t kTaskRequired = 0xDCF1;    // per set index: the bits step 0 waits for
constexpr uint16_t kTaskKeyChoices = 0xEB53;  // per D+$44: bit 0 tested by step 1
constexpr uint32_t kTaskSteps = 0xA4BE66;     // the step routines' addresses, 2i

}  // namespace mode7_wram
