// The text drawing routines on the canary-WRAM fixture over the emulated
// machine (its multiplier and divider answer the arithmetic calls): the
// tables of bank $87 on the cartridge, the queue pointers, ScreenFlags and
// the BG3SC shadow set, texts in low WRAM (bank $87 reaches it through the
// mirror), and readers for the tilemap buffer and the VRAM transfer queue.
#pragma once
#include <vector>

#include "recomp/text/text.h"
#include "tests/recomp_kernel/kernel_fixture.h"

struct QueueEntry {
  uint8_t vmain, bank;
  uint16_t dma, vram, source, count;
};

class TextTest : public MachineGameTest {
 protected:
  static constexpr uint16_t kQueue = 0x1000;  // first queue entry in bank $7E
  static constexpr uint16_t kData = 0x1400;   // data area of the queue
  static constexpr uint16_t kText = 0x0200;   // texts in low WRAM

  void SetUp() override {
    MachineGameTest::SetUp();
    // GlyphFont: code c -> upper c, lower c + 1 (mod 256); code $A0: ($F8, $10).
    std::vector<uint8_t> font;
    for (int c = 0; c < 0xFE; c++) {
      font.push_back((uint8_t)c);
      font.push_back((uint8_t)(c + 1));
    }
    font[0xA0 * 2] = 0xF8;
    font[0xA0 * 2 + 1] = 0x10;
    rom_put(0x87BE6A, font);
    // CharacterTable: code c -> tile word $0100 + c.
    std::vector<uint8_t> chars;
    for (int c = 0; c < 256; c++) {
      chars.push_back((uint8_t)c);
      chars.push_back(0x01);
    }
    rom_put(0x87C016, chars);
    set16(0x1406, 0);
    set16(0x1EB0, 0x0053);
    set16(0x0048, kQueue);
    set16(0x004A, kData);
    snapshot();
  }

  void text(const std::vector<uint8_t> &codes, uint16_t at = kText) {
    for (size_t i = 0; i < codes.size(); i++) set8(at + (uint32_t)i, codes[i]);
  }
  // The entry of bank $7F at `offset`.
  uint16_t buf(uint16_t offset) const { return w16(0x10000u + offset); }
  QueueEntry queued(int n) const {
    const uint32_t e = kQueue + 10u * (uint32_t)n;
    return {w8(e), w8(e + 1), w16(e + 2), w16(e + 4), w16(e + 6), w16(e + 8)};
  }
  int entries() const { return (w16(0x0048) - kQueue) / 10; }
  // A long call from bank $85's callers with 16-bit registers.
  void draw(RecompFn fn, uint16_t a, uint16_t x, uint16_t y, int m = 0, int xf = 0) {
    native(m, xf);
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
    ASSERT_EQ(call_long(fn), 0u);
  }
};
