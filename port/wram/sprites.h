#pragma once
#include "port/wram/wram.h"

constexpr WramField kDisplayList = 0x1D40;  // words: record addresses, ended by $0000
