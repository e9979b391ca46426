// Work-RAM addresses owned by screen control and the HDMA effects: the
// warm-boot marker, the two-row tile writers' cursor and the window-effect
// records.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Warm-boot marker (its second word $1F82 is kWarmBootLevel of the kernel) ----
constexpr WramField kWarmBootMarker = 0x1F80;  // word: $1234 once written
constexpr WramField kWarmBootSpare = 0x1FEE;   // word: cleared with the marker
constexpr uint16_t kWarmBootMagic = 0x1234;

// ---- PPU ports the fills use -----------------------------------------------------
constexpr uint16_t kVmain = 0x2115;
constexpr uint16_t kVmadd = 0x2116;
constexpr uint16_t kVmdata = 0x2118;
