// Work-RAM names of the menu panels and screen objects: the fields of a
// screen object (a pool record run as direct page) and of a panel's direct
// page, and the few absolute words the panel steps name.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Screen objects ---------------------------------------------------------------------------
// Fields of a ScreenObject, written through the data bank at record + field
// by the creation entries (the creator's direct page stays in force).
enum ScreenObjectField : uint16_t {
  kObjFlagsCopy02 = 0x02,   // word: 0 at creation
  kObjScreenBase = 0x04,    // word: $B000 at creation
  kObjPosX = 0x06,          // word: the creator's X
  kObjPosY = 0x0A,          // word: the creator's Y
  kObjWord10 = 0x10,        // word: 0 at creation
  kObjPosYCopy = 0x12,      // word: the creator's Y
  kObjNumber = 0x14,        // word: 0, then the loop index of a multiple creation
  kObjParam = 0x16,         // word: the creator's A
  kObjParamCopy = 0x1A,     // word: the creator's A
  kObjPosXCopy = 0x1C,      // word: the creator's X
  kObjPosYCopy2 = 0x1E,     // word: the creator's Y
  kObjStreamWord20 = 0x20,  // word: $9C2E at creation
  kObjStreamWord22 = 0x22,  // words +$22-+$26: 0 at creation
  kObjStreamWord24 = 0x24,
  kObjStreamWord26 = 0x26,
  kObjStreamPos = 0x2C,    // word: offset in bank $87 of the next stream byte
  kObjFlags = 0x30,        // word: flag word, $0910 at creation
  kObjStreamCount = 0x34,  // word: stream bytes read
};
constexpr uint16_t kObjHandler = 0x8092;  // every new object's routine, bank $86
constexpr uint16_t kObjHandlerBank = 0x0086;
constexpr uint16_t kObjStreamStart = 0x991C;
constexpr uint16_t kObjStreamWord20Start = 0x9C2E;
constexpr uint16_t kObjScreenBaseStart = 0xB000;
constexpr uint16_t kObjFlagsStart = 0x0910;

// ---- Coordinate records (the coordinate step family) -------------------------------------------
enum CoordRecordField : uint16_t {
  kCoordPosX = 0x06,      // word: position computed by the update
  kCoordPosXCopy = 0x08,  // word: its copy
  kCoordPosY = 0x0A,
  kCoordPosYCopy = 0x0C,
  kCoordEntryCopy = 0x14,     // word: copy of the entry index
  kCoordEntry = 0x24,         // word: index i of the current entry
  kCoordOffsetSelect = 0x2E,  // word: zero gives the offset 3, else $22
  kCoordBaseX = 0x58,         // words: the base position of entry 0
  kCoordBaseY = 0x5A,
  kCoordLimit = 0x68,   // bytes: limits of the first and second coordinate
  kCoordOffset = 0xC0,  // word: the offset the update chose
};
constexpr uint16_t kLimitTable = 0xDC0E;  // words in the data bank, read by $86:9029

// ---- Panel pages (the 256-byte direct page of a panel step) -----------------------------------
enum PanelPageField : uint16_t {
  kPanelKind = 0x1C,         // word: the four-entry panel's kind (its script)
  kPanelHighlight = 0x24,    // word: the highlighted position (low two bits)
  kPanelStep = 0x38,         // word: address of the panel's next step
  kPanelStepBank = 0x3A,     // word: its bank
  kPanelNamesFour = 0xEE,    // word: kind 3 shows four names when non-zero
  kPanelNames = 0xF2,        // words +$F2-+$F8: the four name numbers
  kPanelNameLarge = 0xFE,    // word: 1 when the highlighted name is 5 or more
  kPanelNameHighlit = 0xFC,  // word: the highlighted name's number
};
constexpr uint16_t kNamePanelScripts = 0xDC89;  // words in the data bank: script per kind
constexpr uint16_t kNamePanelFourScript = 0xB08C;
constexpr uint16_t kNamePanelOneScript = 0xB085;
constexpr uint16_t kNamePanelNextStep = 0xB74A;  // the panel's step after its set-up, bank $86
constexpr uint16_t kSideBlockTable = 0xD901;     // words in the data bank: per index a block in bank $7E
