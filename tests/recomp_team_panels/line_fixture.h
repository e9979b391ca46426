// The canary-WRAM fixture of the team-panel line and name-row tests: the
// tall font of bank $87 in the cartridge, a squad-block name at the panel
// state, the VRAM transfer queue at its start, and readers of the queued
// entries.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_panels/team_panels.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/support/game_fixture.h"

namespace line_test {

constexpr uint16_t kQueueStart = 0x3200;
constexpr uint16_t kDataStart = 0x3600;

// One queue entry as the kernel sends it.
struct QueueEntry {
  uint8_t vmain, bank;
  uint16_t control, vram, source, bytes;
};

class LineFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<uint8_t> font;
    for (int c = 0; c < 0x9C; c++) {
      font.push_back(upper(c));
      font.push_back(lower(c));
    }
    rom_put(0x878000, font);
  }
  // The font's tile numbers (code $54 has an upper byte of $FF).
  static uint8_t upper(int code) { return code == 0x54 ? 0xFF : (uint8_t)(code * 3 + 1); }
  static uint8_t lower(int code) { return (uint8_t)(code * 5 + 2); }

  void reset_queue() {
    set16(0x0048, kQueueStart);
    set16(0x004A, kDataStart);
  }
  // A name at roster index x 2 `index` of the block at `base` (D+$16), one
  // byte beyond it, and the panel state pointing at it.
  void put_name(uint16_t base, uint16_t index, const uint8_t (&name)[9], uint16_t side = 0) {
    for (int k = 0; k < 9; k++) set8(base + 4 * index + k, name[k]);
    set16(kPanelIndex, index);
    set16(kPanelDpSquadBase, base);
    set16(kPanelSide, side);
  }
  std::vector<QueueEntry> queue() const {
    std::vector<QueueEntry> v;
    for (uint16_t at = kQueueStart; at < w16(0x0048); at += 10)
      v.push_back({w8(at), w8(at + 1), w16(at + 2), w16(at + 4), w16(at + 6), w16(at + 8)});
    return v;
  }
  std::vector<uint16_t> data(uint16_t source, int words) const {
    std::vector<uint16_t> v;
    for (int k = 0; k < words; k++) v.push_back(w16(source + 2 * k));
    return v;
  }
};

}  // namespace line_test
