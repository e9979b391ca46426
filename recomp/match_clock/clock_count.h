// The match clock and its drawing: the cells, scratch words and cartridge
// tables the clock start, the per-frame step, the BCD helpers and the clock
// drawings use. Cells other subsystems own come from their headers.
#pragma once
#include <cstdint>

#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount
#include "recomp/kinematics/kinematics_wram.h"                          // kBallFlags
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"                          // kStoppageWord, kPlayHoldWord
#include "recomp/script/script_wram.h"                        // kMatchClockTime
#include "recomp/services/services_wram.h"                    // kVramQueueData
#include "recomp/team_panels/team_panels_wram.h"              // kPanelHold
#include "recomp/team_presentation/team_presentation_wram.h"  // kMatchWordA8
#include "runtime/core/cpu.h"

namespace clock_count {
// Direct-page scratch of the drawings (D = 0).
constexpr uint8_t kAttribute = 0x18;  // ORed into every tile word: $2000, or $2400 at 0:00
constexpr uint8_t kRowOffset = 0x1A;  // 0 for the upper halves, 10 for the lower
constexpr uint8_t kSeparator = 0x1C;  // the separator cell's tile word
constexpr uint8_t kQueueData = 0x4A;  // the VRAM queue's data pointer, read and stored as dp
// Cartridge tables in the data bank.
constexpr uint16_t kPeriodStartTimes = 0xE893;       // BCD start time per duration, first period
constexpr uint16_t kLaterPeriodStartTimes = 0xE89B;  // the same for the later periods
constexpr uint16_t kClockDigitTiles = 0xE5A0;        // 20 tile words: upper halves, then lower
// Where the drawings put the rows.
constexpr uint16_t kClockVramUpper = 0x583B;
constexpr uint16_t kClockVramLower = 0x585B;
constexpr uint16_t kImageUpper = 0x0076;
constexpr uint16_t kImageLower = 0x00B6;
constexpr uint16_t kTileUpperSeparator = 0x00BF;
constexpr uint16_t kTileLowerSeparator = 0x80BF;
constexpr uint16_t kAttributeRunning = 0x2000;
constexpr uint16_t kAttributeStopped = 0x0400;  // ORed in at 0:00
constexpr uint16_t kFramesPerSecond = 0x003C;
constexpr uint16_t kTwoMinutes = 0x0200;
}  // namespace clock_count

// The routines (called by address elsewhere; declared for the tests).
uint32_t CODE_A49231_M0X0(CpuState *cpu);
uint32_t CODE_A49231_M1X1(CpuState *cpu);
uint32_t CODE_A49243_M0X0(CpuState *cpu);
uint32_t CODE_A49243_M0X1(CpuState *cpu);
uint32_t CODE_A49243_M1X1(CpuState *cpu);
uint32_t CODE_A49281_M0X0(CpuState *cpu);
uint32_t CODE_A49281_M1X1(CpuState *cpu);
uint32_t bank_24_926F_M0X0(CpuState *cpu);
uint32_t bank_24_926F_M1X1(CpuState *cpu);
uint32_t bank_24_93CC_M0X0(CpuState *cpu);
uint32_t bank_24_93E2_M0X0(CpuState *cpu);
uint32_t bank_24_9401_M0X0(CpuState *cpu);
uint32_t CODE_A492CF_M0X0(CpuState *cpu);
uint32_t CODE_A492CF_M0X1(CpuState *cpu);
uint32_t CODE_A492CF_M1X1(CpuState *cpu);
uint32_t CODE_A49305_M0X0(CpuState *cpu);
uint32_t CODE_A49305_M0X1(CpuState *cpu);
uint32_t CODE_A49305_M1X1(CpuState *cpu);
uint32_t CODE_A49344_M0X0(CpuState *cpu);
uint32_t CODE_A49344_M1X1(CpuState *cpu);
uint32_t CODE_A4936C_M0X0(CpuState *cpu);
uint32_t CODE_A4936C_M1X1(CpuState *cpu);
uint32_t bank_24_9333_M0X0(CpuState *cpu);
uint32_t bank_24_9333_M0X1(CpuState *cpu);
uint32_t bank_24_933B_M0X0(CpuState *cpu);
uint32_t bank_24_933B_M0X1(CpuState *cpu);
uint32_t bank_24_9392_M0X0(CpuState *cpu);
uint32_t bank_24_939A_M0X0(CpuState *cpu);
