// Work-RAM cells owned by the task scheduler (the resume point and the yield)
// that the port reads or writes as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/tasks/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kTaskResumePoint = 0x1446;  // word: where the yielded task goes on
constexpr WramField kTaskResumeBank = 0x1448;   // byte: its bank (stored as a word)
constexpr WramField kTaskYieldKind = 0x1460;    // word: 1, 2 or 3, by the entry used
constexpr WramField kYieldAux = 0x1462;         // word: read with the yield kind by the saves
