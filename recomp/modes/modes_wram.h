// Work-RAM addresses of the game modes: the mode words beside the pause
// word and the mode number, the pause menu's words, and the match words the
// mode handlers test between their calls. The mode words share the direct
// page with the boot sequence, which uses $0066 as its rotation counter
// (kAttractCount) while no mode handler runs.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/modes.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/screen/screen_wram.h"
#include "recomp/script/script_wram.h"

// ---- Mode words (direct page, D = $0000) ---------------------------------------------
// $0066 kAttractCount: 1 after a mode change was requested, until a handler clears it.
// $0068 kPauseWord: non-zero while the game is paused.
// $0070 kGameMode: the current mode, the index into the handler table.
constexpr WramField kGoalSequenceWord = 0x006C;  // word: 1 during a goal or score panel sequence
constexpr WramField kModeTimer = 0x0074;         // word: the mode's countdown or selector
constexpr WramField kModeFrames = 0x0076;        // word: handler runs since the mode began
constexpr uint16_t kGameModeTable = 0xAF24;      // bank $80: 30 handler addresses
constexpr uint8_t kScratchVector = 0x00;         // direct-page word the dispatcher jumps through

// ---- Pause menu -----------------------------------------------------------------------------
constexpr WramField kPauseMenuRow = 0x14EE;     // word: 0 first row, 1 second row
constexpr WramField kPauseIdleFrames = 0x17AE;  // word: paused frames without menu input
constexpr WramField kReplayBlockFlag = 0x18A2;  // word: non-zero keeps the replay recorder still
constexpr uint16_t kPlayMode = 8;               // the mode with the pause menu
constexpr uint16_t kPauseIdleLimit = 0x2A30;    // compared when Start leaves the menu
constexpr uint8_t kSoundPause = 0xE6;
constexpr uint8_t kSoundResume = 0xE7;
constexpr uint16_t kModeAfterMenu = 0x0014;

// ---- Match words the handlers test ----------------------------------------------------------
constexpr WramField kPlayHoldWord = 0x00C0;
constexpr WramField kPlayEndWord = 0x00C2;
constexpr WramField kPeriodEndCountdown = 0x00E6;
constexpr WramField kMatchType = 0x00E8;          // word: 4 and 5 are the special types
constexpr WramField kBallToucherWord = 0x045C;    // word: the ball object's last toucher (+$5C)
constexpr WramField kPaletteSlot0Level = 0x11A6;  // word: fade level of palette task slot 0
constexpr WramField kTeamPage = 0x11EA;           // word: page of the chosen team record
constexpr WramField kResumeToucher = 0x11F4;      // word: last toucher when play resumed
constexpr WramField kBg3H = 0x13E0;
constexpr WramField kBg3V = 0x13F0;
constexpr WramField kMatchSoundStep = 0x14D0;       // word of the per-frame match sound step
constexpr WramField kCommentaryQueueHead = 0x14A0;  // word: the oldest queued commentary event
constexpr WramField kMatchSoundSide = 0x17CC;       // word of the per-frame match sound step
constexpr WramField kMatchEventHold = 0x19CE;       // word: non-zero holds the end of a period
constexpr WramField kCounterRecord = 0x1E80;        // word: first word of the counter step's record
constexpr WramField kSpecialSoundOnce = 0xD714;     // bank $7E: once-flag of the special types' sound block
constexpr WramField kDisplayCuesOnce = 0xD71A;      // bank $7E: once-flag of the match display's cues
constexpr uint16_t kLayoutSoundTable = 0x9244;      // data bank $81: one word per base layout
constexpr uint8_t kModeBank = 0x80;
constexpr uint8_t kSoundOptionOn = 0xE8;  // queued when bit 0 of kOptSound is set
constexpr uint8_t kSoundOptionOff = 0xE9;

// ---- Pad bits as the pad code stores them (SNES joypad register layout) ---------------------
constexpr uint16_t kModePadStart = 0x1000;
constexpr uint16_t kModePadSelect = 0x2000;
constexpr uint16_t kModePadA = 0x0080;
constexpr uint16_t kModePadUpDown = 0x0C00;
