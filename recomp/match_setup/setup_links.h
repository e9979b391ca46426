// The link records (tied to players by team count or by the sorted player
// list), the stamina word of a player and the squad-record address and
// nibble routines: direct-page scratch, record and page offsets, and the
// routines themselves (called by address elsewhere; declared for the
// tests).
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace setup_links {
// Scratch words (D = 0) of the walks by team count.
constexpr uint8_t kRecordsLeft = 0x00;  // records still to give
constexpr uint8_t kListIndex = 0x02;    // index into the team's record list
constexpr uint8_t kPagesLeft = 0x04;    // team-2 pages left to offer
// Scratch words (D = 0) of the walk by the sorted list.
constexpr uint8_t kListPtr = 0x00;      // the record list's current word
constexpr uint8_t kSortedPtr = 0x02;    // the sorted player list's current word
// Link record fields, reached as direct-page offsets from X (D = 0).
constexpr uint8_t kLinkValue = 0x2A;    // word: what the linked page gets in +$5C
constexpr uint8_t kLinkPage = 0x2C;     // word: the linked page
// Team record fields (direct-page offsets from X = the record's page).
constexpr uint8_t kTeamLinkList = 0xC8;   // word: the team's record list (data bank)
constexpr uint8_t kTeamLinkCount = 0xCA;  // word: how many records the team gets
// Player page fields, reached through the data bank with Y = the page.
constexpr uint16_t kPageActive = 0x0030;  // word: non-zero for a page in play
constexpr uint16_t kPageLinked = 0x005C;  // word: receives the record's +$2A
constexpr uint16_t kPageFlags = 0x006E;   // word: bit 7 set when a record is tied
constexpr uint16_t kPageTeam = 0x009A;    // word: the page of the player's team record
constexpr uint16_t kLinkedBit = 0x0080;
// The filter's tests read the direct page (D = 0 as the set-up calls it).
constexpr uint8_t kFilterWord = 0x30;
// Cartridge: the record-list table by set index (data bank) and the
// filter's jump table by set-up kind (bank $83).
constexpr uint16_t kRecordListTable = 0xAF87;
constexpr uint16_t kFilterTable = 0xCF86;
constexpr uint16_t kFilterKinds = 15;
// The stamina word: player-page fields (D-relative) and the team halves.
constexpr uint8_t kStaminaBase = 0x40;  // written: the team's stamina words
constexpr uint8_t kSlot = 0x68;         // word: the page's line-up slot
constexpr uint16_t kStaminaTeam1 = 0xD3C0;
constexpr uint16_t kStaminaTeam2 = 0xD3E8;
// The squad-record address: absolute words through the data bank $7E.
constexpr uint16_t kRecordBase = 0x0006;   // the team's records minus 10
constexpr uint16_t kRecordOffset = 0x000A; // 10 (roster index + 1)
constexpr uint16_t kRecordSize = 10;
}  // namespace setup_links

// The link records by team count, their one-record case and the record of
// a list index.
uint32_t CODE_83CE43_M0X0(CpuState *cpu);
uint32_t CODE_83CE43_M1X1(CpuState *cpu);
uint32_t bank_03_CEC8_M0X0(CpuState *cpu);
uint32_t bank_03_CEC8_M1X1(CpuState *cpu);
uint32_t bank_03_CED8_M0X0(CpuState *cpu);
uint32_t bank_03_CED8_M1X1(CpuState *cpu);
// The link records from the sorted player list, the filter and its tests.
uint32_t CODE_83CEFF_M0X0(CpuState *cpu);
uint32_t CODE_83CEFF_M1X1(CpuState *cpu);
uint32_t bank_03_CF7D_M0X0(CpuState *cpu);
uint32_t bank_03_CF7D_M1X1(CpuState *cpu);
uint32_t bank_03_CFA4_M0X0(CpuState *cpu);
uint32_t bank_03_CFA4_M1X1(CpuState *cpu);
uint32_t bank_03_CFAA_M0X0(CpuState *cpu);
uint32_t bank_03_CFAA_M1X1(CpuState *cpu);
// The stamina word of the player at D.
uint32_t bank_03_CC37_M1X1(CpuState *cpu);
// The nibble shift and the squad-record address.
uint32_t bank_03_CA74_M0X0(CpuState *cpu);
uint32_t bank_03_CA74_M1X0(CpuState *cpu);
uint32_t bank_03_CA79_M0X0(CpuState *cpu);
