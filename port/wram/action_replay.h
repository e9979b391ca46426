// Work-RAM cells owned by the action replay (its ring of recorded frames) that
// the port reads or writes as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/action_replay/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kReplayWritePtr = 0x18A0;  // offset in bank $7F of the next record
constexpr WramField kReplayNextSlot = 0x18A4;  // index byte offset the next record takes
constexpr WramField kReplayPlaySlot = 0x18AA;  // index byte offset of the frame drawn next
