// Work-RAM addresses owned by the screen-script interpreter and the settings
// set-up: the script pointer, the side the per-side routines work on and the
// settings words.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Screen scripts -----------------------------------------------------------------------------
constexpr WramField kSideIndex = 0x1522;  // word: the side (0 or 1) being drawn, set by screen scripts
