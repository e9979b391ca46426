// Work-RAM names of the commentary queue's push and director and of the
// match event pass. Most of their words are named with the event-state
// reset (commentary_wram.h) and the goal path (commentary_wram_b.h); the
// rest of the cells they use come from the owners' headers.
#pragma once
#include <cstdint>

#include "recomp/commentary/commentary_wram_b.h"  // kEventPassTimer, and through it the match event words
#include "recomp/common/wram.h"
#include "recomp/match_clock/match_clock_wram.h"    // kGameClock, kElapsedTime, kMatchStateB6
#include "recomp/modes/modes_wram.h"                // kStoppageWord, kRestartKind, kPlayHoldWord
#include "recomp/script/script_wram.h"              // kMatchCommentary ($1E56)
#include "recomp/team_panels/team_panels_wram.h"    // kMatchCounterB ($00F4)

// ---- The commentary queue ---------------------------------------------------------------------
constexpr WramField kLastPushedWord = 0x14EA;  // word: the word last handed to the push, queued or not
// The last of the 24 slots from $14A0, which a full queue overwrites.
constexpr uint16_t kQueueLastSlot = (uint16_t)(kCommentaryQueueHead + 2 * (kCommentarySlots - 1));
constexpr uint16_t kQueueFullOffset = (uint16_t)(2 * kCommentarySlots);  // $17A2 of a full queue
constexpr uint16_t kQueueIdleFrames = 0x0200;                            // $17A8 after a push
constexpr uint16_t kEventTrailer = 0x00AB;  // the word every submission queues after its event word

// The voice-line records in the data bank (bank $81): 3 bytes per record,
// the event word its byte offset; +0 the voice-line number in bits 0-9,
// +2 the wait in frames.
constexpr uint16_t kVoiceLineRecords = 0x92A2;
constexpr uint16_t kVoiceLineWaits = 0x92A4;
constexpr uint16_t kVoiceLineField = 0x03FF;
constexpr uint16_t kDirectorBanks = 0x8181;  // PEA: the two bytes that set DB = $81

// ---- The match event pass ---------------------------------------------------------------------
constexpr uint32_t kEventStepTable = 0x86D260;  // ROM: the step of each state, words in bank $86
constexpr uint16_t kEventDpVector = 0x0000;     // direct page: the step address the pass jumps through
constexpr uint16_t kIdleReload = 0x012C;        // $17A8 while play is stopped or the clock is late
constexpr uint16_t kStepCountCeiling = 0xFFFE;  // $17B8 stays below this
constexpr uint16_t kGoalReplayMark = 0x0001;    // $14D6 at which the replay recorder starts
constexpr uint16_t kGoalFollowMark = 0x000D;    // $14D6 at which the goal follow-up runs
constexpr uint16_t kLateClock = 0x0010;         // $16D0 from which a later period reloads $17A8
