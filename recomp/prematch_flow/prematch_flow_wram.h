// Work-RAM names of the pre-match flow: the flow dispatcher and its 30 states,
// the state blocks of the scene's animated tiles and the display-list fill.
// The flow's words in the kernel's ModeWorkArea ($19A0-$19DF) are offsets into that
// area (other modes give the same words other meanings); absolute cells that another
// subsystem already names are included from its header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- The flow's words in the ModeWorkArea (all cleared by state 0) ----------------------------
constexpr uint16_t kFlowTimer = kModeWorkArea + 0x00;         // $19A0: flow timer
constexpr uint16_t kFlowLayoutArg = kModeWorkArea + 0x02;     // $19A2: stadium layout prepared, copied to $0086 at the end
constexpr uint16_t kFlowBg2ScrollBase = kModeWorkArea + 0x04; // $19A4: BG2 scroll base
constexpr uint16_t kFlowSubStep = kModeWorkArea + 0x06;       // $19A6: sub-step word of $83:BA36
constexpr uint16_t kFlowWaitTimer = kModeWorkArea + 0x08;     // $19A8: wait timer
constexpr uint16_t kFlowHighlightInset = kModeWorkArea + 0x0A;// $19AA: band table input
constexpr uint16_t kFlowTossCall = kModeWorkArea + 0x0C;      // $19AC: the symbol called (0 or 1)
constexpr uint16_t kFlowBlinkPhase = kModeWorkArea + 0x0E;    // $19AE: band table input
constexpr uint16_t kFlowChooserPad = kModeWorkArea + 0x10;    // $19B0: 0 pad 1/home, 2 pad 2/away
constexpr uint16_t kFlowConfirmCount = kModeWorkArea + 0x12;  // $19B2: confirm count
constexpr uint16_t kFlowPhaseIndex = kModeWorkArea + 0x14;    // $19B4: phase index
constexpr uint16_t kFlowPhaseCountdown = kModeWorkArea + 0x16;// $19B6: phase countdown
constexpr uint16_t kFlowTossOutcome = kModeWorkArea + 0x18;   // $19B8: toss outcome
constexpr uint16_t kFlowChoiceWords = kModeWorkArea + 0x1A;   // $19BA-$19CA: the kick-off choice's words
constexpr uint16_t kFlowVramDelay = kModeWorkArea + 0x2C;     // $19CC: VRAM step delay
constexpr uint16_t kFlowVramPhase = kModeWorkArea + 0x2E;     // $19CE: VRAM step phase
constexpr uint16_t kFlowPresentWords = kModeWorkArea + 0x30;  // $19D0-$19DA: presentation words
constexpr uint16_t kFlowTally = kModeWorkArea + 0x3C;         // $19DC: flow tally
constexpr uint16_t kFlowPaletteStepFlag = kModeWorkArea + 0x3E;// $19DE: palette step flag

// Add this subsystem's own cells below, grouped by the routines that own them
// (one block per group of routines, headed by a comment naming them).

// ---- The stadium scene states ($83:B11A-$83:B1B8) ---------------------------------------------
// State 6 moves the scene's display object and the first player page of each team down.
constexpr WramField kFlowSceneObjectY = 0x04AC;  // word: +$0C (y) of the display object at $04A0
constexpr WramField kFlowTeam1FirstY = 0x050C;   // word: +$0C (y) of player page $0500
constexpr WramField kFlowTeam2FirstY = 0x100C;   // word: +$0C (y) of player page $1000

// ---- The presentation and coin toss states ($83:B231-$83:B5C3) --------------------------------
constexpr WramField kPresentWord7C = 0x007C;     // word: $0020 from the presentation set-up on
constexpr WramField kBallTopSprite = 0x04A0;     // word: sprite word of the ball page's top object (the phase picture)
constexpr WramField kBallTopWord1E = 0x04BE;     // word +$1E of that top object
constexpr WramField kUpperSymbolSprite = 0x0AA0; // word: sprite word of the upper toss symbol
constexpr WramField kLowerSymbolSprite = 0x0AD0; // word: sprite word of the lower toss symbol
constexpr WramField kPage0500Word1E = 0x051E;    // word +$1E of the object page $0500
constexpr WramField kPage1000Word1E = 0x101E;    // word +$1E of the object page $1000
