// Work-RAM names of the pre-match flow: the flow dispatcher and its 30 states,
// the state blocks of the scene's animated tiles and the display-list fill.
// The flow's words in the kernel's ModeWorkArea ($19A0-$19DF) are offsets into that
// area (other modes give the same words other meanings); absolute cells that another
// subsystem already names are included from its header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/prematch_flow.h"
#include "port/wram/object_aiming.h"  // kMoveProbePage
#include "port/wram/services.h"       // kFirstPlayerPage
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

// ---- StateBlock15C0: the state blocks of the scene's animated tiles ($83:A948-$83:AE73) ------
// Two blocks of one shape, 32 bytes apart: the first ($15C0, 10 tile slots) and the second
// ($15E0, 8 slots). The words at +$1E ($15DE window word, $15FE tile layout select) are named
// by the match clock (recomp/match_clock/match_clock_wram.h).
namespace state_blocks {
constexpr WramField kFirstSlot0 = 0x15C0;      // slot frames: the frame index each slot shows next
constexpr WramField kFirstSlot1 = 0x15C2;
constexpr WramField kFirstSlot2 = 0x15C4;
constexpr WramField kFirstSlot3 = 0x15C6;
constexpr WramField kFirstSlot4 = 0x15C8;
constexpr WramField kFirstSlot5 = 0x15CA;
constexpr WramField kFirstStepDelay = 0x15CC;  // frames before the next step; a step once negative
constexpr WramField kFirstCyclePos = 0x15CE;   // 0, 1 or 2: switches the last two slots
constexpr WramField kFirstSlot6 = 0x15D2;
constexpr WramField kFirstSlot7 = 0x15D4;
constexpr WramField kFirstSlot8 = 0x15D6;
constexpr WramField kFirstSlot9 = 0x15D8;
constexpr WramField kFirstCycleDir = 0x15DA;   // 0 rising, 1 falling
constexpr WramField kFirstEventTimer = 0x15DC; // frames before the next event
constexpr WramField kSecondSlot0 = 0x15E0;
constexpr WramField kSecondSlot1 = 0x15E2;
constexpr WramField kSecondSlot2 = 0x15E4;
constexpr WramField kSecondSlot3 = 0x15E6;
constexpr WramField kSecondSlot4 = 0x15E8;
constexpr WramField kSecondSlot5 = 0x15EA;
constexpr WramField kSecondCyclePos = 0x15EE;
constexpr WramField kSecondSlot6 = 0x15F2;
constexpr WramField kSecondSlot7 = 0x15F4;
constexpr WramField kSecondCycleDir = 0x15FA;
constexpr WramField kSecondEventTimer = 0x15FC;

// Direct-page scratch of the set-ups and the steps.
constexpr uint8_t kDpTransferBank = 0x00;  // word $009A: source bank $9A, no VMAIN bits
constexpr uint8_t kDpSlotOffset = 0x18;    // slot offset of the set-up loops
constexpr uint8_t kDpFrameCounter = 0x3A;  // the frame counter, read through the direct page

// ROM tables of bank $81 (read through the data bank).
constexpr uint16_t kEventDelays = 0xA975;        // 8 delays by the frame counter's low three bits
constexpr uint16_t kFirstSetupPicture = 0xA92F;  // the picture all first-block slots show at set-up
constexpr uint16_t kSecondSetupPicture = 0xA95D;
constexpr uint16_t kFirstFrames = 0xA923;        // first block, slots 0, 1, 8, 9
constexpr uint16_t kFirstFramesMid = 0xA933;     // slots 2, 3
constexpr uint16_t kFirstFramesPairs = 0xA93D;   // slots 4-7 (leaders and followers)
constexpr uint16_t kSecondFramesEven = 0xA94D;   // second block, even slots
constexpr uint16_t kSecondFramesOdd = 0xA961;    // odd slots
constexpr uint16_t kFirstVram = 0xA90F;          // VRAM positions by slot, tile layout select 0
constexpr uint16_t kFirstVramAlt = 0xA8EB;       // ... and not 0
constexpr uint16_t kSecondVram = 0xA8FF;
constexpr uint16_t kSecondVramAlt = 0xA8DB;
}  // namespace state_blocks

// ---- The kick-off choice states ($83:B5C4-$83:B833) ---------------------------------------------
// The choice words of the ModeWorkArea, and the records the states fill: the option objects
// (player pages $0600-$0800) and the choice pointer (the move probe's block at $1B90, laid out
// as an object record).
namespace choice_states {
constexpr uint16_t kSecondChoice = kFlowChoiceWords + 0x00;    // $19BA: 0 first choice, 1 second
constexpr uint16_t kOptionHidden = kFlowChoiceWords + 0x02;    // $19BC, $19BE, $19C0: per option
constexpr uint16_t kComputerChoice = kFlowChoiceWords + 0x08;  // $19C2
constexpr uint16_t kChoiceConfirm = kFlowChoiceWords + 0x0A;   // $19C4: non-zero once confirmed
constexpr uint16_t kComputerCount = kFlowChoiceWords + 0x0C;   // $19C6
constexpr uint16_t kChoiceWord = kFlowChoiceWords + 0x0E;      // $19C8: the highlighted option
// The option objects, one page each: the player pages $0600-$0800; the
// choice pointer's record is the move probe's page ($1B90, kMoveProbePage).
constexpr uint16_t kOption0 = kFirstPlayerPage + 0x100;
constexpr uint16_t kOption1 = kFirstPlayerPage + 0x200;
constexpr uint16_t kOption2 = kFirstPlayerPage + 0x300;
// Object record fields (offsets).
constexpr uint16_t kSprite = 0x00, kAttr = 0x02, kWord4 = 0x04, kX = 0x08, kY = 0x0C;
// ROM tables of bank $81 (read through the data bank).
constexpr uint16_t kComputerChoices = 0xABE1;  // by 2 x (match word AND 3)
constexpr uint16_t kPointerX = 0xABE9;         // by the chooser pad offset
constexpr uint16_t kPointerSprite = 0xABAD;    // by the chooser pad offset
constexpr uint16_t kWindowRecord = 0x815C;     // the choice screen's window record
}  // namespace choice_states

// ---- The stadium scene states ($83:B11A-$83:B1B8) ---------------------------------------------
// State 6 moves the scene's display object and the first player page of each team down.
constexpr WramField kFlowSceneObjectY = 0x04AC;  // word: +$0C (y) of the display object at $04A0
constexpr WramField kFlowTeam1FirstY = 0x050C;   // word: +$0C (y) of player page $0500
constexpr WramField kFlowTeam2FirstY = 0x100C;   // word: +$0C (y) of player page $1000

// ---- The presentation and coin toss states ($83:B231-$83:B5C3) --------------------------------
constexpr WramField kBallTopSprite = 0x04A0;     // word: sprite word of the ball page's top object (the phase picture)
constexpr WramField kBallTopWord1E = 0x04BE;     // word +$1E of that top object
constexpr WramField kUpperSymbolSprite = 0x0AA0; // word: sprite word of the upper toss symbol
constexpr WramField kLowerSymbolSprite = 0x0AD0; // word: sprite word of the lower toss symbol
constexpr WramField kPage0500Word1E = 0x051E;    // word +$1E of the object page $0500
constexpr WramField kPage1000Word1E = 0x101E;    // word +$1E of the object page $1000
