// Work-RAM cells owned by the ball-line and mode screens that other
// subsystems name as well (port/wram/wram.h); the rest are named in
// recomp/ball_line_and_screens/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kWaitKeyBits = 0x0089;  // byte: bits the waiting step clears on a new press
