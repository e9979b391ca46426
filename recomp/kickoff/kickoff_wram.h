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

// ---- Object pool ($A4:D3F3-$A4:D640) ---------------------------------------------------------
// The pool's globals stand in its root record at $1400.
constexpr WramField kPoolKeptWord = 0x1408;   // word: root +$08, kept across the reset's fill of low WRAM
constexpr WramField kPoolInUse = 0x1428;      // word: records taken
constexpr WramField kPoolCursorPtr = 0x142A;  // word: bank-0 address of the object runner's next-record word
constexpr WramField kPoolFreeHead = 0x1430;   // word: first free record; negative ($FFFF) when empty
// The kick-off initialisation $A4:D7B7 and the restart view $A4:D652-$A4:D6C5.
constexpr WramField kPlayerPageCursor = 0x12D4;  // word: the object driver's player-page cursor, $0500 at a kick-off
constexpr WramField kTeam2Status = 0x0ED0;       // word: team 2's TeamRecord +$D0 (bits 11, 12, 14 cleared at a kick-off)
constexpr WramField kSpecialKind5 = 0xD708;      // word in bank $7E: situation of match type 5, 0-5
constexpr WramField kSpecialKind4 = 0xD70E;      // word in bank $7E: situation of match type 4, 0-3
// ---- The set-up kind dispatch and the kick-off, new-period and restart set-up
// steps ($A4:D804, $A4:D845, $A4:D84B, $A4:D868, $A4:D898, $A4:D8AA, $A4:D918) ----
// The set-up kind $00C0, the queued kind $00C2 and the restart kind $00BC
// are named in recomp/modes/modes_wram.h, the ball-owner word $11FA and the
// half pitch length $12F2 in recomp/kinematics/kinematics_wram.h.
constexpr WramField kSetupFlagWord = 0x00F0;    // word: bit 15 set by every kick-off set-up
constexpr WramField kKickoffHalfLength = 0x11FE;  // word: the half pitch length, copied at a kick-off
constexpr WramField kRestartCarrierCopy = 0x11E4;  // word: $00C8 as a restart at a placed point found it
