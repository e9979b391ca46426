// Work-RAM addresses owned by the screen task services: the screen tasks'
// resume point and flag word, the random-number pair and the side indices
// of the panel screens' records.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Random numbers ---------------------------------------------------------------------------
constexpr WramField kRandomOlder = 0x1FEA;  // word: the older value of the pair
constexpr WramField kRandomNewer = 0x1FEC;  // word: the newer value, the last result
