#pragma once
#include "port/wram/wram.h"

constexpr WramField kLinkRecords = 0x1AA0;  // $30-byte records; a list byte is an offset from here
