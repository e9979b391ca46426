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
