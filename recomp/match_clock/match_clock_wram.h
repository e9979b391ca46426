// Work-RAM names of the match clock, timers and display helpers in bank $A4:
// the clock block, the elapsed-time gauge, the status tilemap copy, the
// scroll-band HDMA tables, the reserved sprites, team graphics loads, the
// camera-side task queue and the tile-block paths.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- The match clock and its drawing ($A4:9231-$A4:9433) ---------------------------------------
constexpr WramField kGameClock = 0x16D0;          // `game_clock`: BCD word, high byte minutes
constexpr WramField kDisplayClock = 0x16D2;       // `display_clock`: the clock on the screen, BCD
constexpr WramField kDisplayFrameCount = 0x16D4;  // frames towards the next second of the screen clock
constexpr WramField kGameFrameCount = 0x16D6;     // running frames towards the next game-clock second
constexpr WramField kClockRedrawFlag = 0x16D8;    // non-zero: the clock's tiles are to be queued
constexpr WramField kClockStartTime = 0x16E6;     // the start time the last clock start took
constexpr WramField kElapsedTime = 0x16E8;        // BCD word counted up once per screen-clock second
constexpr WramField kGaugePending = 0x16F8;       // raised by each queued clock drawing
constexpr WramField kMatchStateB6 = 0x00B6;       // match-state word: non-zero stops the game clock
constexpr WramField kMatchStateB8 = 0x00B8;       // match-state word: non-zero stops the game clock
constexpr WramField kEventCount2Min = 0x17B6;     // match-event counter, up once at 2:00 elapsed
