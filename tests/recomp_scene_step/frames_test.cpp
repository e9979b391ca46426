// The per-frame scene step end to end: a synthetic cartridge loads layout 3
// ($0B:8000) and places the camera at its start point ($0B:8C90) from its
// reset code; its vertical-blank routine sends the VRAM transfer queue
// ($80:8D5E) and runs a match step that moves the follow target down and
// to the right and calls the per-frame scene step $0B:8051, so the camera
// follows diagonally and rows and columns come due on both axes. The frames
// run through the frame bridge with the package native and again all
// interpreted; work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 16;
constexpr int kLayout = 3;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE STEP FRAMES");
  frame_compare::put_readings(cart);
  scene_cart::put(cart, frame_compare::covered);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({
                                0xA9, 0x00, 0x32, 0x8D, 0x48, 0x00,  // LDA #$3200; STA $0048: the queue
                                0xA9, 0x00, 0x36, 0x8D, 0x4A, 0x00,  // LDA #$3600; STA $004A: its data
                                0xA9, 0x03, 0x00, 0x8D, 0x86, 0x00,  // LDA #3; STA $0086: layout 3 (kLayout)
                                0x22, 0x00, 0x80, 0x8B,              // JSL $8B:8000: the scene's layout
                                0x22, 0x90, 0x8C, 0x8B,              // JSL $8B:8C90: the start point
                                0xA9, 0x01, 0x00, 0x8D, 0xF0, 0x00,  // LDA #1; STA $00F0: the running sums on
                                0xA9, 0x04, 0x00,                    // LDA #4: the reference steps
                                0x8F, 0xAE, 0xFF, 0x7F,              // STA $7F:FFAE
                                0x8F, 0xB2, 0xFF, 0x7F,              // STA $7F:FFB2
                                0xA9, 0x00, 0x00,                    // LDA #0
                                0x8F, 0xDA, 0xFF, 0x7F,              // STA $7F:FFDA: the limiter mode
                                0x8D, 0xC0, 0x00,                    // STA $00C0
                                0xAF, 0x98, 0xFF, 0x7F, 0x18,        // LDA $7F:FF98; CLC
                                0x69, 0x80, 0x00, 0x8D, 0x40, 0x1F,  // ADC #$80; STA $1F40: the target x
                                0xAF, 0x9A, 0xFF, 0x7F, 0x18,        // LDA $7F:FF9A; CLC
                                0x69, 0x80, 0x00, 0x8D, 0x42, 0x1F,  // ADC #$80; STA $1F42: the target y
                            }));
  skeleton::put_frame_vblank(cart,
                             {
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the match step
                             },
                             0x20);
  cart.put(0x80F100, {
                         0xAD, 0x40, 0x1F, 0x18, 0x69, 0x06, 0x00, 0x8D, 0x40, 0x1F,  // target x += 6
                         0xAD, 0x42, 0x1F, 0x18, 0x69, 0x05, 0x00, 0x8D, 0x42, 0x1F,  // target y += 5
                         0x22, 0x51, 0x80, 0x8B,                                      // JSL $8B:8051
                         0x6B,                                                        // RTL
                     });
  return cart.build();
}

// The scene's metatile sets and world maps in bank $7F, for the streamer.
void scenery(uint8_t *wram) {
  for (uint32_t at = 0x18000; at < 0x1F000; at++) wram[at] = (uint8_t)(at * 7 + (at >> 8));
}

TEST(SceneStepFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scenery;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  // The package ran natively: the step and its dispatcher once a frame, the
  // loader entry, the start point and the positioning once.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8051}), kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B80CF}), kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8000, 0x0B8C90, 0x0B8BA0, 0x0B8868}), 4);
  EXPECT_TRUE(i.sites.empty());
  // A row below and a column right came due (the dispatcher's blocks that
  // call them ran).
  EXPECT_GT(frame_compare::count_sites(n.sites, {0x0B8112}), 0);
  EXPECT_GT(frame_compare::count_sites(n.sites, {0x0B8152}), 0);
  // The camera followed on both axes, and the running sums hold the
  // negated moves.
  const auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  const uint16_t x0 = scene_cart::start_x(kLayout), y0 = scene_cart::start_y(kLayout);
  EXPECT_GT(w16(0x1FF98), x0);
  EXPECT_GT(w16(0x1FF9A), y0);
  EXPECT_EQ((uint16_t)(w16(0x1C96) + w16(0x1FF98)), x0);
  EXPECT_EQ((uint16_t)(w16(0x1C9A) + w16(0x1FF9A)), y0);
  EXPECT_EQ(w16(0x13C0), w16(0x1FF98));
  EXPECT_EQ(w16(0x13D0), w16(0x1FF9A));
  frame_compare::expect_same(n, i);
}

}  // namespace
