// The for-each-player iterator and its wrappers, the stamina table and the
// formation placement of bank $83: direct-page scratch, page fields and
// cartridge tables these routines reach, and the routines themselves
// (called by address elsewhere; declared for the tests).
#pragma once
#include <cstdint>

#include "port/wram/services.h"  // kFirstPlayerPage
#include "runtime/core/cpu.h"

namespace setup_iterate {
// The walk over the player pages, from kFirstPlayerPage (port/wram/services.h):
// the step and the end of the walk.
constexpr uint16_t kPageStep = 0x0100;
constexpr uint16_t kPagesEnd = 0x1B00;
// The bodies of the wrappers (bank $83), each right behind its wrapper.
constexpr uint16_t kBodyCB8D = 0xCB8D;
constexpr uint16_t kBodyCBBA = 0xCBBA;
constexpr uint16_t kBodyCBCA = 0xCBCA;
constexpr uint16_t kBodyCBEA = 0xCBEA;
constexpr uint16_t kBodyCBF7 = 0xCBF7;
constexpr uint16_t kBodySave = 0xCC1E;     // +$9C into the player's stamina word
constexpr uint16_t kBodyRestore = 0xCC2D;  // and back
constexpr uint16_t kBodyClear = 0xCC61;    // +$1E := 0, +$20 := 1, ...
constexpr uint16_t kBodyCCC0 = 0xCCC0;
constexpr uint16_t kBodyHeads = 0xCCF4;
constexpr uint16_t kBodySorted = 0xCD1F;   // appends pages to the sorted player list
constexpr uint16_t kBodyCD53 = 0xCD53;
// Player-page fields (D-relative).
constexpr uint8_t kPageX = 0x08;       // x, integer word
constexpr uint8_t kPageY = 0x0C;       // y, integer word
constexpr uint8_t kPageYHigh = 0x0D;   // its high byte (the sign of a y step)
constexpr uint8_t kPageYCopy = 0x12;   // the second copy of y
constexpr uint8_t kPageWord1E = 0x1E;  // cleared by the field-clear body
constexpr uint8_t kPageWord20 = 0x20;  // set to 1 by it
constexpr uint8_t kPageKept = 0x9C;    // the word kept across the page clear
constexpr uint32_t kWramLong = 0x7E0000;  // the saved words: $7E:0000 + X
// The sorted player list's end pointer (D = 0).
constexpr uint8_t kListEnd = 0x1A;
// The stamina table build (D = the caller's, 0 in the set-up sequences).
constexpr uint8_t kStaminaDest = 0x00;   // word: the next table word
constexpr uint8_t kStaminaCount = 0x02;  // word: records left
constexpr uint16_t kStaminaRecords = 40;
constexpr uint16_t kSquadStride = 10;
constexpr uint16_t kStaminaNibble = 0x0004;  // byte 4 of a squad record: stamina in bits 0-3
constexpr uint32_t kStaminaValues = 0x819551;  // words by nibble (byte offsets)
// The placement scratch (absolute, D = a page).
constexpr uint16_t kPlaceControl = 0x0000;  // the team's control word
constexpr uint16_t kPlaceLeft = 0x0002;     // outfield players still to place
constexpr uint16_t kTurnedBit = 0x8000;     // control: positions turned by 180 degrees
constexpr uint16_t kAlternativeBit = 0x0004;  // control: the formation's alternative positions
constexpr uint16_t kFormationLists = 0xAFE2;  // data bank: position list address by 2 x formation
constexpr uint32_t kPositionBank = 0xA40000;  // the position lists
constexpr uint16_t kCentre = 0x0080;          // positions lie around ($80, $80)
constexpr uint16_t kKeeperTurned = 0x0070;    // x = half the length + $70 when turned
constexpr uint16_t kKeeperNear = 0x0090;      // x = $90 - half the length otherwise
constexpr uint16_t kOutfieldPlayers = 10;
constexpr uint16_t kSpecialMatchType = 4;     // from this match type on, team 2 is not placed
}  // namespace setup_iterate

uint32_t CODE_83CB88_M0X0(CpuState *cpu);
uint32_t CODE_83CB88_M1X1(CpuState *cpu);
uint32_t bank_03_CBB5_M0X0(CpuState *cpu);
uint32_t bank_03_CBB5_M1X1(CpuState *cpu);
uint32_t CODE_83CBC5_M0X0(CpuState *cpu);
uint32_t CODE_83CBC5_M1X1(CpuState *cpu);
uint32_t CODE_83CBE5_M0X0(CpuState *cpu);
uint32_t CODE_83CBE5_M1X1(CpuState *cpu);
uint32_t CODE_83CBF2_M0X0(CpuState *cpu);
uint32_t CODE_83CBF2_M1X1(CpuState *cpu);
uint32_t CODE_83CBFC_M0X0(CpuState *cpu);
uint32_t CODE_83CBFC_M1X1(CpuState *cpu);
uint32_t CODE_83CC19_M0X0(CpuState *cpu);
uint32_t CODE_83CC19_M1X1(CpuState *cpu);
uint32_t CODE_83CC28_M0X0(CpuState *cpu);
uint32_t CODE_83CC28_M1X1(CpuState *cpu);
uint32_t CODE_83CC5C_M0X0(CpuState *cpu);
uint32_t CODE_83CC5C_M1X1(CpuState *cpu);
uint32_t CODE_83CCBA_M0X0(CpuState *cpu);
uint32_t CODE_83CCBA_M1X1(CpuState *cpu);
uint32_t CODE_83CCDC_M0X0(CpuState *cpu);
uint32_t CODE_83CCDC_M1X1(CpuState *cpu);
uint32_t CODE_83CD0D_M0X0(CpuState *cpu);
uint32_t CODE_83CD0D_M1X1(CpuState *cpu);
uint32_t CODE_83CD4D_M0X0(CpuState *cpu);
uint32_t CODE_83CD4D_M1X1(CpuState *cpu);
uint32_t CODE_83CC80_M0X0(CpuState *cpu);
uint32_t CODE_83CC80_M0X1(CpuState *cpu);
uint32_t CODE_83CC80_M1X1(CpuState *cpu);
uint32_t CODE_83CD78_M0X0(CpuState *cpu);
uint32_t CODE_83CD78_M1X1(CpuState *cpu);
uint32_t bank_03_CDA3_M0X0(CpuState *cpu);
uint32_t bank_03_CDA3_M1X1(CpuState *cpu);
