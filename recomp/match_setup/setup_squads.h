// Squad records, line-up tables and player conditions; the line-up resets
// and small set-up steps; the pitch scale factors: direct-page scratch,
// record offsets and cartridge tables of these routines.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace setup_squads {
// Scratch words (D = 0) of the condition draw.
constexpr uint8_t kSelector = 0x00;   // pattern selector, one nibble per group
constexpr uint8_t kRotation = 0x02;   // rotation word, one nibble per group (top first)
constexpr uint8_t kGroups = 0x04;     // groups left
constexpr uint8_t kTurns = 0x06;      // rotation count of the group
constexpr uint8_t kPattern = 0x08;    // the group's pattern word
constexpr uint8_t kTeamBase = 0x0A;   // the team's first record
constexpr uint8_t kReserve = 0x0C;    // the record of roster index 11
// Scratch words of the record copy.
constexpr uint8_t kSource = 0x00;     // source record in bank $8A
constexpr uint8_t kDest = 0x02;       // destination record in bank $7E
constexpr uint8_t kPlayers = 0x04;    // records left
constexpr uint8_t kTeamOffset = 0x06; // 140 x (team number + 1)
constexpr uint8_t kRandomWord = 0x78; // the idle loop's running sum
// Record layout.
constexpr uint16_t kRecordSize = 10;
constexpr uint16_t kFlagByte = 7;
constexpr uint16_t kCondition = 8;
constexpr uint16_t kReserveRecord = 0x006E;  // roster index 11
// Cartridge tables (data bank) and banks.
constexpr uint16_t kConditionPatterns = 0xAE8F;  // sixteen words of five 3-bit fields
constexpr uint16_t kUploadLimits = 0xAF19;       // one byte per set index
constexpr uint8_t kSquadSourceBank = 0x8A;
constexpr uint16_t kSquadSourceBias = 0x7F74;    // $8000 - 140
constexpr uint16_t kCompetitionBit = 0x0100;     // bit 8 of the competition word
constexpr uint8_t kWram = 0x7E;
// Pitch scale factors.
constexpr uint16_t kLengthUnits = 0x5000;  // 80 x 256
constexpr uint16_t kWidthUnits = 0x3800;   // 56 x 256
}  // namespace setup_squads

// Called by address elsewhere; declared for the tests and the run-on into
// the per-team condition draw.
uint32_t CODE_83C57E_M0X0(CpuState *cpu);
uint32_t CODE_83C57E_M1X1(CpuState *cpu);
uint32_t CODE_83C593_M0X0(CpuState *cpu);
uint32_t CODE_83C593_M0X1(CpuState *cpu);
uint32_t CODE_83C593_M1X1(CpuState *cpu);
uint32_t CODE_83C5BA_M0X0(CpuState *cpu);
uint32_t CODE_83C5BA_M1X1(CpuState *cpu);
uint32_t CODE_83C67A_M0X0(CpuState *cpu);
uint32_t CODE_83C67A_M0X1(CpuState *cpu);
uint32_t CODE_83C67A_M1X1(CpuState *cpu);
uint32_t CODE_83C694_M1X1(CpuState *cpu);
uint32_t CODE_83C69A_M0X0(CpuState *cpu);
uint32_t CODE_83C69A_M0X1(CpuState *cpu);
uint32_t CODE_83C69A_M1X1(CpuState *cpu);
uint32_t bank_03_C6AE_M0X0(CpuState *cpu);
uint32_t bank_03_C6AE_M0X1(CpuState *cpu);
uint32_t bank_03_C6AE_M1X1(CpuState *cpu);
uint32_t CODE_83C65C_M0X0(CpuState *cpu);
uint32_t CODE_83C65C_M0X1(CpuState *cpu);
uint32_t CODE_83C65C_M1X1(CpuState *cpu);
uint32_t CODE_83C66D_M0X0(CpuState *cpu);
uint32_t CODE_83C66D_M1X1(CpuState *cpu);
uint32_t CODE_83C6E6_M0X0(CpuState *cpu);
uint32_t CODE_83C6E6_M0X1(CpuState *cpu);
uint32_t CODE_83C6E6_M1X0(CpuState *cpu);
uint32_t CODE_83C6E6_M1X1(CpuState *cpu);
uint32_t CODE_83C704_M0X0(CpuState *cpu);
uint32_t CODE_83C704_M1X1(CpuState *cpu);
uint32_t CODE_83CB5B_M0X0(CpuState *cpu);
uint32_t CODE_83CB5B_M1X1(CpuState *cpu);
