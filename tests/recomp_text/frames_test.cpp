// The drawing entries end to end: a synthetic cartridge whose vertical-
// blank routine draws glyph text, strings, a tile string, the digits of the
// frame counter and an element frame each frame, then sends the BG3 work
// copy to VRAM by DMA; run for several frames through the frame bridge once
// with the game code native and once all interpreted: the same WRAM, VRAM
// and register writes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("TEXT FRAMES");
  // This program's readings; of the neighbours only the queue and
  // arithmetic services ($80:8AD8-$80:8E6F) the drawing routines call.
  frame_compare::put_readings(
      cart, [](const ReadingChunk &k, bool own) { return own || (k.at >= 0x808AD8 && k.at < 0x808E70); });
  skeleton::put_reset(cart, {});
  std::vector<uint8_t> vblank = {
      0xA9, 0x00, 0x10, 0x85, 0x48,                          // LDA #$1000; STA $48: the queue afresh
      0xA9, 0x00, 0x14, 0x85, 0x4A,                          // LDA #$1400; STA $4A
      0xE6, 0x76,                                            // INC $76
      0xA9, 0x06, 0x02, 0xA2, 0x40, 0x00, 0xA0, 0x00, 0x90,  // 2 lines of 6 at $0040
      0x22, 0x3A, 0x8B, 0x85,                                // JSL $85:8B3A
      0xA9, 0x05, 0x03, 0xA2, 0x80, 0x01, 0xA0, 0x40, 0x90,  // 3 lines of 5 at $0180
      0x22, 0xA4, 0x8D, 0x85,                                // JSL $85:8DA4
      0xA9, 0x04, 0x02, 0xA2, 0x42, 0x18, 0xA0, 0x80, 0x90,  // 2 lines of 4 at VRAM $1842
      0x22, 0x74, 0x8F, 0x85,                                // JSL $85:8F74
      0xA5, 0x76, 0x22, 0x85, 0x88, 0x85,                    // LDA $76; JSL $85:8885
      0x8D, 0x02, 0x03,                                      // STA $0302
      0xA5, 0x76, 0x49, 0xFF, 0xFF, 0x1A,                    // LDA $76; EOR #$FFFF; INC A (N set)
      0x22, 0x85, 0x88, 0x85,                                // JSL $85:8885: negated first
      0x8D, 0x04, 0x03,                                      // STA $0304
      0xA5, 0x76, 0x29, 0x03, 0x00, 0x1A,                    // LDA $76; AND #3; INC A
      0x22, 0xD5, 0x91, 0x85,                                // JSL $85:91D5
      0xC2, 0x30,                                            // REP #$30
  };
  append(vblank, skeleton::vram_dma(0x5000, 0x7FE000, 0x0800));  // the work copy to VRAM
  skeleton::put_vblank(cart, vblank);
  // GlyphFont, CharacterTable, ElementTable and the texts of bank $87.
  std::vector<uint8_t> font;
  for (int c = 0; c < 0xFE; c++) font.insert(font.end(), {(uint8_t)(c * 3), (uint8_t)(c * 3 + 1)});
  cart.put(0x87BE6A, font.data(), font.size());
  std::vector<uint8_t> chars;
  for (int c = 0; c < 256; c++) chars.insert(chars.end(), {(uint8_t)c, (uint8_t)(c & 3)});
  cart.put(0x87C016, chars.data(), chars.size());
  cart.put(0x87AC84, {0x00, 0xE0, 0x02, 0x00, 0x42, 0xE0, 0x05, 0x03, 0x10, 0xE1, 0x01, 0x40, 0x86, 0xE2, 0x08, 0x02});
  cart.put(0x879000, {0x41, 0x42, 0xFB, 0x01, 0x5E, 0xFD, 0x24, 0xFE, 0x01, 0x43, 0x00, 0xA0, 0xFF, 0x00, 0x44});
  cart.put(0x879040, {0x41, 0xFD, 0x28, 0x42, 0xFC, 0x43, 0xFB, 0x02, 0x44, 0x45, 0xFE, 0x46, 0xFF});
  cart.put(0x879080, {0x10, 0x11, 0xFD, 0x0C, 0x12, 0xFC, 0x13, 0xFB, 0x01, 0x14, 0x15});
  return cart.build();
}

frame_compare::Run frames(const std::vector<uint8_t> &rom, bool native, int n) {
  frame_compare::Options opt;
  opt.after_reset = [] {
    put16(g_cpu.wram, 0x1406, 0);       // ScreenFlags: uploads on
    put16(g_cpu.wram, 0x1EB0, 0x0053);  // BG3 tilemap at VRAM $5000
    put16(g_cpu.wram, 0x0000, 1);
    put16(g_cpu.wram, 0x0076, 9990);  // the counter runs past 9999
    put16(g_cpu.wram, 0x0304, 0);
  };
  opt.record_sites = true;
  return frame_compare::run(rom, native, n, opt);
}

// Native entry blocks of the five entries the frame calls.
int native_entries(const frame_compare::Run &r) {
  return frame_compare::count_sites(r.sites, {0x058B3A, 0x058DA4, 0x058F74, 0x058885, 0x0591D5});
}

TEST(TextFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frames(rom, true, 12);
  const frame_compare::Run i = frames(rom, false, 12);
  frame_compare::expect_healthy(n, 12);
  frame_compare::expect_healthy(i, 12);
  EXPECT_EQ(native_entries(n), 6 * 12);  // five entries, the digits twice
  EXPECT_EQ(native_entries(i), 0);
  frame_compare::expect_same(n, i);
  // The frames drew: the glyph text's first entry in VRAM, the clamped digits.
  EXPECT_NE(n.vram[0x5040], 0);
  EXPECT_EQ(get16(n.wram, 0x0302), 0x9999);
  EXPECT_EQ(get16(n.wram, 0x0304), 0x9999);
}

}  // namespace
