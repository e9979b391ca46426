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

// ---- The stadium constructor $A4:E0B3 and the restart placement $A4:DB90 with its
// clearing routines $A4:E082/$A4:E08B ------------------------------------------------------
// The cells these routines share with other subsystems are named in those subsystems' headers
// (recomp/kickoff/kickoff_stadium.h includes them).
// Pitch geometry lines the constructor derives from the size record.
constexpr WramField kYMidM128 = 0x12C6;      // word: half width - 128
constexpr WramField kYMidM192 = 0x12C8;      // word: half width - 192
constexpr WramField kYMidP128 = 0x12CA;      // word: half width + 128
constexpr WramField kYMidP192 = 0x12CC;      // word: half width + 192
constexpr WramField kYMidM48 = 0x12E4;       // word: half width - 48
constexpr WramField kYMidP48 = 0x12E6;       // word: half width + 48
constexpr WramField kYFarM32 = 0x12CE;       // word: width - 32
constexpr WramField kYFarP24 = 0x12E0;       // word: width + 24
constexpr WramField kXNearM56 = 0x12E8;      // word: -56 for every layout
constexpr WramField kXMidM256 = 0x12BA;      // word: half length - 256
constexpr WramField kXMidM128 = 0x12B8;      // word: half length - 128
constexpr WramField kXMidP160 = 0x12C4;      // word: half length + 160
constexpr WramField kXMidP384 = 0x12BC;      // word: half length + 384
constexpr WramField kXFarM768 = 0x12B6;      // word: length - 768
constexpr WramField kXFarM768Copy = 0x12C0;  // word: length - 768 again
constexpr WramField kXFarM736 = 0x12BE;      // word: length - 736
constexpr WramField kXFarM64 = 0x12C2;       // word: length - 64
constexpr WramField kXFarP56 = 0x12EA;       // word: length + 56
constexpr WramField kXFarP128 = 0x12E2;      // word: length + 128

// Words each restart placement resets.
constexpr WramField kRestartPitchWord = 0x12F0;  // word: cleared at every restart
constexpr WramField kRestartWordEA = 0x00EA;     // word: cleared at every restart
constexpr WramField kRestartWordEC = 0x00EC;     // word: cleared at every restart
constexpr WramField kRestartDelay = 0x00E2;      // word: $0020 after a restart placement
constexpr WramField kDriverCounterDE = 0x19DE;   // word: an object-driver counter, $0040 after a restart
constexpr WramField kRestartFlags = 0x00F0;      // word: bit 15 set by restarts and kick-off steps

// Words the clearing routines zero (besides the ball page's +$90 to +$9E).
constexpr WramField kKickoffFlags = 0x19D0;      // word: cleared by the kick-off path
constexpr WramField kRestartWord19B2 = 0x19B2;   // word
constexpr WramField kRestartWord19B4 = 0x19B4;   // word
constexpr WramField kRestartWord19B8 = 0x19B8;   // word
constexpr WramField kRestartWord19CC = 0x19CC;   // word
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
constexpr WramField kKickoffHalfLength = 0x11FE;  // word: the half pitch length, copied at a kick-off
constexpr WramField kRestartCarrierCopy = 0x11E4;  // word: $00C8 as a restart at a placed point found it
// ---- The closing step $A4:DAC0, the match-ending setter $A4:E02D and the
// small set-up steps $A4:D991, $A4:DA3A and $A4:DA8E ----
constexpr WramField kTeam1WordA8 = 0x0DA8;         // team 1's record word +$A8 (set when a special type closes)
constexpr WramField kSpecialLineupWord = 0x06BA;   // special types: line-up fill value, 0 for none
constexpr WramField kCloseOptionWord = 0xDE13;     // $7E:DE13, passed on with mode 11
constexpr WramField kSavedTeam1WordA8 = 0xD44E;    // $7E:D44E, copied into team 1's +$A8
constexpr WramField kPlayWordAA = 0x00AA;          // match-play words reset before a kick-off
constexpr WramField kPlayWordAC = 0x00AC;
constexpr WramField kPlayWordB2 = 0x00B2;
constexpr WramField kBallWord96 = 0x0496;          // the ball page's +$96
constexpr WramField kPlayWord12FA = 0x12FA;
constexpr WramField kPlayWord19C0 = 0x19C0;
constexpr WramField kPlayWord19C2 = 0x19C2;
constexpr WramField kPlayWord19CA = 0x19CA;
constexpr WramField kPlayWord19D8 = 0x19D8;
constexpr WramField kPlayWord19DC = 0x19DC;
