// The stadium constructor, the restart placement and its clearing routines,
// and the short 8-bit entries of the restart handlers' code: cartridge
// addresses, object-page fields and the values these routines store. The
// work-RAM cells come from their owners' headers (included here) and from
// recomp/kickoff/kickoff_wram.h.
#pragma once
#include <cstdint>

#include "recomp/kernel/kernel_wram.h"                          // kIdleSum ($0078), kGameMode, kStartRequestFlag
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"                  // pitch size, halves, restart words
#include "recomp/match_setup/match_setup_wram.h"                // kChangeFlags ($19D4)
#include "recomp/modes/modes_wram.h"                            // kRestartKind, kResumeToucher
#include "recomp/object_aiming/object_aiming_wram.h"            // restart spot, kind-3 page, $00CE
#include "recomp/script/script_wram.h"                          // kBaseLayout
#include "recomp/services/services_wram.h"                      // object pages and fields
#include "recomp/team_panels/team_panels_wram.h"                // kBookedPlayer ($00C4)
#include "recomp/team_presentation/team_presentation_wram.h"    // kSeriesRowWord ($19B0)
#include "runtime/core/cpu.h"

namespace kickoff_stadium {

// ---- Stadium tables (bank $81, read through the data bank) --------------------------------
constexpr uint16_t kSizeLength = 0xEC47;  // size record +0, 4 bytes per layout
constexpr uint16_t kSizeWidth = 0xEC49;   // size record +2
constexpr uint16_t kViewY = 0xEC69;       // view record +2

// Constructor operands.
constexpr uint16_t kNearLineX = 0xFFC8;  // the x line -56

// ---- Restart placement ---------------------------------------------------------------------
constexpr uint16_t kPlacementFlags = 0x0040;    // stored in the placement word
constexpr uint16_t kDelayAfterRestart = 0x0020;
constexpr uint16_t kDriverCount = 0x0040;
constexpr uint16_t kRestartFlagBit = 0x8000;
constexpr uint16_t kOtherObjectKind = 0x0003;   // the kind whose spot comes from the page in $00C6
constexpr uint16_t kTeamRestartWord = 0xE4;     // team record field written from $0078
constexpr uint16_t kBallKeptWord = 0x96;        // ball page field the placement clears itself
// Ball page fields the clearing routine zeroes: +$90 to +$9E but +$96.
constexpr uint16_t kBallClearedWords[] = {0x90, 0x92, 0x94, 0x98, 0x9A, 0x9C, 0x9E};
constexpr uint32_t kHandlerTable = 0xA4DC08;   // kind handler words, 2 x kind; bank $A4

// The 8-bit index reading of the bytes from $A4:DBCF: LDX #$00; TSB $A5; LDY $03C9,X.
constexpr uint16_t kX8TsbOperand = 0x00A5;
constexpr uint16_t kX8LdyOperand = 0x03C9;

// ---- The restart handlers' 8-bit entries ----------------------------------------------------
constexpr uint16_t kModeCompared = 0x0019;  // the game mode $A4:DD57/$A4:DE9F compare with

}  // namespace kickoff_stadium

// The variants (recomp/kickoff/stadium.cpp, recomp/kickoff/restart_placement.cpp).
uint32_t CODE_A4DB90_M0X0(CpuState *cpu);
uint32_t CODE_A4DB90_M0X1(CpuState *cpu);
uint32_t CODE_A4DB90_M1X1(CpuState *cpu);
uint32_t CODE_A4DCC8_M1X1(CpuState *cpu);
uint32_t CODE_A4DD45_M1X1(CpuState *cpu);
uint32_t bank_24_E04C_M1X1(CpuState *cpu);
uint32_t CODE_A4E082_M0X0(CpuState *cpu);
uint32_t CODE_A4E082_M1X1(CpuState *cpu);
uint32_t CODE_A4E08B_M0X0(CpuState *cpu);
uint32_t CODE_A4E08B_M0X1(CpuState *cpu);
uint32_t CODE_A4E08B_M1X1(CpuState *cpu);
uint32_t CODE_A4E0B3_M0X0(CpuState *cpu);
uint32_t CODE_A4E0B3_M0X1(CpuState *cpu);
uint32_t CODE_A4E0B3_M1X1(CpuState *cpu);
