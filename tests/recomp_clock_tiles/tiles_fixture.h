// The canary-WRAM fixture of this folder's tests: the cartridge data of
// tiles_cart.h on the fixture's ROM, and the VRAM transfer queue set up
// and read back (entries from $7E:2000 with their VMAIN and source bank,
// data words from $7E:2400).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/recomp_clock_tiles/tiles_cart.h"
#include "tests/support/game_fixture.h"

namespace queue_entries {

constexpr uint16_t kEntries = 0x2000;
constexpr uint16_t kData = 0x2400;

struct Entry {
  uint8_t vmain, bank;
  uint16_t vram, source, bytes;
  std::vector<uint16_t> words;  // the words sent, for a source in bank $7E
};

inline void reset(GameFixture &f) {
  f.set16(0x0048, kEntries);
  f.set16(0x004A, kData);
}

inline std::vector<Entry> read(const GameFixture &f) {
  std::vector<Entry> out;
  for (uint16_t e = kEntries; e < f.w16(0x0048) && out.size() < 64; e = (uint16_t)(e + 10)) {
    Entry n{f.w8(e), f.w8(e + 1u), f.w16(e + 4u), f.w16(e + 6u), f.w16(e + 8u), {}};
    if (n.bank == 0x7E)
      for (uint16_t k = 0; k < n.bytes && k < 0x40; k = (uint16_t)(k + 2)) n.words.push_back(f.w16(n.source + k));
    out.push_back(n);
  }
  return out;
}

}  // namespace queue_entries

class TilesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    tiles_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                    [](uint32_t) { return false; });
    queue_entries::reset(*this);
  }
};
