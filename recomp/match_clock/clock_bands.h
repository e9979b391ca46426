// The scroll-band HDMA tables and the reserved team sprites with the
// display set-up: direct-page scratch, immediates and cartridge tables of
// these routines.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "runtime/core/cpu.h"

namespace clock_bands {
// Scratch words (caller's D) of the band builders.
constexpr uint8_t kRingCount = 0x08;   // p: lines of the first ring run
constexpr uint8_t kRingOffset = 0x0A;  // h: ring offset 1-127
constexpr uint8_t kRingWord = 0x0C;    // q: h + $0180
constexpr uint8_t kLineTotal = 0x10;   // low byte: lines written below the top strip
constexpr uint8_t kBandTop = 0x18;     // t: $40 - half-height
constexpr uint8_t kBandBottom = 0x1A;  // b: $40 + half-height
// Table entries: a count byte and a value word, 3 bytes each, in bank $7E.
constexpr uint32_t kTables = 0x7E0000;
constexpr uint8_t kTopStrip = 0x20;           // lines of the fixed strip at the top
constexpr uint8_t kPitchLines = 0x7F;         // lines of the pitch view
constexpr uint8_t kBandCentre = 0x40;         // the band's centre below the top strip
constexpr uint16_t kFixedArea = 0x00B0;       // vertical scroll of the band's fixed area
constexpr uint16_t kRingBase = 0x0180;        // added to h for the second ring run
constexpr uint8_t kFixedTopPanel = 0x60;      // fixed layout: band top with a panel kind
constexpr uint8_t kFixedTopGoal = 0x68;       // ... and with kind 0
constexpr uint8_t kFixedBandMax = 0x47;       // fixed layout: longest band
constexpr uint16_t kNoBandMode = 0x000F;      // game mode that keeps the set-up reset out
constexpr uint16_t kMaskHorizontal = 0x000E;  // HDMA mask-table entries of the two tables
constexpr uint16_t kMaskVertical = 0x0010;

// Scratch words (D = 0) of the team sprites.
constexpr uint8_t kSavedS = 0x00;
constexpr uint8_t kPos1 = 0x08, kPos1Left = 0x0A, kPos2 = 0x0C, kPos2Left = 0x0E;
constexpr uint8_t kTile1 = 0x18, kTile1Left = 0x1A, kTile2 = 0x1C, kTile2Left = 0x1E;
constexpr uint16_t kTeamControl = 0x00A4;  // control word's offset in a team page
constexpr uint16_t kSpriteStackTop = 0x0383;  // OAM entry 23's X byte
constexpr uint16_t kHighTableBits = 0x002A;   // size bits of entries 24-26
constexpr uint16_t kParkedPos = 0xF0F0;
constexpr uint16_t kLeftOf = 0x0800;   // 8 pixels to the left
constexpr uint16_t kSlotBit = 0x8000;  // control word: second display slot
constexpr uint16_t kTileTeam1 = 0x8B39, kTileTeam1Left = 0x8A39;
constexpr uint16_t kTileTeam2 = 0x8E3B, kTileTeam2Left = 0x8D3B;
constexpr uint16_t kSpecialTypes = 0x0004;  // match types from here on hide the sprites
// Cartridge tables (data bank $81).
constexpr uint16_t kSpritePositions = 0xE72C;  // two position words by display slot
constexpr uint16_t kWindowTemplate = 0xE82E;   // HDMA records, ended by a 0 count
// The window table's double buffer (bank $7E) and its HDMA mask-table entry.
constexpr uint16_t kWindowHalfA = 0xEF10, kWindowHalfB = 0xEF30;
constexpr uint16_t kMaskWindow = 0x000C;
// Colour window and fixed colour.
constexpr uint16_t kWobjselColourWindow = 0x0020;
constexpr uint16_t kColdataRed = 0x0030, kColdataGreen = 0x0050, kColdataBlue = 0x009F;
}  // namespace clock_bands

// Called by address elsewhere; declared for the tests.
uint32_t CODE_A496A1_M0X0(CpuState *cpu);
uint32_t CODE_A496A1_M1X1(CpuState *cpu);
uint32_t CODE_A496C4_M0X0(CpuState *cpu);
uint32_t CODE_A496C4_M1X1(CpuState *cpu);
uint32_t CODE_A496D3_M0X0(CpuState *cpu);
uint32_t CODE_A496D3_M1X1(CpuState *cpu);
uint32_t CODE_A496DA_M0X0(CpuState *cpu);
uint32_t CODE_A496DA_M1X1(CpuState *cpu);
uint32_t bank_24_96FC_M0X0(CpuState *cpu);
uint32_t bank_24_989B_M0X0(CpuState *cpu);
uint32_t bank_24_98C8_M0X0(CpuState *cpu);
uint32_t bank_24_9976_M0X0(CpuState *cpu);
uint32_t CODE_A4902E_M0X0(CpuState *cpu);
uint32_t CODE_A4902E_M1X1(CpuState *cpu);
uint32_t CODE_A49038_M0X0(CpuState *cpu);
uint32_t CODE_A49038_M1X1(CpuState *cpu);
uint32_t CODE_A4907D_M0X0(CpuState *cpu);
uint32_t CODE_A4907D_M1X1(CpuState *cpu);
uint32_t CODE_A49096_M0X0(CpuState *cpu);
uint32_t CODE_A49096_M1X1(CpuState *cpu);
uint32_t CODE_A490AC_M0X0(CpuState *cpu);
uint32_t CODE_A490AC_M1X1(CpuState *cpu);
uint32_t CODE_A490C0_M0X0(CpuState *cpu);
uint32_t CODE_A490C0_M1X1(CpuState *cpu);
uint32_t bank_24_9057_M0X0(CpuState *cpu);
uint32_t bank_24_9057_M1X1(CpuState *cpu);
uint32_t bank_24_911E_M0X0(CpuState *cpu);
