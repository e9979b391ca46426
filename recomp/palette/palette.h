// The palette task system and its script operations: one declaration per
// native variant.
#pragma once
#include "runtime/core/cpu.h"

// Slot control and starts.
uint32_t CODE_80A294_M0X0(CpuState *cpu);
uint32_t CODE_80A294_M1X1(CpuState *cpu);
uint32_t CODE_80A2A3_M0X0(CpuState *cpu);
uint32_t CODE_80A2A3_M1X1(CpuState *cpu);
uint32_t CODE_80A2BA_M0X0(CpuState *cpu);
uint32_t CODE_80A2BA_M1X1(CpuState *cpu);
uint32_t CODE_80A2D9_M0X0(CpuState *cpu);
uint32_t CODE_80A2D9_M0X1(CpuState *cpu);
uint32_t CODE_80A2D9_M1X1(CpuState *cpu);
uint32_t CODE_80A31D_M0X0(CpuState *cpu);
uint32_t CODE_80A31D_M1X1(CpuState *cpu);
uint32_t CODE_80A324_M0X0(CpuState *cpu);
uint32_t CODE_80A324_M1X1(CpuState *cpu);
uint32_t CODE_80A32B_M0X0(CpuState *cpu);
uint32_t CODE_80A32B_M1X1(CpuState *cpu);
uint32_t CODE_80A332_M0X0(CpuState *cpu);
uint32_t CODE_80A332_M1X1(CpuState *cpu);
uint32_t CODE_80A33B_M0X0(CpuState *cpu);
uint32_t CODE_80A33B_M1X1(CpuState *cpu);
uint32_t CODE_80A345_M0X0(CpuState *cpu);
uint32_t CODE_80A345_M0X1(CpuState *cpu);
uint32_t CODE_80A345_M1X1(CpuState *cpu);
uint32_t CODE_80A34A_M0X0(CpuState *cpu);
uint32_t CODE_80A34A_M0X1(CpuState *cpu);
uint32_t CODE_80A34A_M1X1(CpuState *cpu);
uint32_t CODE_80A351_M0X0(CpuState *cpu);
uint32_t CODE_80A351_M1X1(CpuState *cpu);

// Colour buffers, upload request and colour-block copy.
uint32_t CODE_80A2EA_M0X0(CpuState *cpu);
uint32_t CODE_80A2EA_M1X1(CpuState *cpu);
uint32_t CODE_80A2FD_M0X0(CpuState *cpu);
uint32_t CODE_80A2FD_M1X1(CpuState *cpu);
// The level fades call this before they work out the level, so the pass that frees the slot has
// requested an upload too. Operations 18 and 34 push A around the call because their TAX still
// needs the slot.
uint32_t CODE_80A310_M0X0(CpuState *cpu);
uint32_t CODE_80A310_M0X1(CpuState *cpu);
uint32_t CODE_80A310_M1X1(CpuState *cpu);
uint32_t CODE_80A316_M1X1(CpuState *cpu);
uint32_t CODE_80A4DF_M0X0(CpuState *cpu);
uint32_t CODE_80A4DF_M1X1(CpuState *cpu);
uint32_t bank_00_A4EF_M0X0(CpuState *cpu);
uint32_t bank_00_A4EF_M0X1(CpuState *cpu);
uint32_t bank_00_A4EF_M1X1(CpuState *cpu);

// The runner and the operations built so far.
uint32_t CODE_80A3B1_M0X0(CpuState *cpu);
uint32_t CODE_80A3B1_M1X1(CpuState *cpu);
uint32_t bank_00_A417_M0X0(CpuState *cpu);
uint32_t bank_00_A8FA_M0X0(CpuState *cpu);
uint32_t bank_00_A900_M0X0(CpuState *cpu);
// BIT takes N from bit 15 of the old operation word, so a first byte of $05 is stored as $8005
// while that flag is set. Clearing +8 makes a wait read its count afresh.
uint32_t bank_00_AA88_M0X0(CpuState *cpu);
uint32_t bank_00_AAA0_M0X0(CpuState *cpu);
// A slot holds one return point: a further call replaces +$0C and +$0E.
uint32_t bank_00_AAAC_M0X0(CpuState *cpu);
// With n = 3, passes 1 to 3 leave 3, 2 and 1 in +2, and pass 4 runs the next operation.
uint32_t bank_00_AEC9_M0X0(CpuState *cpu);
uint32_t bank_00_AEC9_M1X1(CpuState *cpu);
uint32_t bank_00_AEE2_M0X0(CpuState *cpu);
uint32_t bank_00_AEE2_M1X1(CpuState *cpu);
uint32_t bank_00_AEEA_M0X0(CpuState *cpu);
uint32_t bank_00_AEEA_M1X1(CpuState *cpu);
uint32_t bank_00_AEF0_M0X0(CpuState *cpu);
uint32_t bank_00_AEF0_M1X1(CpuState *cpu);
// While slot 0 is busy, the slot's operation and pointer stay unwritten, so the test can repeat.
uint32_t bank_00_AEFB_M0X0(CpuState *cpu);
uint32_t bank_00_AEFB_M1X1(CpuState *cpu);
uint32_t bank_00_A861_M0X0(CpuState *cpu);
uint32_t bank_00_A879_M0X0(CpuState *cpu);
// With +6 = 1 the next step stores level 0; the step after that gives $FFFF and frees the slot,
// leaving $1EA0 at 0.
uint32_t CODE_80A867_M0X0(CpuState *cpu);
uint32_t CODE_80A867_M1X1(CpuState *cpu);
uint32_t CODE_80A87F_M0X0(CpuState *cpu);
uint32_t CODE_80A87F_M1X1(CpuState *cpu);
uint32_t bank_00_A913_M0X0(CpuState *cpu);
uint32_t bank_00_A913_M1X1(CpuState *cpu);
uint32_t bank_00_A91E_M0X0(CpuState *cpu);
uint32_t bank_00_A91E_M1X1(CpuState *cpu);
uint32_t bank_00_A932_M0X0(CpuState *cpu);
uint32_t bank_00_A932_M1X1(CpuState *cpu);
uint32_t bank_00_A947_M0X0(CpuState *cpu);
uint32_t bank_00_A947_M1X1(CpuState *cpu);
uint32_t bank_00_A976_M0X0(CpuState *cpu);
uint32_t bank_00_A976_M1X1(CpuState *cpu);

// The block move of the stub that the copy operations build at D + $08:
// Y := the word at D + $09, DB := the byte at D + $0C, A + 1 bytes from the
// bank at D + $0D:X to DB:Y (PaletteMoveStub).
void run_palette_move_stub(CpuState *cpu);
uint32_t bank_00_AA40_M0X0(CpuState *cpu);
uint32_t bank_00_AA40_M1X1(CpuState *cpu);
uint32_t bank_00_AA45_M0X0(CpuState *cpu);
uint32_t bank_00_AA45_M1X1(CpuState *cpu);
uint32_t bank_00_AACA_M0X0(CpuState *cpu);
uint32_t bank_00_AAD2_M0X0(CpuState *cpu);
uint32_t bank_00_AAFA_M0X0(CpuState *cpu);
uint32_t bank_00_AAFA_M1X1(CpuState *cpu);
uint32_t bank_00_AB02_M0X0(CpuState *cpu);
uint32_t bank_00_AB02_M1X1(CpuState *cpu);
uint32_t bank_00_A4CE_M0X0(CpuState *cpu);
uint32_t bank_00_A51F_M0X0(CpuState *cpu);
uint32_t CODE_80A4D4_M0X0(CpuState *cpu);
uint32_t CODE_80A4D4_M1X1(CpuState *cpu);
uint32_t CODE_80A4E5_M0X0(CpuState *cpu);
uint32_t CODE_80A4E5_M1X1(CpuState *cpu);
uint32_t CODE_80A529_M0X0(CpuState *cpu);
uint32_t CODE_80A529_M1X1(CpuState *cpu);
uint32_t bank_00_A9B4_M0X0(CpuState *cpu);
uint32_t bank_00_A572_M0X0(CpuState *cpu);
uint32_t bank_00_A6B6_M0X0(CpuState *cpu);
uint32_t CODE_80A578_M0X0(CpuState *cpu);
uint32_t CODE_80A578_M1X1(CpuState *cpu);
uint32_t CODE_80A6BC_M0X0(CpuState *cpu);
uint32_t CODE_80A6BC_M1X1(CpuState *cpu);
uint32_t bank_00_A5BE_M0X0(CpuState *cpu);
uint32_t bank_00_A5C9_M0X0(CpuState *cpu);
uint32_t bank_00_A711_M0X0(CpuState *cpu);
uint32_t bank_00_A71C_M0X0(CpuState *cpu);
uint32_t bank_00_A5E1_M0X0(CpuState *cpu);
uint32_t bank_00_A753_M0X0(CpuState *cpu);
uint32_t bank_00_A811_M0X0(CpuState *cpu);
// The level is $1F - +6 after the increment: from +6 = 0 the first step uses $1E, +6 = $1F gives
// 0, and $20 frees the slot.
uint32_t CODE_80A5E7_M0X0(CpuState *cpu);
uint32_t CODE_80A5E7_M1X1(CpuState *cpu);
// Needs Y at a list word, DB = $81, the level words set and the slot saved. Inline entries take
// three bytes, references two. A block's leading word is its byte count less 2: $1E means 16
// colours.
uint32_t bank_00_A60B_M0X0(CpuState *cpu);
// Starting from $20 makes the first level $1F when +6 was 0, which turns every component full
// white.
uint32_t CODE_80A759_M0X0(CpuState *cpu);
uint32_t CODE_80A759_M1X1(CpuState *cpu);
uint32_t bank_00_A77D_M0X0(CpuState *cpu);
// The source end is exclusive but tested after the store, so at least one colour is written. Y
// leaves the parameter block last, once the other fields are read.
uint32_t CODE_80A817_M0X0(CpuState *cpu);
uint32_t CODE_80A817_M1X1(CpuState *cpu);
// Level 5 gives $0005, $00A0 and $1400. This must run before the colour steps, which compare
// components in place.
uint32_t bank_00_A66D_M0X0(CpuState *cpu);
// $7C0A at level 5 becomes $6805: red 10 to 5, green stays 0, blue 31 to 26.
uint32_t bank_00_A688_M0X0(CpuState *cpu);
// $7C0A at level 12 becomes $7D8C: red and green rise to 12, blue stays 31.
uint32_t bank_00_A7E9_M0X0(CpuState *cpu);
uint32_t bank_00_ABBF_M0X0(CpuState *cpu);
uint32_t bank_00_AD07_M0X0(CpuState *cpu);
uint32_t bank_00_ADBF_M0X0(CpuState *cpu);
uint32_t bank_00_AE8F_M0X0(CpuState *cpu);
