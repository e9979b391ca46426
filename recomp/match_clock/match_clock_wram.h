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

// ---- Elapsed-time gauge ($A4:9253, $A4:9434-$A4:94E1) -----------------------------------------
constexpr WramField kElapsedTime = 0x16E8;    // BCD word: minutes and seconds of the period so far
constexpr WramField kGaugeStep = 0x16EA;      // word: 0-21, one step per passed threshold
constexpr WramField kGaugeShown1 = 0x16EC;    // word: cell value last queued for cell 1; $FFFF after a reset
constexpr WramField kGaugeShown2 = 0x16EE;    // word: the same for cell 2
constexpr WramField kGaugeShown3 = 0x16F0;    // word: the same for cell 3
constexpr WramField kGaugeTarget1 = 0x16F2;   // word: cell 1's value for the current step (0-7)
constexpr WramField kGaugeTarget2 = 0x16F4;   // word: cell 2's ($0F, 8-14, $0E)
constexpr WramField kGaugeTarget3 = 0x16F6;   // word: cell 3's (0-7)
constexpr WramField kGaugePending = 0x16F8;   // word: raised by each clock drawing, 0 after a cell upload

// Team graphics loads ($A4:9130, $A4:91CB): the two resource lists built
// from their cartridge templates before each load.
constexpr WramField kSlotBlockList = 0x17D0;    // 13 bytes: type, mode, two 5-byte entries, end byte
constexpr WramField kSlotSource0 = 0x17D4;      // word: slot 0's block source (low 16 bits)
constexpr WramField kSlotSource1 = 0x17D9;      // word: slot 1's block source
constexpr WramField kPairBlockList = 0x17E0;    // 24 bytes: type, mode, four 5-byte entries, end byte, spare
constexpr WramField kPairSource1A = 0x17E4;     // word: team 1's first block source
constexpr WramField kPairSource1B = 0x17E9;     // word: team 1's second block source
constexpr WramField kPairSource2A = 0x17EE;     // word: team 2's first block source
constexpr WramField kPairSource2B = 0x17F3;     // word: team 2's second block source

// Camera-side switches and the task queue ($A4:99C7-$A4:9AC6).
constexpr WramField kTaskQueueEnd = 0x16A0;     // word: byte offset of the first free queue entry (0-8)
constexpr WramField kTaskQueue = 0x16A2;        // four words, front first: task record addresses in bank $A4
constexpr WramField kTaskQueueLast = 0x16A8;    // word: the back entry, zeroed by each pop
constexpr WramField kTaskQueueAfter = 0x16AA;   // word after the queue: no routine uses it
constexpr WramField kCameraSide = 0x16AC;       // word: $FFFF unknown, 0 left end, 1 right end
constexpr WramField kBandExitLatch = 0x16AE;    // word: 1 from a band exit until the camera y is back
constexpr WramField kSideObject = 0x09D0;       // the object record moved to the camera's end
