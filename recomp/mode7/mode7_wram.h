// Work RAM of the Mode 7 screens and the cycling match set-up: the flag
// bytes of the indexed screen task, the VRAM task slots and the panel
// sequence's wait flag that a task handler clears.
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

}  // namespace mode7_wram
