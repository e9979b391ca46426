// Work-RAM cells owned by the match object driver that other subsystems name
// as well (port/wram/wram.h); the cells only the driver's routines use are
// named in recomp/match_objects/.
#pragma once
#include "port/wram/wram.h"

// The companion sprite record of object $04A0, in the top of page $0800
// (+$D0); the pre-match presentation slides it in. The word at offset 0 is
// its frame word (the display pointer).
constexpr WramField kCompanionRecord = 0x08D0;
