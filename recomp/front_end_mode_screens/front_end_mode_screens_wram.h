// Work-RAM names of the front-end mode screens that other subsystems call:
// the timed value sequences (five fields of an object record), the scenery
// maps' work-RAM copy in bank $7F with the direct-page scratch of the block
// routines, and the caller's direct-page fields that the bank-$8A entry
// stubs read before they hand over.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- ValueSequenceSlot: fields of the object record at D+X ------------------------------------
enum ValueSequenceSlot : uint8_t {
  kSeqValue = 0x00,   // word: the current value (the record's sprite word for scene objects)
  kSeqFrames = 0x16,  // byte: frames left of the current entry
  kSeqList = 0x18,    // word: address of entry 0 of the running list; 0 = stopped
  kSeqIndex = 0x1A,   // byte: index of the current entry
  kSeqPlays = 0x1C,   // byte: plays left; bit 7 = endless
};
constexpr uint8_t kSeqDpOffset = 0x08;  // word (D+$08, not indexed): 3 x index, the entry's offset
constexpr uint16_t kSeqCodeJump = 0xFFFE;
constexpr uint16_t kSeqCodeEnd = 0xFFFF;

// ---- SceneryMapCopy: the maps at VRAM $4000 and $5000 in bank $7F -----------------------------
constexpr uint8_t kSceneryCopyBank = 0x7F;
constexpr uint8_t kSceneryBlockBank = 0x81;       // TileMapBlocks: the transfers read here
constexpr uint8_t kSceneryCopySourceBank = 0x87;  // the copies read the same addresses here
constexpr uint16_t kSceneryMapSplit = 0x5000;     // VRAM word address of the second map
constexpr uint16_t kSceneryCopyLow = 0xD000;      // copy of the map below $5000
constexpr uint16_t kSceneryCopyHigh = 0xE000;     // copy of the map from $5000
constexpr uint16_t kSceneryMaskLow = 0x0FFF;
constexpr uint16_t kSceneryMaskHigh = 0x07FF;
constexpr uint16_t kSceneryMapRow = 0x0020;       // VRAM words per map row
constexpr uint16_t kSceneryCopyRow = 0x0040;      // bytes per map row in the copy
constexpr uint16_t kSceneryColumnHeader = 0x0021; // header byte $A1 without bit 7
// Direct-page scratch of the block routines (D = $0000).
enum SceneryMapDp : uint8_t {
  kMapDpSource = 0x00,    // word $0081: source bank $81, no extra VMAIN bits (read by the queue)
  kMapDpMask = 0x02,      // word: the conversion's mask
  kMapDpBase = 0x04,      // word: the conversion's copy base
  kMapDpColumn = 0x06,    // word: bytes of the column left
  kMapDpRowsLeft = 0x08,  // word: rows left to clear
  kMapDpWidth = 0x0A,     // word: bytes per row / columns left / bytes per cleared row
  kMapDpCount = 0x0C,     // word: rows left / bytes per column
};

// ---- Fields of the caller's direct page that the entry stubs read -----------------------------
enum EntryStubDp : uint8_t {
  kStubDpPointer = 0x12,    // long pointer (word + bank byte at $14) that $8A:8082 adds
  kStubDpSign = 0x50,       // byte: its bit 7 lets $8A:9DAB go on to the compare
  kStubDpCountdown = 0x6E,  // byte: counted down by $8A:9DAB
  kStubDpValue = 0x74,      // byte: loaded by $8A:9CC2 and $8A:9DAB
  kStubDpFlags = 0x9E,      // byte: ORed in by $8A:9CC2 / $8A:9CC4
};
constexpr uint16_t kStubScratch = 0x0008;  // byte stored through the data bank by $8A:9ADE
