// The builder end to end: a synthetic cartridge whose vertical-blank
// routine sends the OAM image to VRAM by DMA, steps the frame counter and
// calls $80:957B, run for several frames through the frame bridge once with
// the package native and once all interpreted: the same WRAM, VRAM and
// register writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("SPRITE FRAMES");
  // This program's readings only.
  frame_compare::put_readings(cart, [](const ReadingChunk &, bool own) { return own; });
  skeleton::put_reset(cart, {});
  skeleton::put_vblank(cart, {
                                 0x9C, 0x16, 0x21,                    // STZ $2116: VRAM word 0
                                 0xA9, 0x01, 0x18, 0x8D, 0x00, 0x43,  // LDA #$1801; STA $4300
                                 0xA9, 0xE0, 0x01, 0x8D, 0x02, 0x43,  // LDA #$01E0; STA $4302
                                 0xA9, 0x20, 0x02, 0x8D, 0x05, 0x43,  // LDA #$0220; STA $4305
                                 0xE2, 0x20,                          // SEP #$20
                                 0x9C, 0x04, 0x43,                    // STZ $4304
                                 0xA9, 0x80, 0x8D, 0x15, 0x21,        // LDA #$80; STA $2115
                                 0xA9, 0x01, 0x8D, 0x0B, 0x42,        // LDA #1; STA $420B: the image to VRAM
                                 0xC2, 0x20,                          // REP #$20
                                 0xE6, 0x76,                          // INC $76
                                 0x22, 0x7B, 0x95, 0x80,              // JSL $80:957B
                             });
  // Metasprites of bank $88: three pieces of both sizes, and one of 40.
  cart.put(0x888000, {3, 0xF8, 0x04, 0x10, 0x21, 0x02, 0xFA, 0x11, 0x50, 0x10, 0x00, 0x12, 0x81});
  std::vector<uint8_t> many = {40};
  for (int i = 0; i < 40; i++)
    many.insert(many.end(), {(uint8_t)(i * 3), (uint8_t)(i * 5), (uint8_t)i, (uint8_t)(i & 0xF1)});
  cart.put(0x888100, many.data(), many.size());
  return cart.build();
}

// A match scene: pages shown with both kinds of metasprite, a sub-object,
// slots, the marker words, reserved entries.
void scene(uint8_t *w) {
  memset(w + 0x0400, 0, 0x1D40 - 0x0400);
  for (uint16_t p = 0x0400; p <= 0x1A00; p += 0x100) {
    put16(w, p + 0x1E, 1);
    put16(w, p + 0xBE, 1);
    put16(w, p + 0xEE, 1);
    put16(w, p + 0x5C, (uint16_t)(p ^ 0x3A5C));
    put16(w, p + 0x5E, (uint16_t)(p >> 4 | 0x4000));
  }
  for (int n = 0; n < 9; n++) {
    uint16_t p = (uint16_t)(0x0400 + 0x200 * n);
    put16(w, p + 0x1E, 0);
    put16(w, p, n % 3 == 2 ? 0x3000 : n == 4 ? 0x8100 : 0x8000);
    put16(w, p + 2, (uint16_t)(0x0400 | n << 9 | n));
    w[p + 4] = (uint8_t)(n & 1 ? 0x40 : 0x90);
    w[p + 5] = (uint8_t)(n & 2 ? 0xA0 : 0x00);
    put16(w, p + 8, (uint16_t)(30 * n - 20));
    put16(w, p + 0xC, (uint16_t)(25 * n));
    put16(w, p + 0x12, (uint16_t)(n * 77 & 0xFF));
  }
  put16(w, 0x09A0, 0x8000);
  put16(w, 0x09BE, 0);
  put16(w, 0x09A8, 0x0070);
  put16(w, 0x09AC, 0x0030);
  put16(w, 0x1AA0, 0x3000);
  put16(w, 0x1AA8, 0x00F8);
  put16(w, 0x1AAC, 0x0040);
  put16(w, 0x1B30, 0x8000);
  w[0x1B34] = 0x40;
  put16(w, 0x1B38, 0x0008);
  put16(w, 0x1B3C, 0x00D8);
  w[0x3000] = 3;
  const uint16_t dx[3] = {0x0000, 0xFFF0, 0x0008}, dy[3] = {0xFFF8, 0x0000, 0x0010};
  for (int i = 0; i < 3; i++) {
    w[0x3001 + 2 * i] = (uint8_t)(i == 1 ? 0x80 : 0);
    put16(w, 0x5000 + 2 * i, dx[i]);
    put16(w, 0x7000 + 2 * i, dy[i]);
    w[0x9000 + 2 * i] = (uint8_t)(0x30 + i);
    w[0x9001 + 2 * i] = (uint8_t)(i == 2 ? 0x20 : 0x41);
  }
  put16(w, 0x50, 1);
  put16(w, 0x54, 0);
  put16(w, 0x76, 0);
  w[0x7C] = 0x20;
  put16(w, 0xE4, 1);
  put16(w, 0xC0, 3);
  put16(w, 0x1D40, 0);
}

frame_compare::Run frames(const std::vector<uint8_t> &rom, bool native, int n) {
  frame_compare::Options opt;
  opt.after_reset = [] { scene(g_cpu.wram); };
  opt.record_sites = true;
  return frame_compare::run(rom, native, n, opt);
}

TEST(SpriteFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frames(rom, true, 6);
  const frame_compare::Run i = frames(rom, false, 6);
  frame_compare::expect_healthy(n, 6);
  frame_compare::expect_healthy(i, 6);
  // Native blocks at $80:957B.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00957B}), 6);
  EXPECT_EQ(frame_compare::count_sites(i.sites, {0x00957B}), 0);
  frame_compare::expect_same(n, i);
  // The builder drew: entries of the walks below the 32 reserved ones.
  EXPECT_NE(n.wram[0x035F], 0xF0);
  EXPECT_NE(n.vram[0x10], 0);
}

}  // namespace
