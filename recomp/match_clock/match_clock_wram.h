// Work-RAM names of the match clock, timers and display helpers in bank $A4:
// the clock block, the elapsed-time gauge, the status tilemap copy, the
// scroll-band HDMA tables, the reserved sprites, team graphics loads, the
// camera-side task queue and the tile-block paths.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/match_clock.h"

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

// The scroll-band HDMA tables ($A4:96A1-$A4:99C6) and the reserved team
// sprites and display set-up ($A4:902E-$A4:912F).
constexpr WramField kBandHalfHeight = 0x15DE;     // word: band half-height in lines, 0 = no band
constexpr WramField kBandResetHold = 0x15FE;      // word: non-zero keeps the band set-up reset out
constexpr WramField kBandSelector = 0xEF50;       // byte: non-zero = next build into half A (bank $7E)
constexpr WramField kBandHorizontalA = 0xEF60;    // 32 bytes: horizontal-scroll table, half A
constexpr WramField kBandHorizontalB = 0xEF80;    // 32 bytes: the same, half B
constexpr WramField kBandVerticalA = 0xEFA0;      // 32 bytes: vertical-scroll table, half A
constexpr WramField kBandVerticalB = 0xEFC0;      // 32 bytes: the same, half B
constexpr WramField kTeamSpritesHidden = 0x00F2;  // word: non-zero parks the four team sprites
constexpr WramField kTeamSpriteOam = 0x0374;      // OAM image entries 26 down to 23 (16 bytes)
constexpr WramField kTeamSpriteOamHigh = 0x03E6;  // word: OAM high-table bytes 6 and 7
// ---- Tile-block path: the path start $A4:9AF2 and the path step $A4:9B1F ----------------------
constexpr WramField kPathStepPointer = 0x16BC;   // word: address in bank $8B of the next path step record
constexpr WramField kPathIndex = 0x16BE;         // word: A at the last path start; picks the left-end path
constexpr WramField kPathWait = 0x16C0;          // word: path-step calls still to wait before the next step
constexpr WramField kSpriteUploadHold = 0x14E4;  // word: 4 down to 1 while a step is carried out; sprite tiles wait
// ---- The match clock and its drawing ($A4:9231-$A4:9433) ---------------------------------------
constexpr WramField kDisplayClock = 0x16D2;       // `display_clock`: the clock on the screen, BCD
constexpr WramField kDisplayFrameCount = 0x16D4;  // frames towards the next second of the screen clock
constexpr WramField kGameFrameCount = 0x16D6;     // running frames towards the next game-clock second
constexpr WramField kClockRedrawFlag = 0x16D8;    // non-zero: the clock's tiles are to be queued
constexpr WramField kClockStartTime = 0x16E6;     // the start time the last clock start took
constexpr WramField kMatchStateB6 = 0x00B6;       // match-state word: non-zero stops the game clock
constexpr WramField kMatchStateB8 = 0x00B8;       // match-state word: non-zero stops the game clock
constexpr WramField kEventCount2Min = 0x17B6;     // match-event counter, up once at 2:00 elapsed
// The copy of the status tilemap (VRAM $5800, 32 tile words a row) that the
// clock drawing and the status cells write into before their uploads.
constexpr uint32_t kStatusCopy = 0x7FF280;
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
