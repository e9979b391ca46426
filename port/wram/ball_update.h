#pragma once
#include "port/wram/wram.h"

constexpr WramField kPrevBallX = 0x19E0;  // word: x integer
constexpr WramField kPrevBallY = 0x19E4;  // word: y integer
