// Work-RAM words owned by the match phase code (bank $85): the phase kind,
// the words the phase set-up clears or rewrites, the goalkeepers' flag words
// it trims and the match words the small phase routines read.
#pragma once
#include "recomp/common/wram.h"

// The phase state. The restart player $00A6 and the pending-phase player
// $00A4 are named by the kinematics (kRestartPlayer, kPendingPhasePage).
constexpr WramField kPhaseKind = 0x12F4;         // word: the ball state the last set-up started
constexpr WramField kPhaseWord17CA = 0x17CA;     // word: cleared by every set-up
constexpr WramField kKeeperOneFlags = 0x056C;    // word: +$6C of the first goalkeeper's page
constexpr WramField kKeeperTwoFlags = 0x106C;    // word: +$6C of the second goalkeeper's page
constexpr WramField kPhaseIndexCopy = 0x19BA;    // word: the set-up's copy of the pad offset $0088
constexpr WramField kPhasePlayer = 0x14DC;       // word: the page of the player who started the phase
constexpr WramField kPreviousCarrier = 0x12A0;   // word: the carrier page before the last set-up
