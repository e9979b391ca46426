// The elapsed-time gauge and the status tilemap cells of the match screen:
// one declaration per native variant, and the cartridge tables and VRAM
// cells they use.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "runtime/core/cpu.h"

namespace clock_gauge {

// Cartridge tables, read through the data bank ($81 in a match).
constexpr uint16_t kRowOffsets = 0xE690;      // word per row: byte offset of the row in kThresholds
constexpr uint16_t kThresholds = 0xE5E8;      // words: elapsed time each step must pass (BCD)
constexpr uint16_t kCellSources = 0xE5C8;     // word per cell value: bank-$9A address of its graphics
constexpr uint16_t kPeriodCellTiles = 0xE8A9; // two tile words: even and odd period
constexpr uint16_t kMarkerCopyOffsets = 0xE8AD;  // two words: byte offset of each marker position's pair
constexpr uint16_t kLaterPeriodRows = 0x0003;    // rows of the third period on follow the first three
constexpr uint16_t kStepLimit = 0x0016;          // steps stay below 22

// The three gauge cells: 16-byte, 2-bit characters beside each other in VRAM.
constexpr uint16_t kCellVram1 = 0x5750;
constexpr uint16_t kCellVram2 = 0x5758;
constexpr uint16_t kCellVram3 = 0x5760;
constexpr uint16_t kCellSourceBank = 0x009A;  // D+$00: source bank $9A, no extra VMAIN bits
constexpr uint16_t kCellBytes = 0x0010;
constexpr uint16_t kCell2Before = 0x000F;     // cell 2 before step 8
constexpr uint16_t kCell2After = 0x000E;      // cell 2 from step 15 on

// The status tilemap (VRAM $5800, 32 cells a row) and its copy in bank $7F
// (kStatusCopy, match_clock_wram.h).
constexpr uint32_t kPeriodCellCopy = 0x7FF2F2;  // row 1, column 25
constexpr uint16_t kPeriodCellVram = 0x5839;
constexpr uint16_t kMarkerVramLeft = 0x5865;    // row 3, columns 5-6 (position 0)
constexpr uint16_t kMarkerVramRight = 0x5868;   // row 3, columns 8-9 (position 2)
constexpr uint16_t kMarkerTile1 = 0x24E8;
constexpr uint16_t kMarkerTile2 = 0x24E9;
constexpr uint32_t kMarkerCopyCells[4] = {0x7FF34A, 0x7FF34C, 0x7FF350, 0x7FF352};

}  // namespace clock_gauge

// The gauge.
uint32_t CODE_A49253_M0X0(CpuState *cpu);
uint32_t CODE_A49253_M1X1(CpuState *cpu);
uint32_t CODE_A49434_M0X0(CpuState *cpu);
uint32_t CODE_A49434_M0X1(CpuState *cpu);
uint32_t CODE_A49434_M1X1(CpuState *cpu);
uint32_t CODE_A49456_M0X0(CpuState *cpu);
uint32_t CODE_A49456_M1X1(CpuState *cpu);
uint32_t CODE_A49498_M0X0(CpuState *cpu);
uint32_t CODE_A49498_M0X1(CpuState *cpu);
uint32_t CODE_A49498_M1X1(CpuState *cpu);
uint32_t CODE_A494CA_M0X0(CpuState *cpu);
uint32_t CODE_A494CA_M1X1(CpuState *cpu);
uint32_t bank_24_94E1_M0X0(CpuState *cpu);
uint32_t bank_24_94E1_M0X1(CpuState *cpu);
uint32_t bank_24_94E1_M1X1(CpuState *cpu);
// The status tilemap cells.
uint32_t CODE_A493A3_M0X0(CpuState *cpu);
uint32_t CODE_A493A3_M1X1(CpuState *cpu);
uint32_t CODE_A49519_M0X0(CpuState *cpu);
uint32_t CODE_A49519_M1X1(CpuState *cpu);
uint32_t CODE_A4954B_M0X0(CpuState *cpu);
uint32_t CODE_A4954B_M1X1(CpuState *cpu);
uint32_t CODE_A49575_M0X0(CpuState *cpu);
uint32_t CODE_A49575_M1X1(CpuState *cpu);
uint32_t CODE_A495A9_M0X0(CpuState *cpu);
uint32_t CODE_A495A9_M0X1(CpuState *cpu);
uint32_t CODE_A495A9_M1X1(CpuState *cpu);
uint32_t bank_24_9589_M0X0(CpuState *cpu);
uint32_t bank_24_9589_M1X1(CpuState *cpu);
