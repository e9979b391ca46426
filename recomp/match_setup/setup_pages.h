// Scratch words and object fields of the player-change set-up, the
// player-change objects, the player pages built from the line-ups and their
// attached sprite records (direct-page offsets with D = 0, absolute scratch
// words with the data bank $7E and D-relative offsets of a page or record).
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
// The player pages from the line-ups (team 1's words through the direct
// page while D = 0, the rest absolute with the data bank $7E).
constexpr uint16_t kPageSlot = 0x0000;        // word: the slot of the page (0..10)
constexpr uint16_t kPagesLineup = 0x0004;     // word: the team's line-up
constexpr uint16_t kPagesTile = 0x0008;       // word: the next page's sprite tile word
constexpr uint16_t kPagesOwnTeam = 0x000C;    // word: the team's own page
constexpr uint16_t kPagesControlBit = 0x000E; // word: bit 15 of its control word, as bit 0
constexpr uint16_t kPagesLeft = 0x0010;       // word: pages still to do
constexpr uint16_t kPagesOtherTeam = 0x0012;  // word: the other team's page
constexpr uint16_t kPagesSlotBytes = 0x0014;  // word: the base of the team's per-slot bytes
constexpr uint16_t kSquadByte2 = 0x0002;
constexpr uint16_t kSquadByte7 = 0x0007;      // bit 7 or bit 3: the record is out of play
constexpr uint8_t kSkill = 0x67;          // byte: `skill`
constexpr uint8_t kSlot = 0x68;           // word: `slot`
constexpr uint8_t kPageFlags = 0x6E;      // word: `flags`, bit 0 the side bit
constexpr uint8_t kOtherTeamPage = 0x88;  // word: the other team's page
constexpr uint8_t kOwnTeamPage = 0x9A;    // word: `team`
constexpr uint8_t kSlotMerge = 0x9F;      // byte: ORed with the slot's byte
// The attached sprite records (kFirstTable, kRecordsBase and kThirdTableAbs
// above are their table pointers and squad base).
constexpr uint16_t kRecordPagesLeft = 0x0002;  // word: pages still to walk
constexpr uint16_t kRecordsToGive = 0x0004;    // word: only counted down
constexpr uint16_t kRecordLineupByte = 0x0008; // word: the address of the slot's line-up byte
constexpr uint8_t kFirstPageWord04 = 0x04;     // word +$04 of the team's first page: 3
constexpr uint8_t kOwnerBits = 0x40;           // word: the owner's attribute bits, scratch
constexpr uint16_t kRecordTile = 0x0002;       // record word: base tile - $01A5 + the owner's bits
constexpr uint16_t kRecordStyle = 0x0016;      // record word: (hair style - 1) * 4
constexpr uint16_t kRecordBaseTile = 0x001A;   // record word: the base tile word
constexpr uint16_t kRecordOwner = 0x001C;      // record word: the owner's page
}  // namespace setup_pages

// The player-change set-up and objects, the player pages and the attached
// sprite records (called by address elsewhere; declared for the tests).
#include "runtime/core/cpu.h"
uint32_t CODE_83C71D_M0X0(CpuState *cpu);
uint32_t CODE_83C71D_M1X1(CpuState *cpu);
uint32_t bank_03_C74F_M0X0(CpuState *cpu);
uint32_t CODE_83C7CB_M0X0(CpuState *cpu);
uint32_t CODE_83C7CB_M1X1(CpuState *cpu);
uint32_t bank_03_C870_M0X0(CpuState *cpu);
uint32_t bank_03_C870_M1X1(CpuState *cpu);
uint32_t bank_03_C903_M0X0(CpuState *cpu);
uint32_t CODE_83C94F_M0X0(CpuState *cpu);
uint32_t CODE_83C94F_M0X1(CpuState *cpu);
uint32_t CODE_83C94F_M1X1(CpuState *cpu);
uint32_t bank_03_C9C5_M0X0(CpuState *cpu);
uint32_t CODE_83CA8F_M1X0(CpuState *cpu);
uint32_t CODE_83CA8F_M1X1(CpuState *cpu);
uint32_t CODE_83CA92_M1X1(CpuState *cpu);
uint32_t CODE_83CAB1_M0X0(CpuState *cpu);
uint32_t CODE_83CAB1_M1X1(CpuState *cpu);
uint32_t bank_03_CAD7_M0X0(CpuState *cpu);
uint32_t bank_03_CB2A_M0X0(CpuState *cpu);
