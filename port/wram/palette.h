// Work-RAM cells owned by the palette task system that other subsystems name
// as well (port/wram/wram.h); the cells only its routines use are named in
// recomp/palette/.
#pragma once
#include "port/wram/wram.h"

// The two 256-colour buffers in bank $7E (a 15-bit colour word each). A
// long address in them is `0x7E0000u | kWorkingColours` (+ offset).
constexpr WramField kWorkingColours = 0x2C00;  // the upload source
constexpr WramField kSecondColours = 0x2E00;
