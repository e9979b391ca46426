// The front-end map routines end to end: a synthetic cartridge carrying the
// package's readings (with the kernel's) boots, starts two value sequences
// (one of them jumps to another list) and turns on the vertical-blank
// interrupt. Each frame its vertical-blank routine sends the VRAM transfer
// queue ($80:8D5E), steps both sequences and, by frame, draws tile-map
// blocks (long, short and column forms), clears a map row, or calls the
// entry stubs with 8-bit registers (their interpreted tails are RTLs here).
// The frames run through the frame bridge with the native package and again
// all interpreted; work RAM, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("FRONT END MAPS");
  frame_compare::put_readings(cart);
  put_value_lists(cart);
  put_map_blocks(cart);
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the queue
                          0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A: its data
                          0xA9, 0x02, 0x00, 0x85, 0x6E,  // LDA #2; STA $6E: the stub's countdown
                          0xA9, 0x80, 0x00, 0x85, 0x50,  // LDA #$80; STA $50
                          0xA9, 0xD1, 0xB0, 0x85, 0x12,  // LDA #$B0D1; STA $12
                          0xA9, 0x81, 0x00, 0x85, 0x14,  // LDA #$0081; STA $14: [$12] = $81:B0D1
                          0xA2, 0x00, 0x04,              // LDX #$0400
                          0xA0, 0xD1, 0xB0,              // LDY #$B0D1
                          0x22, 0x6B, 0x98, 0x8A,        // JSL $8A:986B: two plays
                          0xA2, 0x40, 0x04,              // LDX #$0440
                          0xA0, 0xE6, 0xB0,              // LDY #$B0E6
                          0x22, 0x6B, 0x98, 0x8A,        // JSL $8A:986B: the list with a jump
                      }),
                      0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0x22, 0x5E, 0x8D, 0x80,        // JSL $80:8D5E: last frame's queue to VRAM
                                 0xC2, 0x30,                    // REP #$30
                                 0xA2, 0x00, 0x04,              // LDX #$0400
                                 0x22, 0x16, 0x98, 0x8A,        // JSL $8A:9816: step
                                 0xA2, 0x40, 0x04,              // LDX #$0440
                                 0x22, 0x16, 0x98, 0x8A,        // JSL $8A:9816: step
                                 0xEE, 0x00, 0x03,              // INC $0300: frames
                                 0xAD, 0x00, 0x03,              // LDA $0300
                                 0x29, 0x03, 0x00, 0x0A, 0xAA,  // AND #3; ASL; TAX
                                 0xFC, 0x00, 0xF1,              // JSR ($F100,X): this frame's drawing
                             });
  cart.put(0x80F100, {0x00, 0xF2, 0x20, 0xF2, 0x40, 0xF2, 0x60, 0xF2});
  cart.put(0x80F200, {
                         0xA2, 0x00, 0xC0, 0xA0, 0x10, 0x50,  // the long block at $5010
                         0x22, 0x8F, 0x98, 0x8A, 0x60,        // JSL $8A:988F; RTS
                     });
  cart.put(0x80F220, {
                         0xA2, 0x20, 0xC0, 0xA0, 0x00, 0x40,  // the short block at $4000
                         0x22, 0x8F, 0x98, 0x8A,              // JSL $8A:988F
                         0xA2, 0x40, 0xC0, 0xA0, 0x05, 0x50,  // the column at $5005
                         0x22, 0x8F, 0x98, 0x8A, 0x60,        // JSL $8A:988F; RTS
                     });
  cart.put(0x80F240, {
                         0xA9, 0x01, 0x1F, 0xA0, 0x40, 0x50,  // one row of 31 words at $5040
                         0x22, 0xEE, 0x9A, 0x8A,              // JSL $8A:9AEE
                         0xA2, 0x50, 0xC0, 0xA0, 0x00, 0x41,  // $A2 at $4100
                         0x22, 0x8F, 0x98, 0x8A,              // JSL $8A:988F
                         0xA2, 0x60, 0xC0, 0xA0, 0xFF, 0x57,  // $91 at $57FF
                         0x22, 0x8F, 0x98, 0x8A, 0x60,        // JSL $8A:988F; RTS
                     });
  cart.put(0x80F260, {
                         0xE2, 0x30,              // SEP #$30: the stubs' widths
                         0x22, 0xAB, 0x9D, 0x8A,  // JSL $8A:9DAB
                         0x22, 0x00, 0x98, 0x8A,  // JSL $8A:9800
                         0x22, 0x0B, 0x98, 0x8A,  // JSL $8A:980B
                         0x22, 0xDE, 0x9A, 0x8A,  // JSL $8A:9ADE
                         0x22, 0xC2, 0x9C, 0x8A,  // JSL $8A:9CC2
                         0x22, 0xC4, 0x9C, 0x8A,  // JSL $8A:9CC4
                         0x22, 0x82, 0x80, 0x8A,  // JSL $8A:8082
                         0xC2, 0x30,              // REP #$30
                         0x22, 0x82, 0x80, 0x8A,  // JSL $8A:8082
                         0x60,                    // RTS
                     });
  // What the interpreter runs after the stubs' hand-overs.
  for (uint32_t a : {0x8A9803u, 0x8A980Eu, 0x8A9AE4u}) cart.put(a, {0x2B, 0x6B});  // PLD; RTL
  for (uint32_t a : {0x8A9CC8u, 0x8A9DB7u, 0x8A8084u}) cart.put(a, {0x6B});        // RTL
  return cart.build();
}

TEST(FrontEndMapsFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 12;
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  frame_compare::expect_same(n, i);
  // The story: the blocks reached VRAM from bank $81 and the copies from
  // bank $87; the cleared row is zero in both; the jumping list now plays
  // the target's entry 0 and the stub's countdown ran past its compare.
  EXPECT_EQ(n.vram[0x5010], 0x2000);
  EXPECT_EQ(n.vram[0x5032], 0x2012);
  EXPECT_EQ(n.vram[0x4000], 0x2000);
  EXPECT_EQ(n.vram[0x5005 + 0x20], 0x2010);
  EXPECT_EQ(n.vram[0x57FF], 0x2000);
  EXPECT_EQ(n.vram[0x5040], 0x0000);
  EXPECT_EQ(n.wram[0x1E020] | n.wram[0x1E021] << 8, 0x0400);
  EXPECT_EQ(n.wram[0x1EFFE] | n.wram[0x1EFFF] << 8, 0x0400);
  EXPECT_EQ(n.wram[0x0440] | n.wram[0x0441] << 8, 0x4444);
  EXPECT_EQ(n.wram[0x0440 + 0x18] | n.wram[0x0440 + 0x19] << 8, (uint16_t)(kListOnce + 1));
  EXPECT_EQ(n.wram[0x006E], 0xFF);
}

}  // namespace
