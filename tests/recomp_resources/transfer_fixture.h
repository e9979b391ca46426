// The canary-WRAM fixture for the chunk consumers of the resource loader:
// a consumer's direct page at D = $0100 (load context 0) with its ring at
// $7E:2800 filled with a pattern, and helpers for the cells they share.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "recomp/resources/transfer.h"
#include "recomp/resources/transfer_wram.h"
#include "tests/support/game_fixture.h"

// The cartridge's table of the payload transfer's four handlers at
// $80:B7E1 (immediate, immediate interleaved, queued, queued interleaved),
// as $80:B7B7 jumps through it.
inline constexpr uint32_t kPayloadHandlerTable = 0x80B7E1;
inline const std::vector<uint8_t> kPayloadHandlers = {0xE9, 0xB7, 0xF7, 0xB7, 0x02, 0xB8, 0x10, 0xB8};

class TransferFixture : public GameFixture {
 protected:
  static constexpr uint16_t kD = 0x0100;
  static constexpr uint16_t kRing = 0x2800;

  void SetUp() override {
    GameFixture::SetUp();
    rom_put(kPayloadHandlerTable, kPayloadHandlers);
    cpu->d = kD;
    dp16(kChunkDpRing, kRing);
    for (int i = 0; i < kRingSize; i++) set8(kRing + i, ring_byte(i));
    snapshot();
  }

  static uint8_t ring_byte(int i) { return (uint8_t)(i * 7 + 3); }

  // Cells of the consumer's direct page.
  void dp8(uint8_t cell, uint8_t v) { set8(kD + cell, v); }
  void dp16(uint8_t cell, uint16_t v) { set16(kD + cell, v); }
  uint8_t rd8(uint8_t cell) const { return w8(kD + cell); }
  uint16_t rd16(uint8_t cell) const { return w16(kD + cell); }

  // The chunk [start, start + length) of the ring, the write position after it.
  void chunk(uint16_t start, uint16_t length, uint16_t write) {
    dp16(kChunkDpStart, start);
    dp16(kChunkDpLength, length);
    dp16(kChunkDpWrite, write);
  }

  // The direct-page cells as WRAM ranges (for expect_changes_within).
  static WramRange cells(uint8_t first, uint8_t last) { return {(uint32_t)kD + first, (uint32_t)kD + last}; }
};
