// Work-RAM names of the action replay: the replay state block $18A0-$18BF
// (recorder and player words), the record ring and its frame index in bank
// $7F and the scene words the player saves above the ring. The block flag
// $18A2 is named with the game modes that raise and clear it
// (recomp/modes/modes_wram.h, kReplayBlockFlag).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/action_replay.h"
#include "port/wram/ball_states.h"      // kBallPage
#include "port/wram/services.h"         // kFirstPlayerPage, kTeam2FirstPage
#include "recomp/kernel/kernel_wram.h"  // kModeWorkArea

// ---- Replay state (words) ---------------------------------------------------------------------
constexpr WramField kReplayOldestSlot = 0x18A6;    // index byte offset of the oldest record kept
constexpr WramField kReplayIndexWrapped = 0x18A8;  // 1 once the index has wrapped since the reset
constexpr WramField kReplayBufferWrapped = 0x18AC; // 1 once the write pointer has restarted
constexpr WramField kReplayDirection = 0x18AE;     // 0 forward, 1 backward
constexpr WramField kReplaySpare = 0x18B0;         // cleared by the scene screen, never read
constexpr WramField kReplayPaused = 0x18B2;        // 1 while paused
constexpr WramField kReplayUserControl = 0x18B4;   // 0 automatic playback, 1 the player steers
constexpr WramField kReplayCountdown = 0x18B6;     // frames left in the opening and closing screens
constexpr WramField kReplaySlowCount = 0x18B8;     // slow-motion countdown while paused
constexpr WramField kReplayBlink = 0x18BA;         // blink phase of the overlay, 0 or 1
constexpr WramField kReplaySample1 = 0x18BC;       // team-1 page sampled in the next record
constexpr WramField kReplaySample2 = 0x18BE;       // team-2 page sampled in the next record

// ---- Bank $7F ---------------------------------------------------------------------------------
constexpr uint32_t kReplayIndex = 0x7F0000;        // 512 word slots: record starts
constexpr uint16_t kReplayIndexEnd = 0x0400;       // one past the last slot; the ring's start
constexpr uint16_t kReplayRingSplit = 0x4000;      // the buffer reset clears in two runs
constexpr uint16_t kReplayRingEnd = 0x7700;        // one past the second run
constexpr uint16_t kReplayRingLimit = 0x76FF;      // a record end at or past it restarts the ring
constexpr uint16_t kReplayDropReach = 0x1000;      // records this far below the pointer stay

// ---- Object pages ----------------------------------------------------------------------------
// The 22 player pages from kFirstPlayerPage ($0500-$1A00, port/wram/services.h).
constexpr uint16_t kReplayPagesEnd = 0x1B00;

// ---- The score screen of mode $80:B2B4 ------------------------------------------------------
// Mode work words while the score screen runs (the work area is named with
// the kernel, recomp/kernel/kernel_wram.h).
constexpr uint16_t kScoreTimer = kModeWorkArea + 0x00;       // frame timer of submodes 5-8
constexpr uint16_t kScoreTextRow = kModeWorkArea + 0x02;     // next item of the text list
constexpr uint16_t kScoreRowsDrawn = kModeWorkArea + 0x04;   // goal-log rows drawn by the set-up
constexpr uint16_t kListRingLine = kModeWorkArea + 0x06;     // signed first line of the window in the 96-line ring
constexpr uint16_t kListScrollLine = kModeWorkArea + 0x08;   // lines scrolled from the top of the list
constexpr uint16_t kListScrollLimit = kModeWorkArea + 0x0A;  // 24 x max(entries - 2, 0)
constexpr uint16_t kListStepActive = kModeWorkArea + 0x0C;   // non-zero while a scroll step runs
constexpr uint16_t kListStepDelta = kModeWorkArea + 0x0E;    // lines per frame: 2 down, -2 up
constexpr uint16_t kListStepFrames = kModeWorkArea + 0x10;   // frames left in the step
constexpr uint16_t kListTopEntry = kModeWorkArea + 0x12;     // log index at the top of the window
constexpr uint16_t kScorePressed = kModeWorkArea + 0x16;     // 1 once a button ended the wait

// The goal log in bank $7E: five bytes a goal from kGoalRecords
// (recomp/team_panels/team_panels_wram.h).
constexpr WramField kGoalLogOffset = 0xD6FC;   // byte offset of the next free entry, at most $00F0
constexpr WramField kGoalLogCount = 0xD702;    // entries written
constexpr WramField kListBandHalf = 0xEFE0;    // byte: the half of the list window table written next
