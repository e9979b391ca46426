// Work-RAM cells owned by the score panel that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/score_panel/.
#pragma once
#include "port/wram/wram.h"

namespace score_panel_wram {
constexpr WramField kPanelCountdown = 0x15AA;  // word: the start delay, then the colour cycle's countdown
}  // namespace score_panel_wram
