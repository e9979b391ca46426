// The team records and the restart taker of bank $83: record fields and
// player-page fields these routines reach (D-relative offsets), and the
// routines themselves (called by address elsewhere; declared for the tests).
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace setup_teams {
// Team record fields, as offsets from its page ($0D00 team 1, $0E00 team 2).
constexpr uint8_t kTeamNumber2 = 0xA0;      // team number x 2
constexpr uint8_t kTeamControl = 0xA4;      // bit 15 pitch-length side, bit 2 kick-off side, bit 1 takers
constexpr uint8_t kTeamFormation = 0xA6;    // formation index 0-15
constexpr uint8_t kTeamKeeperMode = 0xA8;   // 2: the goalkeeper gets control bit 15
constexpr uint8_t kTeamCounters = 0xAA;     // +$AA-+$B1 cleared at a kick-off of kind 0
constexpr uint8_t kClass3Min = 0xB2;        // class-extreme pages: class 3 min/max,
constexpr uint8_t kClass3Max = 0xB4;        // class 2 min/max, class 1 min/max
constexpr uint8_t kClass2Min = 0xB6;
constexpr uint8_t kClass2Max = 0xB8;
constexpr uint8_t kClass1Min = 0xBA;
constexpr uint8_t kClass1Max = 0xBC;
constexpr uint8_t kMateWordC2 = 0xC2;       // := $FFFF (with +$DA and +$EE)
constexpr uint8_t kMateWordDA = 0xDA;
constexpr uint8_t kMateWordEE = 0xEE;
constexpr uint8_t kSideX = 0xC4;            // 0 or the pitch length
constexpr uint8_t kLinkList = 0xC8;         // link-record list address
constexpr uint8_t kLinkCount = 0xCA;        // link-record count
constexpr uint8_t kTeamWordCC = 0xCC;       // 2 or the option word $1E54
constexpr uint8_t kTeamStatus = 0xD0;       // status bits
constexpr uint8_t kTeamWordD2 = 0xD2;       // cleared at set-up
constexpr uint8_t kFirstOutfield = 0xD4;    // page of the first outfield player
constexpr uint8_t kTaker5 = 0xFE;           // byte: 1-based taker index, restart kind 5
constexpr uint8_t kTaker2 = 0xFF;           // byte: 1-based taker index, restart kind 2
// Scratch words of $83:C2FF on the record's page: running values of the
// classes 3, 2, 1 and the page count.
constexpr uint8_t kRun3 = 0x40;
constexpr uint8_t kRun2 = 0x42;
constexpr uint8_t kRun1 = 0x44;
constexpr uint8_t kPagesLeft = 0x46;
// Player-page fields, read with absolute X or Y indexing (DB = $81 reaches
// low WRAM) and so written as 16-bit offsets.
constexpr uint16_t kPageActive = 0x0030;    // word: zero for a page without a player
constexpr uint16_t kPageClass = 0x0031;     // bits 0-1: the class
constexpr uint16_t kPageFormationY = 0x008E;
constexpr uint16_t kPageTeam = 0x009A;      // page of the player's team record
constexpr uint16_t kPageControl = 0x009E;   // bit 14 class extreme, bit 15 goalkeeper
// The same team-record fields reached through Y = the record's page.
constexpr uint16_t kRecTaker5 = 0x00FE;
constexpr uint16_t kRecTaker2 = 0x00FF;
constexpr uint16_t kRecFirstOutfield = 0x00D4;
// Set tables of the data bank (bank $81), indexed by 2 x the set index.
constexpr uint16_t kSetLinkCount1 = 0xAECB, kSetLinkCount2 = 0xAECC;
constexpr uint16_t kSetLinkList1 = 0xAF22, kSetLinkList2 = 0xAF3B;
constexpr uint16_t kSetTableByte1 = 0xAEEF, kSetTableByte2 = 0xAEF0;
constexpr uint16_t kSetStatusWord1 = 0xAEB8, kSetStatusWord2 = 0xAEB9;
constexpr uint16_t kSetTakerByte = 0xAF53;
// Kick-off taker by formation (the high byte of the word is the index).
constexpr uint16_t kKickoffTakerTable = 0xAFD1;
// Object actions given to the taker and his team-mate.
constexpr uint16_t kActionTaker = 0x03D8;
constexpr uint16_t kActionMate = 0x03F0;
}  // namespace setup_teams

// Team parameters, class extremes and the kick-off side.
uint32_t CODE_83C2EE_M0X0(CpuState *cpu);
uint32_t CODE_83C2EE_M1X1(CpuState *cpu);
uint32_t bank_03_C2FF_M0X0(CpuState *cpu);
uint32_t CODE_83C3C3_M0X0(CpuState *cpu);
uint32_t CODE_83C3C3_M0X1(CpuState *cpu);
uint32_t CODE_83C3C3_M1X1(CpuState *cpu);
uint32_t bank_03_C431_M0X0(CpuState *cpu);
uint32_t bank_03_C431_M0X1(CpuState *cpu);
uint32_t CODE_83C4AC_M0X0(CpuState *cpu);
uint32_t CODE_83C4AC_M1X1(CpuState *cpu);
// The restart taker: kick-off taker, active-page search, restart taker and
// the starting actions.
uint32_t CODE_83C504_M0X0(CpuState *cpu);
uint32_t CODE_83C504_M1X1(CpuState *cpu);
uint32_t CODE_83C524_M0X0(CpuState *cpu);
uint32_t CODE_83C524_M1X1(CpuState *cpu);
uint32_t CODE_83C532_M0X0(CpuState *cpu);
uint32_t CODE_83C532_M1X1(CpuState *cpu);
uint32_t CODE_83C63A_M0X0(CpuState *cpu);
uint32_t CODE_83C63A_M1X1(CpuState *cpu);
