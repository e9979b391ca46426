// Scratch words and object fields of the player-change set-up, the
// player-change objects and the player pages built from the line-ups
// (direct-page offsets with D = 0 and D-relative offsets of a page).
#pragma once
#include <cstdint>

namespace setup_pages {
// The line-up compare of one team (D = 0).
constexpr uint8_t kSavedLineupPtr = 0x00;    // word: the saved line-up's address
constexpr uint8_t kLiveLineup = 0x02;     // word: the live line-up's address
constexpr uint8_t kChangeWordPtr = 0x04;  // word: the address of the team's change word
constexpr uint8_t kOuterCount = 0x08;     // byte: entries left in the outer walk
constexpr uint8_t kInnerCount = 0x0A;     // byte: entries left in the inner walk
// The flags of the changed player (D = 0, read through the data bank $7E).
constexpr uint16_t kNibbleSum = 0x0000;   // word: the sum of the record's nibbles
constexpr uint16_t kFixedWord = 0x0002;   // word: its high nibble of the low byte gives bit 13
constexpr uint8_t kRecordBase = 0x06;     // word: the team's squad records
constexpr uint8_t kFlagsLineup = 0x08;    // word: the team's line-up
// The player-change objects.
constexpr uint8_t kThirdTable = 0x0C;     // word: the next attached record's table entry
constexpr uint16_t kFirstTable = 0x0000;  // word: the first-table pointer (absolute)
constexpr uint16_t kTeamNumber = 0x0002;  // word: the team number word (absolute)
constexpr uint16_t kRecordsBase = 0x0006; // word: the squad records minus 10 (absolute)
constexpr uint16_t kThirdTableAbs = 0x000C;
// Squad record bytes.
constexpr uint16_t kSquadByte0 = 0x0000;
constexpr uint16_t kSquadByte4 = 0x0004;
constexpr uint16_t kSquadByte5 = 0x0005;
constexpr uint16_t kSquadByte6 = 0x0006;
constexpr uint16_t kSquadCondition = 0x0008;  // byte 8: the player's condition
// Fields of a page-top object or player page (D-relative).
constexpr uint8_t kTileWord = 0x02;       // word: sprite tile and attributes
constexpr uint8_t kTileHigh = 0x03;       // byte: its high half
constexpr uint8_t kPosition = 0x30;       // byte: the position code (1: goalkeeper)
constexpr uint8_t kObjectField32 = 0x32;  // word: cleared
constexpr uint8_t kAttached = 0x3A;       // word: the attached sprite record, 0 for none
constexpr uint8_t kLooks56 = 0x56;        // byte: squad byte 5 doubled
constexpr uint8_t kTeamByte = 0x57;       // byte: the team number's low byte
constexpr uint8_t kHandlerWord = 0x5C;    // word: the object's per-frame constant
constexpr uint8_t kConditionStep = 0x40;  // byte: the condition step (negative), scratch
constexpr uint8_t kSpeed = 0x62;          // byte: `speed`
constexpr uint8_t kInverse = 0x66;        // byte: `inverse`
}  // namespace setup_pages

// The player-change set-up and objects (called by address elsewhere;
// declared for the tests).
#include "runtime/core/cpu.h"
uint32_t CODE_83C71D_M0X0(CpuState *cpu);
uint32_t CODE_83C71D_M1X1(CpuState *cpu);
uint32_t bank_03_C74F_M0X0(CpuState *cpu);
uint32_t CODE_83C7CB_M0X0(CpuState *cpu);
uint32_t CODE_83C7CB_M1X1(CpuState *cpu);
uint32_t bank_03_C870_M0X0(CpuState *cpu);
uint32_t bank_03_C870_M1X1(CpuState *cpu);
uint32_t bank_03_C903_M0X0(CpuState *cpu);
uint32_t CODE_83CA8F_M1X0(CpuState *cpu);
uint32_t CODE_83CA8F_M1X1(CpuState *cpu);
uint32_t CODE_83CA92_M1X1(CpuState *cpu);
