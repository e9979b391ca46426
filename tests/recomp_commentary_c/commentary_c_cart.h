// The cartridge of the commentary queue, the director and the event pass:
// the voice-line records of bank $81, the event pass's step table at
// $86:D260, and stand-ins for the routines of other packages they reach
// while no reading of this program holds them (guarded, so real readings
// replace them): the injury-time check $86:D7AB, the end-of-match cues
// $86:D5A8, the result words $86:D5D4 and the stadium cue $86:DC46, plus
// those of the goal path's cartridge.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_commentary_b/commentary_b_cart.h"
#include "tests/recomp_commentary_d/commentary_d_cart.h"
#include "tests/support/bytes.h"

namespace commentary_c_cart {

using Covered = std::function<bool(uint32_t)>;

constexpr uint32_t kRecords = 0x8192A2;
constexpr int kRecordCount = 0x100;  // offsets up to $2FF

// Record n (event word 3n): voice-line field n + 1 with bits 10-15 set in
// every other record (the director keeps bits 0-9), none for every eighth
// record, and a wait of n AND 3 frames.
inline uint16_t record_word(int n) {
  if (n % 8 == 0) return (uint16_t)((n & 1) ? 0x0400 : 0xFC00);
  return (uint16_t)((n + 1) | ((n & 1) ? 0xA800 : 0));
}
inline uint16_t record_line(int n) { return (uint16_t)(record_word(n) & 0x03FF); }
inline uint8_t record_wait(int n) { return (uint8_t)(n & 3); }

// The step table as the game orders it: states 0-11, then a thirteenth
// word naming no step ($86:FF40, a stand-in that counts $1FF2 and returns).
constexpr uint32_t kStepTable = 0x86D260;
constexpr uint16_t kSteps[13] = {0xD27A, 0xD283, 0xD28F, 0xD30C, 0xD29C, 0xD2A9, 0xD2BF,
                                 0xD2D2, 0xD2DF, 0xD2E6, 0xD2E8, 0xD2B8, 0xFF40};
constexpr uint32_t kOtherStep = 0x86FF40;

inline void put(const Put &put, const Covered &covered) {
  std::vector<uint8_t> rec;
  for (int n = 0; n < kRecordCount; n++) {
    const uint16_t w = record_word(n);
    rec.push_back((uint8_t)w);
    rec.push_back((uint8_t)(w >> 8));
    rec.push_back(record_wait(n));
  }
  put(kRecords, rec);
  std::vector<uint8_t> table;
  for (uint16_t s : kSteps) {
    table.push_back((uint8_t)s);
    table.push_back((uint8_t)(s >> 8));
  }
  put(kStepTable, table);
  put(kOtherStep, {0xEE, 0xF2, 0x1F, 0x6B});  // INC $1FF2; RTL
  auto guarded = [&](uint32_t at, const std::vector<uint8_t> &b) {
    if (!covered(at)) put(at, b);
  };
  guarded(0x86D7AB, {0xEE, 0xF4, 0x1F, 0x60});  // INC $1FF4; RTS
  // With the requests' readings: the camera windows the injury-time
  // line reads (and its request table).
  if (covered(0x86D7AB)) commentary_d_cart::put_tables(put);
  guarded(0x86D5A8, {0x60});
  guarded(0x86D5D4, {0x6B});
  guarded(0x86DC46, {0x6B});
  commentary_b_cart::put_stand_ins(put, covered);
}

}  // namespace commentary_c_cart
