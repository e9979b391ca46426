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

// ---- The set-up kind dispatch and the kick-off, new-period and restart set-up
// steps ($A4:D804, $A4:D845, $A4:D84B, $A4:D868, $A4:D898, $A4:D8AA, $A4:D918) ----
// The set-up kind $00C0, the queued kind $00C2 and the restart kind $00BC
// are named in recomp/modes/modes_wram.h, the ball-owner word $11FA and the
// half pitch length $12F2 in recomp/kinematics/kinematics_wram.h.
constexpr WramField kSetupFlagWord = 0x00F0;    // word: bit 15 set by every kick-off set-up
constexpr WramField kKickoffHalfLength = 0x11FE;  // word: the half pitch length, copied at a kick-off
constexpr WramField kRestartCarrierCopy = 0x11E4;  // word: $00C8 as a restart at a placed point found it
