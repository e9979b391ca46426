// The cartridge data of the competition rows, the team colour blocks and
// row moves, and the indexed screen task: the two colour pointer tables of
// bank $82 with a colour record in bank $89 for every entry, the row and
// copy tables of the data bank, the task's byte tables and its step table,
// and the interpreted code the routines reach (the key sound's rest, the
// openings' rests, the colour copy's tail) as small stand-ins that return,
// and the colour-word tables of the team colour word.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace rows_cart {

// ---- Team colours --------------------------------------------------------------------------
constexpr uint32_t kFirstPointers = 0x82827A, kSecondPointers = 0x8282D0;
constexpr int kPointerEntries = 43;  // $827A-$82CF: the first table ends where the second begins
// Team word t's colour record (t = 2k) in bank $89: 64 bytes.
inline uint16_t record(bool second, int k) { return (uint16_t)((second ? 0xB000 : 0x9000) + 0x40 * k); }
inline uint8_t colour(bool second, int k, int b) { return (uint8_t)(7 * k + 3 * b + (second ? 0x80 : 0x01)); }

// ---- Row moves (data bank $81) ---------------------------------------------------------------
constexpr uint32_t kRowSources = 0x81EB14, kRowDestinations = 0x81EB34;
// By row offset 0, 2, 4, 6: row 2 takes what row 0 moved.
constexpr uint16_t kRowFrom[4] = {0xC000, 0xC100, 0xC020, 0xC030};
constexpr uint16_t kRowTo[4] = {0xC100, 0xC110, 0xC120, 0xC130};
// The 32-byte copy's byte tables by Y (0-3): team page byte, destination
// in bank $7E (8-bit), the address handed to $8B:D151.
constexpr uint32_t kCopyPages = 0x81EB0C, kCopyDestinations = 0x81EB24, kCopyWords = 0x81EB2C;
constexpr uint8_t kCopyPage[4] = {0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kCopyTo[4] = {0x60, 0x80, 0xA0, 0xC0};
constexpr uint8_t kCopyWord[4] = {0x11, 0x22, 0x33, 0x44};

// ---- The indexed screen task (data bank $81) ------------------------------------------------
constexpr uint32_t kKeySounds = 0x81D8ED, kIndexMasks = 0x81810A, kRequired = 0x81DCF1, kKeyChoices = 0x81EB53;
constexpr uint8_t kMask[13] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x03, 0x0C, 0x30, 0xC0, 0xFF};
// Required masks by set index 0-8.
constexpr uint8_t kRequiredMask[9] = {0x01, 0x03, 0xC1, 0x00, 0x0F, 0x81, 0x42, 0xFF, 0x01};
constexpr uint8_t kKeyChoice[4] = {0x00, 0x01, 0xFE, 0xFF};
constexpr uint32_t kStepTable = 0xA4BE66;
constexpr uint16_t kSteps[13] = {0xBE82, 0xBF08, 0xBF3F, 0xBF40, 0xBE80, 0xBE80, 0xBF41,
                                 0xBF57, 0xBF6E, 0xBF6F, 0xBE81, 0xBE81, 0xBE81};
// The key sound's interpreted rest: X := the byte $1FF0 (the step index
// the case chooses), RTL.
constexpr uint16_t kKeyRestX = 0x1FF0;

// The two colour pointer tables and their records (other programs whose
// routines reach the colour blocks carry these too).
inline void put_colours(const Put &put) {
  for (int k = 0; k < kPointerEntries; k++) {
    for (int s = 0; s < 2; s++) {
      const uint16_t r = record(s == 1, k);
      put((s ? kSecondPointers : kFirstPointers) + 2 * k, {(uint8_t)r, (uint8_t)(r >> 8)});
      std::vector<uint8_t> b;
      for (int n = 0; n < 0x40; n++) b.push_back(colour(s == 1, k, n));
      put(0x890000u | r, b);
    }
  }
}

inline void put(const Put &put) {
  put_colours(put);
  for (int r = 0; r < 4; r++) {
    put(kRowSources + 2 * r, {(uint8_t)kRowFrom[r], (uint8_t)(kRowFrom[r] >> 8)});
    put(kRowDestinations + 2 * r, {(uint8_t)kRowTo[r], (uint8_t)(kRowTo[r] >> 8)});
    put(kCopyPages + r, {kCopyPage[r]});
    put(kCopyDestinations + r, {kCopyTo[r]});
    put(kCopyWords + r, {kCopyWord[r]});
    put(kKeyChoices + r, {kKeyChoice[r]});
  }
  for (int i = 0; i < 13; i++) {
    put(kKeySounds + 2 * i, {(uint8_t)(0x20 + i)});
    put(kIndexMasks + 2 * i, {kMask[i]});
    put(kStepTable + 2 * i, {(uint8_t)kSteps[i], (uint8_t)(kSteps[i] >> 8)});
  }
  for (int s = 0; s < 9; s++) put(kRequired + s, {kRequiredMask[s]});
  put(0x858158, {0xAE, (uint8_t)kKeyRestX, (uint8_t)(kKeyRestX >> 8), 0x6B});  // LDX $1FF0; RTL
  put(0xA4BF8A, {0x60});                                                  // RTS
  put(0xA4BF8F, {0x60});                                                  // RTS
  put(0xA4BF1A, {0xE6, 0x46, 0x6B});                                      // INC $46; RTL
  // The 32-byte copy's tail after LDA #$001F: MVN $7E,$89; PLB; RTS.
  put(0xA4BCF5, {0x54, 0x7E, 0x89, 0xAB, 0x60});
  // The team colour word $8B:D151 (native, from the team colours' tests):
  // its colour bytes for the first 256 team-number offsets and the colour
  // words they pick.
  for (int i = 0; i < 0x100; i++) put(0x828459 + i, {(uint8_t)(i & 0x3E)});
  for (int b = 0; b < 0x40; b += 2) put(0x89832A + b, {(uint8_t)(0x10 + b), (uint8_t)(0x40 + b)});
}

}  // namespace rows_cart
