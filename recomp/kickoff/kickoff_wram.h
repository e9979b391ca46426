// Work-RAM names of kick-off, restarts and stadium construction in bank $A4:
// the set-up kind and its dispatch, the kick-off and new-period set-up, the
// object pool, the restart view, the work records the set-up clears, the
// scene objects, the stadium's pitch geometry and the restart placement.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- The closing step $A4:DAC0, the match-ending setter $A4:E02D and the
// small set-up steps $A4:D991, $A4:DA3A and $A4:DA8E ----
constexpr WramField kTeam2Status = 0x0ED0;         // team 2's record word +$D0 (bit 14 tested)
constexpr WramField kTeam1WordA8 = 0x0DA8;         // team 1's record word +$A8 (set when a special type closes)
constexpr WramField kPoolResumeWord = 0x1408;      // passed on with game mode 11
constexpr WramField kSpecialLineupWord = 0x06BA;   // special types: line-up fill value, 0 for none
constexpr WramField kSpecialSituation = 0xD708;    // $7E:D708, the match-type-5 situation kind
constexpr WramField kCloseOptionWord = 0xDE13;     // $7E:DE13, passed on with mode 11
constexpr WramField kSavedTeam1WordA8 = 0xD44E;    // $7E:D44E, copied into team 1's +$A8
constexpr WramField kPlayWordAA = 0x00AA;          // match-play words reset before a kick-off
constexpr WramField kPlayWordAC = 0x00AC;
constexpr WramField kPlayWordB2 = 0x00B2;
constexpr WramField kPlayWordEA = 0x00EA;
constexpr WramField kPlayWordEC = 0x00EC;
constexpr WramField kSetupFlagWord = 0x00F0;       // bit 15 set by the kick-off steps
constexpr WramField kBallWord96 = 0x0496;          // the ball page's +$96
constexpr WramField kPlayWord12FA = 0x12FA;
constexpr WramField kPlayWord19C0 = 0x19C0;
constexpr WramField kPlayWord19C2 = 0x19C2;
constexpr WramField kPlayWord19CA = 0x19CA;
constexpr WramField kPlayWord19CC = 0x19CC;
constexpr WramField kPlayWord19D8 = 0x19D8;
constexpr WramField kPlayWord19DC = 0x19DC;
