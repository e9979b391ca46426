// Team graphics and colour loads, the composite squad builder, the bank-end
// routines and the camera-side task queue of bank $A4: cartridge tables,
// direct-page scratch and object fields these routines use.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "runtime/core/cpu.h"

// The routines (recomp/match_clock/team_graphics.cpp, squad_entries.cpp,
// camera_side.cpp).
uint32_t CODE_A49130_M0X0(CpuState *cpu);
uint32_t CODE_A49130_M1X1(CpuState *cpu);
uint32_t CODE_A491CB_M0X0(CpuState *cpu);
uint32_t CODE_A491CB_M1X1(CpuState *cpu);
uint32_t CODE_A4920B_M0X0(CpuState *cpu);
uint32_t CODE_A4920B_M1X0(CpuState *cpu);
uint32_t CODE_A4920B_M1X1(CpuState *cpu);
uint32_t CODE_A4922A_M0X0(CpuState *cpu);
uint32_t CODE_A4922A_M0X1(CpuState *cpu);
uint32_t CODE_A4922A_M1X1(CpuState *cpu);
uint32_t CODE_A499C7_M0X0(CpuState *cpu);
uint32_t CODE_A499C7_M1X1(CpuState *cpu);
uint32_t CODE_A499DF_M0X0(CpuState *cpu);
uint32_t CODE_A499DF_M1X1(CpuState *cpu);
uint32_t CODE_A499F5_M0X0(CpuState *cpu);
uint32_t CODE_A499F5_M1X1(CpuState *cpu);
uint32_t CODE_A49A56_M0X0(CpuState *cpu);
uint32_t CODE_A49A56_M1X1(CpuState *cpu);
uint32_t CODE_A49A68_M0X0(CpuState *cpu);
uint32_t CODE_A49A68_M0X1(CpuState *cpu);
uint32_t CODE_A49A68_M1X1(CpuState *cpu);
uint32_t CODE_A49A7A_M0X0(CpuState *cpu);
uint32_t CODE_A49A7A_M1X1(CpuState *cpu);
uint32_t bank_24_9A91_M0X0(CpuState *cpu);
uint32_t bank_24_9A91_M1X1(CpuState *cpu);
uint32_t bank_24_9AB4_M0X0(CpuState *cpu);
uint32_t bank_24_9AB4_M1X1(CpuState *cpu);
uint32_t CODE_A49AC6_M0X0(CpuState *cpu);
uint32_t CODE_A49AC6_M1X1(CpuState *cpu);
uint32_t CODE_A49C89_M0X0(CpuState *cpu);
uint32_t CODE_A49C89_M1X1(CpuState *cpu);
uint32_t bank_24_9CC4_M0X0(CpuState *cpu);
uint32_t CODE_A49F44_M1X1(CpuState *cpu);
uint32_t CODE_A49F90_M1X1(CpuState *cpu);
uint32_t CODE_A49FF8_M1X1(CpuState *cpu);
uint32_t CODE_A49FFD_M1X1(CpuState *cpu);

namespace clock_loads {
// Cartridge data of the team loads (bank $81, read through the bus).
constexpr uint32_t kSlotTemplate = 0x81E6B4;      // 13-byte resource list for the slot load
constexpr uint32_t kPairTemplate = 0x81E715;      // 24-byte resource list for the pair load
constexpr uint32_t kSlotSources = 0x81E6C1;       // word per team word (low byte): block source
constexpr uint32_t kPairSources = 0x81E730;       // two words per team: block sources
constexpr uint32_t kColourSources = 0x81E7D8;     // word per team word: colour block in bank $89
constexpr uint16_t kSlotTemplateCount = 0x000C;   // MVN count: 13 bytes
constexpr uint16_t kPairTemplateCount = 0x0017;   // MVN count: 24 bytes
constexpr uint8_t kTemplateBank = 0x81;
constexpr uint8_t kListBank = 0x00;
constexpr uint16_t kTeamWordInPage = 0x00A0;      // the team word at page + $A0
constexpr uint16_t kSlotBit = 0x8000;             // bit 15 of team 1's control word
// The tile-map rows under the team graphics: VRAM word address, first tile.
constexpr uint16_t kRowLeftVram = 0x5861;
constexpr uint16_t kRowLeftTile = 0x21EA;
constexpr uint16_t kRowRightVram = 0x586A;
constexpr uint16_t kRowRightTile = 0x21FA;
// Colour-copy selectors of the two teams.
constexpr uint16_t kColourSelector1 = 0x0044;
constexpr uint16_t kColourSelector2 = 0x0046;

// The composite squad builder: direct-page scratch (D = 0 on the game's paths).
constexpr uint8_t kDpSliceEntry = 0x10;           // address (bank $A4) of the current slice entry
constexpr uint8_t kDpSliceDest = 0x12;            // destination (bank $7E) of the current slice
constexpr uint8_t kDpSlicesLeft = 0x14;           // slices still to copy
constexpr uint8_t kDpSquadData = 0x16;            // the source team's squad data (bank $87)
constexpr uint16_t kFirstCompositeTeam = 0x0048;  // team word of the first composite squad
constexpr uint16_t kSliceCount = 0x0014;          // twenty slices of 8 bytes
constexpr uint16_t kSliceLists = 0xF643;          // bank $A4: word per composite team
constexpr uint32_t kSquadPointers = 0x878138;     // word per team word: squad data in bank $87
constexpr uint32_t kSquadBank = 0x870000;
constexpr uint16_t kSliceListBankWord = 0xA400;   // PEA: the data bank $A4
constexpr uint16_t kSquadWramBankWord = 0x7E00;   // PEA: the data bank $7E

// The bank-end routines' direct page (their callers' records).
constexpr uint8_t kDpViewPointer = 0x48;          // 24-bit pointer whose byte joins $12
constexpr uint8_t kDpViewIndex = 0x4C;            // byte doubled into the table index
constexpr uint32_t kViewTableOperand = 0xA4A00A;  // the 24-bit operand of LDA $82:FAED,X (patched)

// Camera-side switches: object fields (X-indexed from the object record).
constexpr uint8_t kSideObjWord = 0x00;                // +$00: the end-of-pitch word
constexpr uint8_t kSideObjWord2 = 0x02;               // +$02: set to $0E00 at set-up
constexpr uint8_t kSideObjWord4 = 0x04;               // +$04: set to $A000 at set-up
constexpr uint8_t kSideObjX = 0x08;                   // +$08: object x
constexpr uint8_t kSideObjY = 0x0C;                   // +$0C: object y
constexpr uint8_t kSideObjPitchX = 0x2A;              // +$2A: pitch x
constexpr uint8_t kSideObjPitchY = 0x2C;              // +$2C: pitch y
constexpr uint16_t kSetupWord4 = 0xA000;
constexpr uint16_t kSetupWord2 = 0x0E00;
constexpr uint16_t kLeftEndWord = 0x5602;
constexpr uint16_t kRightEndWord = 0x55E0;
constexpr uint16_t kSideUnknown = 0xFFFF;
constexpr uint16_t kSideRight = 0x0001;
// Camera x thresholds of the switch.
constexpr uint16_t kRightEndX = 0x0680;
constexpr uint16_t kLeftEndX = 0x0300;
// Tables of the data bank ($81 on the game's paths), indexed by base layout.
constexpr uint16_t kBandLimits = 0xE8B1;          // {u16 low, u16 high} x 8
constexpr uint16_t kBandLimitHigh = 0xE8B3;
constexpr uint16_t kBandExitTasks = 0xE8D1;       // word x 8
constexpr uint16_t kSideLeftX = 0xE8E1;           // word x 8
constexpr uint16_t kSideRightX = 0xE8F1;          // word x 8
constexpr uint16_t kSideY = 0xE901;               // word x 8
// The two camera-side task records (bank $A4).
constexpr uint16_t kLeftEndTask = 0xEDCE;
constexpr uint16_t kRightEndTask = 0xEDD2;
// The queue push's bound (an address, compared with the queue offset).
constexpr uint16_t kPushBound = 0x16AA;
constexpr uint16_t kQueueBytes = 0x0008;
}  // namespace clock_loads
