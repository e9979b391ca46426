// The scene set-up and a fill end to end: a synthetic cartridge loads the
// scene's graphics, option graphics and tile maps and its colours from its
// reset code and requests the colour upload; its vertical-blank routine
// sends the colours ($80:81B3) and the VRAM transfer queue ($80:8D5E) and
// then runs the both-layer fill chain once per frame until it reports
// completion, and the layer-2 chain after that, logging the row counter
// every frame. A few frames run through the frame bridge with the native
// package and again all interpreted; work RAM, colour memory, VRAM and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
constexpr uint16_t kDone = 0x1F10;     // set once the fill reported completion
constexpr uint16_t kLogAt = 0x1F12;    // offset of the next log word
constexpr uint16_t kLog = 0x1F20;      // the row counter after each frame's chain

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE LOAD FRAMES");
  frame_compare::put_readings(cart);
  scene_load_cart::put([&](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The row streamer of another package: a return while it has no reading
  // here (the scene below keeps the real one inside its map and queue).
  if (!frame_compare::covered(0x8B85E3)) cart.put(0x8B85E3, {0x6B});
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x00, 0x32, 0x8D, 0x48, 0x00,        // LDA #$3200; STA $0048: the queue
                          0xA9, 0x00, 0x36, 0x8D, 0x4A, 0x00,        // LDA #$3600; STA $004A
                          0xA9, 0x00, 0x2C, 0x85, 0x42,              // LDA #$2C00; STA $42: the colours
                          0x9C, 0xA0, 0x11, 0x9C, 0xB0, 0x11,        // STZ $11A0; STZ $11B0: slots free
                          0x9C, 0xC0, 0x11, 0x9C, 0xD0, 0x11,        // STZ $11C0; STZ $11D0
                          0xA9, 0x06, 0x00, 0x8D, 0x86, 0x00,        // LDA #6; STA $0086: base layout 6
                          0xA9, 0x01, 0x00, 0x8D, 0x4C, 0x1E,        // LDA #1; STA $1E4C
                          0xA9, 0x02, 0x00, 0x8D, 0x5C, 0x1E,        // LDA #2; STA $1E5C
                          0xA9, 0x2A, 0x00, 0x8F, 0x96, 0xFF, 0x7F,  // LDA #42; STA $7F:FF96: the counter
                          0xA9, 0x40, 0x01, 0x8F, 0x98, 0xFF, 0x7F,  // LDA #$0140; STA $7F:FF98: scroll x
                          0xA9, 0x90, 0x00, 0x8F, 0x9A, 0xFF, 0x7F,  // LDA #$0090; STA $7F:FF9A: scroll y
                          0xA9, 0x80, 0x00, 0x8F, 0xCC, 0xFF, 0x7F,  // LDA #$0080; STA $7F:FFCC: page-row stride
                          0xA9, 0x40, 0x00, 0x8F, 0xCA, 0xFF, 0x7F,  // LDA #$0040; STA $7F:FFCA
                          0x22, 0xA4, 0x8C, 0x8B,                    // JSL $8B:8CA4: scene graphics
                          0x22, 0xCE, 0x8C, 0x8B,                    // JSL $8B:8CCE: option graphics
                          0x22, 0xDE, 0x8C, 0x8B,                    // JSL $8B:8CDE: tile maps
                          0x22, 0xEC, 0x8C, 0x8B,                    // JSL $8B:8CEC: the scene's colours
                          0x22, 0x10, 0xA3, 0x80,                    // JSL $80:A310: upload them
                      }),
                      0x81, 0x80F000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0x20, 0xB3, 0x81,        // JSR $81B3: colours and sprites
                                 0xC2, 0x30,              // REP #$30
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the fill step
                             },
                             0x20);
  cart.put(0x80F100, {
                         0xAD, 0x10, 0x1F,        // LDA $1F10
                         0xD0, 0x19,              // BNE: the fill is done
                         0x22, 0xCD, 0x8B, 0x8B,  // JSL $8B:8BCD: six rows of both layers
                         0x90, 0x03,              // BCC: rows remain
                         0xEE, 0x10, 0x1F,        // INC $1F10
                         0xAF, 0x96, 0xFF, 0x7F,  // LDA $7F:FF96: log the counter
                         0xAE, 0x12, 0x1F,        // LDX $1F12
                         0x9D, 0x20, 0x1F,        // STA $1F20,X
                         0xE8, 0xE8,              // INX; INX
                         0x8E, 0x12, 0x1F,        // STX $1F12
                         0x6B,                    // RTL
                         0x22, 0x0D, 0x8C, 0x8B,  // JSL $8B:8C0D: layer 2 once more
                         0x80, 0xEA,              // BRA: log the counter
                     });
  return cart.build();
}

TEST(SceneLoadFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The native package ran: the set-up routines once, the chains and steps
  // every frame.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8CA4}), 1);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8CEC}), 1);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8BCD}), 7);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8C0D}), kFrames - 7);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8C2D}), 42);
  EXPECT_TRUE(i.sites.empty());
  // The fill completed on its seventh call; the counter stays at 1.
  const uint16_t want[kFrames] = {36, 30, 24, 18, 12, 6, 1, 1, 1, 1};
  for (int f = 0; f < kFrames; f++) EXPECT_EQ(get16(n.wram, kLog + 2 * f), want[f]) << f;
  EXPECT_EQ(get16(n.wram, kLogAt), 2 * kFrames);
  EXPECT_EQ(n.wram[kDone], 1);
  // Layout 6 with options 1 and 2: its night block is the last one copied
  // to entry 4, and colour memory holds the base block from colour 0 on.
  EXPECT_EQ(get16(n.wram, scene_load_cart::dest(4)), (uint16_t)(0x31 | (0x31 + 7) << 8));
  EXPECT_EQ(n.cgram[0], (uint16_t)(0x01 | (0x01 + 7) << 8));
  frame_compare::expect_same(n, i);
}

}  // namespace
