// Work-RAM addresses owned by the palette task system: the four task slots
// ($11A0-$11DF; slot 0's name is the kernel's, whose RAM-clear sets cover
// them), the runner's colour-buffer base and current-slot words and the two
// 256-colour buffers in bank $7E. The upload-request words $0040/$0042 are
// the kernel's (kPaletteRequest, kPaletteSource).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/palette.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Task slots: four records of eight words, reached as D + X (D = 0) ------------------------
// Slot 0 is kPaletteTaskSlots (the block's start).
constexpr WramField kPaletteSlot1 = 0x11B0;
constexpr WramField kPaletteSlot2 = 0x11C0;
constexpr WramField kPaletteSlot3 = 0x11D0;

// Words of a slot, as direct-page offsets added to X = the slot's address.
enum PaletteSlotWord : uint8_t {
  kSlotOp = 0x00,      // operation number, bit 15 the pause flag; 0 = free
  kSlotCount = 0x02,   // count-down of the current operation
  kSlotPtr = 0x04,     // script pointer (bank $81)
  kSlotStart = 0x06,   // script start; a parameter, count or level of operations 1-9
  kSlotState = 0x08,   // operation state, 0 whenever an operation becomes current
  kSlotExtra = 0x0A,   // further state of the timed colour steps
  kSlotReturn = 0x0C,  // return pointer of a sub-script; 0 outside one
  kSlotSaved = 0x0E,   // the calling script's +8, saved by a sub-script call
};

// ---- Runner ------------------------------------------------------------------------------------
constexpr WramField kColourBase = 0x0084;   // word: colour buffer the operations work on
constexpr WramField kCurrentSlot = 0x00FC;  // word: address of the slot being stepped
constexpr WramField kRowTable = 0x0082;     // word: bank-$86 address of colour row 0 ($F962)

// ---- Colour buffers (bank $7E): kWorkingColours, kSecondColours (port/wram/palette.h) -----------

// ---- Cartridge -----------------------------------------------------------------------------------
constexpr uint16_t kColourBlockDests = 0x9176;  // data bank: destination word per selector
constexpr uint16_t kPaletteOpTable = 0xA476;    // bank $80: 44 handler words
// First addresses of the direct-operation ranges of bank $81 (the starts).
constexpr uint16_t kDirectOp2From = 0x916A;
constexpr uint16_t kDirectOp3From = 0x921E;
constexpr uint16_t kDirectOp4From = 0x922D;
constexpr uint16_t kDirectOp7From = 0x9244;

// ---- The block-move stub the copy operations build (direct page, D = 0) ---------------------------
enum PaletteMoveStub : uint8_t {
  kMoveStub = 0x08,            // LDY #
  kMoveStubDest = 0x09,        // word: destination address
  kMoveStubMvn = 0x0B,         // MVN
  kMoveStubDestBank = 0x0C,    // $7E
  kMoveStubSourceBank = 0x0D,  // source bank, then RTS
};
