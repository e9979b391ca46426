// The cartridge data of the VRAM task slots and handlers: the handler
// table $A4:B82B, transfer records, blocks, scripts, record lists and the
// descriptors that start them, all in bank $A4.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace tasks_cart {

// Handler numbers as the table below orders them.
constexpr uint16_t kScript = 1, kSingle = 2, kPaced = 3, kPacedB = 4, kFlagged = 5, kSingleToo = 6;
constexpr uint16_t kPausable = 0x8000;
constexpr uint32_t kHandlerTable = 0xA4B82B;
constexpr uint16_t kHandlers[6] = {0xB837, 0xB8AA, 0xB8B5, 0xB8BF, 0xB911, 0xB8AA};

// Transfer records (11 bytes each).
constexpr uint16_t kRecordA = 0xE000, kRecordB = 0xE00B, kRecordC = 0xE016;
const uint8_t kRecords[3][11] = {
    {0x80, 0x00, 0x01, 0x18, 0x00, 0x60, 0x00, 0x40, 0x7F, 0x00, 0x02},  // the queue entry $7F80 $1801 $6000 $4000 $0200
    {0x80, 0x01, 0x01, 0x18, 0x00, 0x64, 0x00, 0x20, 0x7E, 0x40, 0x00},  // bank $7E | $01
    {0x81, 0x00, 0x00, 0x19, 0x20, 0x68, 0x00, 0x80, 0x7F, 0x00, 0x01},
};
// Blocks: records A and B; record C; none.
constexpr uint16_t kBlockAB = 0xE100, kBlockC = 0xE130, kBlockEmpty = 0xE150;
// Scripts: delay 3 over blocks AB, C (repeats: its first block lies in the
// ROM); delay 2 with a first block address of 0 (ends in its first run);
// delay 2 over an empty block then C (repeats).
constexpr uint16_t kScriptRepeat = 0xE200, kScriptZero = 0xE210, kScriptEmptyFirst = 0xE220;
constexpr uint16_t kScriptDelay = 3;
// Record lists: A, B; none; C.
constexpr uint16_t kListAB = 0xE300, kListEmpty = 0xE310, kListC = 0xE320;
// Descriptors: {handler word, parameter}.
constexpr uint16_t kDescScript = 0xE400, kDescSingle = 0xE404, kDescPaced = 0xE408, kDescPacedB = 0xE40C,
                   kDescFlagged = 0xE410, kDescPausable = 0xE414, kDescStop = 0xE418, kDescFlaggedEmpty = 0xE41C,
                   kDescScriptZero = 0xE420, kDescPausableScript = 0xE424;
constexpr uint16_t kStopParam = 0x1234;

inline uint16_t record_at(int i) { return (uint16_t)(kRecordA + 11 * i); }

inline void put(const Put &put) {
  std::vector<uint8_t> table;
  for (uint16_t h : kHandlers) append16(table, h);
  put(kHandlerTable, table);
  for (int i = 0; i < 3; i++) put(0xA40000 | record_at(i), std::vector<uint8_t>(kRecords[i], kRecords[i] + 11));
  auto block = [&](uint16_t at, std::initializer_list<int> records) {
    std::vector<uint8_t> b;
    for (int r : records) b.insert(b.end(), kRecords[r], kRecords[r] + 11);
    append16(b, 0);
    put(0xA40000 | at, b);
  };
  block(kBlockAB, {0, 1});
  block(kBlockC, {2});
  block(kBlockEmpty, {});
  auto words = [&](uint16_t at, std::initializer_list<uint16_t> w) {
    std::vector<uint8_t> b;
    for (uint16_t v : w) append16(b, v);
    put(0xA40000 | at, b);
  };
  words(kScriptRepeat, {kScriptDelay, kBlockAB, kBlockC, 0});
  words(kScriptZero, {2, 0});
  words(kScriptEmptyFirst, {2, kBlockEmpty, kBlockC, 0});
  words(kListAB, {kRecordA, kRecordB, 0});
  words(kListEmpty, {0});
  words(kListC, {kRecordC, 0});
  words(kDescScript, {kScript, kScriptRepeat});
  words(kDescSingle, {kSingle, kRecordC});
  words(kDescPaced, {kPaced, kListAB});
  words(kDescPacedB, {kPacedB, kListC});
  words(kDescFlagged, {kFlagged, kListAB});
  words(kDescPausable, {(uint16_t)(kPausable | kSingleToo), kRecordA});
  words(kDescStop, {0, kStopParam});
  words(kDescFlaggedEmpty, {kFlagged, kListEmpty});
  words(kDescScriptZero, {kScript, kScriptZero});
  words(kDescPausableScript, {(uint16_t)(kPausable | kScript), kScriptEmptyFirst});
}

// A slot at `slot` in WRAM holding handler word h and parameter p, the
// rest as given.
inline void slot(uint8_t *w, uint16_t slot, uint16_t h, uint16_t p, uint16_t passes = 0, uint16_t index = 0,
                 uint16_t delay = 0) {
  put16(w, slot, h);
  put16(w, slot + 2, p);
  put16(w, slot + 4, passes);
  put16(w, slot + 6, index);
  put16(w, slot + 8, delay);
  put16(w, slot + 0x0A, 0x0A0A);
  put16(w, slot + 0x0C, 0x0C0C);
  put16(w, slot + 0x0E, 0x0E0E);
}

}  // namespace tasks_cart
