// Work RAM of the Mode 7 screens and the cycling match set-up: the flag
// bytes of the indexed screen task, and the ROM tables of team colours.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace mode7_wram {

constexpr WramField kTaskFlagA = 0x146A;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr WramField kTaskWord = 0x146C;       // byte compared with $7E:D44A
constexpr WramField kTaskFlagB = 0x149C;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr uint32_t kTaskWordMatch = 0x7ED44A;  // byte the task word is compared with

}  // namespace mode7_wram
