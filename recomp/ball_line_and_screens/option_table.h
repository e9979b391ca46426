// The option panel and the competition table of bank $A4: the block that
// the panel's value drawing and the 8-bit row choice share.
#pragma once
#include "recomp/common/kit_extra.h"

// $A4:AD58-$A4:AD5C: JSL $85:8DA4 (the string), then RTS. Item 2's value
// drawing ends here; the row choice $A4:AD9F with 8-bit registers branches
// into it.
#define OPTION_STRING_TAIL_RTS()              \
  RK_BLOCK(0x24AD58, 8);                      \
  RK_JSL_RET(0xAD58, kCallee_858DA4, 6);      \
  RK_RTS(0xAD5C)
