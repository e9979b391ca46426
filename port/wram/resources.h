// Work-RAM cells owned by the resource loader (its load contexts and queue)
// that the port reads or writes as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/resources/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kLoadContext0 = 0x0100;    // word: state of context 0
constexpr WramField kLoadContext2 = 0x1F00;    // word: state of context 2
constexpr WramField kLoadQueueCount = 0x0130;  // word: bytes queued (0, 2, 4, 6)
