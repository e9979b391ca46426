// Work-RAM cells owned by the modes that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/modes/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kSubmode = 0x0072;       // word: the mode's own state
constexpr WramField kStoppageWord = 0x00BA;  // word: restart kind while play is stopped
constexpr WramField kRestartKind = 0x00BC;   // word: restart under way; 0 = none
constexpr WramField kCompetitionWord = 0xDE07;  // bank $7E: the competition under way, 0 = an exhibition; bit 12 tested
