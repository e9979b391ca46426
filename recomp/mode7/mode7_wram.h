// Work RAM of the Mode 7 screens and the cycling match set-up: the flag
// bytes of the indexed screen task, the VRAM task slots, the panel
// sequence's wait flag that a task handler clears, the ball-position sound
// cues and the demonstration match.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace mode7_wram {

constexpr WramField kTaskFlagA = 0x146A;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr WramField kTaskWord = 0x146C;       // byte compared with $7E:D44A
constexpr WramField kTaskFlagB = 0x149C;      // byte: indexed screen task flag, cleared by $A4:BFA9
constexpr uint32_t kTaskWordMatch = 0x7ED44A;  // byte the task word is compared with

// The VRAM task slots: three 16-byte records from $1E70, named by their
// address in X and reached as D + X + field (other headers name the words
// of the first two slots for their own use).
constexpr uint16_t kFirstTaskSlot = 0x1E70;
constexpr uint16_t kTaskSlotsEnd = 0x1EA0;  // one past the third slot
constexpr uint16_t kTaskSlotSize = 0x0010;
constexpr uint8_t kSlotHandler = 0x00;   // word: 0 free; handler number, bit 15 pausable
constexpr uint8_t kSlotParam = 0x02;     // word: address in bank $A4 of the task's data
constexpr uint8_t kSlotPasses = 0x04;    // word: passes of a transfer script
constexpr uint8_t kSlotIndex = 0x06;     // word: byte offset of the next script or list word
constexpr uint8_t kSlotDelay = 0x08;     // word: frames to the script's next step
constexpr uint32_t kTaskHandlerTable = 0xA4B82B;  // handler addresses in bank $A4, number 1 first
constexpr uint8_t kDpTaskSlot = 0xFC;    // direct page: the slot the runner is on
constexpr uint8_t kDpTaskData = 0x00;    // direct page: handler address, then script or list address
constexpr uint8_t kDpRecordHead = 0x02;  // direct page: word 0 of the record being queued
constexpr WramField kPanelWait = 0x15A2;  // word: the score panel waits while non-zero

// The ball-position sound cues: the zone last cued (0-2; $FFFF after the
// reset). The end cue $17CC and the end whose halfway check is pending
// $14D0 are named by the game modes (kMatchSoundSide, kMatchSoundStep).
constexpr WramField kBallZone = 0x17BE;
constexpr uint8_t kDpZone = 0x00;      // direct page: the zone the step builds up
constexpr uint8_t kDpBoundary = 0x10;  // direct page: a boundary moved by the hysteresis
// The cue tables, read through the data bank (words; index L = the base layout).
constexpr uint16_t kEndMarkTable = 0xEA92;      // 4L: high-end mark, low-end mark
constexpr uint16_t kZoneMarkTable = 0xEAB2;     // 8L: low near, low far, high far, high near
constexpr uint16_t kZoneCueSounds = 0xEAF2;     // 2 x zone
constexpr uint16_t kEndCueSounds = 0xEAF8;      // 2 x (end cue - 1)
constexpr uint16_t kStadiumCueSounds = 0xEAFC;  // 2L

// The demonstration match: the number of the next one (0-7; 8 and up count
// as 0), which picks its pairing and its base layout, and the team-record
// words that its set-up clears.
constexpr WramField kDemoMatchCounter = 0x1FF8;
constexpr WramField kTeam1WordE2 = 0x0DE2;
constexpr WramField kTeam2WordE2 = 0x0EE2;
constexpr uint16_t kPairingTable = 0xEA72;  // data bank: {team 1 word, team 2 word} per demonstration

}  // namespace mode7_wram
