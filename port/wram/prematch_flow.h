// Work-RAM cells owned by the pre-match flow that the port reads or writes as
// well (port/wram/wram.h); the cells only the routines use are named in
// recomp/prematch_flow/.
#pragma once
#include "port/wram/wram.h"

namespace state_blocks {
constexpr WramField kSecondStepDelay = 0x15EC;
}  // namespace state_blocks
constexpr WramField kPresentWord7C = 0x007C;  // word: $0020 from the presentation set-up on
