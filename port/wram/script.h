// Work-RAM cells owned by the menu script (the match options and the
// competition kind) that the port reads or writes as well (port/wram/wram.h);
// the cells only the routines use are named in recomp/script/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kSideIndex = 0x1522;   // word: the side (0 or 1) being drawn, set by screen scripts
constexpr WramField kOptStadium = 0x1FA2;  // word: value AND 7 -> the base layout $0086
constexpr WramField kMatch1E4A = 0x1E4A;
constexpr WramField kBaseLayout = 0x0086;    // word: the stadium's base layout, 0-7
constexpr WramField kCompKind = 0x1648;      // word: campaign-kind bits of the competition state
constexpr WramField kMatchSetting = 0x1E4C;  // word: selects scene resources and window effects
constexpr WramField kMatch1E50 = 0x1E50;
constexpr WramField kMatch1E52 = 0x1E52;
constexpr WramField kMatch1E54 = 0x1E54;
constexpr WramField kMatchScene = 0x1E58;
