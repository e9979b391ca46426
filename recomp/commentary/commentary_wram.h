// Work-RAM names of commentary and match events in bank $86: the commentary
// queue and its timers, the match event words the event-state reset clears,
// the match timer and sound-cue words, and the work words of the screen
// object step position. Cells another subsystem already names are included
// from its header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/wram.h"
#include "port/wram/commentary.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

// ---- The commentary queue and its timers ----------------------------------------------------
// (the queue's first slot $14A0 is kCommentaryQueueHead, the director wait
// $17A6 kCommentaryWait)
constexpr WramField kCommentaryWriteOffset = 0x17A2;  // word: twice the number of queued words, 0-$30
constexpr WramField kCommentaryIdleTimer = 0x17A8;    // word, signed: $0200 after each push and reset
constexpr int kCommentarySlots = 24;                  // word slots from $14A0

// ---- Match event words that the event-state reset $86:D407 clears ----------------------------
// (also cleared there: $19CE kMatchEventHold, $048C kEventCountdown, $17B4
// kKickMarks, $17B6 kEventCount2Min, $14DE kGoalEventCount, $17CC
// kMatchSoundSide, $14E8 kEventSceneKind, $17C8 kLayoutBounceCount)
constexpr WramField kFoulCommentGuard = 0x14F8;     // word: frames before the request $86:D87A comments again
constexpr WramField kRunCommentGuard = 0x14FE;      // word: the same for $86:D679
constexpr WramField kPassCommentGuard = 0x1CB0;     // word: the same for $86:D720
constexpr WramField kEventWord1CAE = 0x1CAE;        // word: cleared by the reset
constexpr WramField kEventWord17B2 = 0x17B2;        // word: cleared by the reset
constexpr WramField kEventWord17B0 = 0x17B0;        // word: cleared by the reset
constexpr WramField kPeriodEndSeen = 0x14E6;        // word: 1 once the period-end trigger ran
constexpr WramField kEventWord17A0 = 0x17A0;        // word: cleared by the reset
constexpr WramField kEventBits = 0x17C0;            // word: $0100 injury time said, $0400 a goal
constexpr WramField kEventWord17C2 = 0x17C2;        // word: cleared by the reset
constexpr WramField kCommentaryMute = 0x17C4;       // word: non-zero, the push queues nothing
constexpr WramField kEventPassState = 0x17AA;       // word: state of the match event pass, 0-12
constexpr WramField kGoalCountdown = 0x14D6;        // word: frames of the goal sequence left
constexpr WramField kEventWord16B8 = 0x16B8;        // word: cleared by the reset
constexpr WramField kGoalTimer14DA = 0x14DA;        // word: $0708 at every goal
constexpr WramField kSpecialGoalCount = 0x1C8E;     // word: special goals of the match
constexpr WramField kMainStepCount = 0x17B8;        // word: main steps of play, parked at $FFFE
constexpr uint16_t kMatchOptionBitEvents = 0x1000;  // bit of the competition word: play starts at once

// ---- Match timer set-up and sound cues ---------------------------------------------------------
// ($16E8 is kElapsedTime; $16EA, the second timer of the clock block, is
// kGaugeStep; $1D32 kSoundLoadedMusic; $00E8 kMatchType; $0044 kMatchCueWord)
constexpr WramField kRestartCueWord = 0x1CB6;    // word: $0080 from the kick-off and restart set-ups
constexpr uint16_t kElapsedTable = 0x93DD;       // data-bank word table: elapsed time by situation
constexpr uint16_t kTimerTable = 0x93F5;         // data-bank word table: second timer by situation

// ---- The screen object step position $86:DE25 ---------------------------------------------------
// (the row of the threshold table $1564 is kSideRecordIndex)
constexpr WramField kStepClass = 0x152A;        // word: the base-point number the search found, 0-2
constexpr WramField kStepOffsets = 0x156A;      // 2 bytes per step: signed first/second offsets
constexpr uint16_t kPointFirst = 0x0008;        // scratch word: first coordinate of the point
constexpr uint16_t kPointSecond = 0x000A;       // scratch word: second coordinate of the base point
constexpr uint16_t kStepThreshold = 0x0010;     // scratch word: the threshold of the search
constexpr uint32_t kThresholdRows = 0x828114;   // ROM: two threshold bytes per row
constexpr uint32_t kBasePointOffsets = 0x879E00;  // ROM: two offset bytes into $1500 per class
constexpr uint8_t kObjFirst = 0x06;             // object (D) word: first coordinate
constexpr uint8_t kObjSecond = 0x0A;            // object word: second coordinate
constexpr uint8_t kObjStep = 0x14;              // object word: step number
