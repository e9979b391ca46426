// The cartridge data of the score panel sequence's tests: the state table
// behind the per-frame dispatcher, the fade-out mode's submode table and
// the per-kind start delays of bank $81.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace panel_cart {

using Put = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;

constexpr uint32_t kStateTable = 0x8BB10B;
constexpr uint32_t kSubmodeTable = 0x8BB042;
constexpr uint32_t kDelays = 0x81ACBF;
constexpr uint32_t kResourceList = 0x82A033;
// The handlers of states 0-8, as the cartridge lists them.
constexpr uint16_t kStates[9] = {0xB14C, 0xB11D, 0xB126, 0xB14D, 0xB1AF, 0xB22E, 0xB257, 0xB344, 0xB41A};
constexpr uint16_t kSubmodes[2] = {0xB046, 0xB054};

// The delays as the cartridge holds them: one word per even kind.
inline uint16_t delay_entry(int j) { return (uint16_t)(j % 7); }
// The start delay of kind k: the word at $ACBF + k (odd kinds read the
// high byte of one entry and the low byte of the next).
inline uint16_t delay(int k) {
  auto byte = [](int i) { return (uint8_t)(i % 2 ? delay_entry(i / 2) >> 8 : delay_entry(i / 2)); };
  return (uint16_t)(byte(k) | byte(k + 1) << 8);
}

inline void put_words(const Put &put, uint32_t at, const uint16_t *w, int n) {
  std::vector<uint8_t> b;
  for (int i = 0; i < n; i++) b.insert(b.end(), {(uint8_t)w[i], (uint8_t)(w[i] >> 8)});
  put(at, b);
}

// The tables alone, for the cartridges of the sequence's callers.
inline void put_tables(const Put &put) {
  put_words(put, kStateTable, kStates, 9);
  put_words(put, kSubmodeTable, kSubmodes, 2);
  uint16_t d[32];
  for (int j = 0; j < 32; j++) d[j] = delay_entry(j);
  put_words(put, kDelays, d, 32);
  put(kResourceList, {0x80});  // the set-up's resource list: one that loads nothing
}

inline void put(const Put &put) {
  put_tables(put);
  put(0x8BB41A, {0x6B});  // the rest state's return
}

}  // namespace panel_cart
