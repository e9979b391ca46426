// The scene objects and the walker over frames: a synthetic cartridge's
// reset fills the animated records ($83:BD37) and shows a few object pages;
// each frame's vertical blank sends the last frame's VRAM queue, counts the
// frame counter up and runs the frame logic, which advances the scroll
// position by 2 and, through a trampoline in bank $83, walks the records
// ($83:BD6A), switches $08D0 off once it is above the top ($83:BCBE), moves
// every shown object up ($83:BCD1), requests the rows ($83:BF1D), runs the
// one-shot steps and, from frame 20 on, sets the choice screen up
// ($83:BC0D) and queues the sound and fade ($83:B84D). A few frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_objects/scene_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 40;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE FRAMES");
  frame_compare::put_readings(cart);
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  scene_cart::put(put, [](uint32_t at) { return frame_compare::covered(at); });
  // Trampolines in bank $83: the set-up, and the frame's steps.
  cart.put(0x83FE00, {0x20, 0x37, 0xBD, 0x6B});  // JSR $BD37; RTL
  const std::vector<uint8_t> steps = {
      0x20, 0x6A, 0xBD,        // JSR $BD6A: the walk
      0x20, 0xBE, 0xBC,        // JSR $BCBE: $08D0 off above the top
      0xAF, 0x9A, 0xFF, 0x7F,  // LDA $7F:FF9A
      0x18, 0x69, 0x02, 0x00,  // CLC; ADC #2
      0x8F, 0x9A, 0xFF, 0x7F,  // STA $7F:FF9A
      0xA9, 0x02, 0x00,        // LDA #2
      0x20, 0xD1, 0xBC,        // JSR $BCD1: every shown object up
      0x20, 0x1D, 0xBF,        // JSR $BF1D: the row request
      0x20, 0xB6, 0xB8,        // JSR $B8B6
      0x20, 0x77, 0xB9,        // JSR $B977
      0x20, 0xCD, 0xB9,        // JSR $B9CD
      0x20, 0x96, 0xB9,        // JSR $B996
      0xAD, 0x00, 0x1F,        // LDA $1F00: the frame
      0xC9, 0x14, 0x00,        // CMP #20
      0x90, 0x07,              // BCC: not yet
      0x20, 0x0D, 0xBC,        // JSR $BC0D: the choice screen
      0x22, 0x4D, 0xB8, 0x83,  // JSL $83:B84D: sound and fade
      0x6B,                    // RTL
  };
  cart.put(0x83FE10, steps.data(), steps.size());
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A: its data area
      0xA9, 0x04, 0x00, 0x85, 0x70,  // LDA #4; STA $70: the game mode
  };
  append_jsl(setup, 0x83FE00);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,  // INC $1F00: the frame
      0xAD, 0x00, 0x1F,  // LDA $1F00
      0x29, 0x03, 0x00,  // AND #3: the task slots are free on frames 4n
      0x8D, 0x70, 0x1E,  // STA $1E70: the layout script's slot
      0x8D, 0x90, 0x1E,  // STA $1E90: the colour task's slot
  };
  append_jsl(step, 0x83FE10);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

void scene() {
  uint8_t *w = g_cpu.wram;
  for (int p = 0; p < 22; p += 3) {
    put16(w, 0x0500 + 0x100 * p, (uint16_t)(0x0100 + p));
    put16(w, 0x050C + 0x100 * p, (uint16_t)(0x0030 + p));
  }
  put16(w, 0x08D0, 0x2468);
  put16(w, 0x08DC, 0x0030);
  put16(w, 0x10000 + 0xFF9A, 0x0100);
  put16(w, 0x0DA4, 0x0002);
  put16(w, 0x0EA4, 0x0002);
  put16(w, 0x1E5C, 2);
  put16(w, 0x1E4C, 1);
  put16(w, 0x0CA0, 0x1111);
  put16(w, 0x0CAC, 0x0040);
  for (int i = 0; i < 0x200; i++) w[0x2E00 + i] = (uint8_t)(i * 5 + 9);
  put16(w, 0x0042, 0x2C00);
}

TEST(SceneFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = scene;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x03BD37), 1);
  EXPECT_EQ(at(0x03BD6A), kFrames);
  EXPECT_EQ(at(0x03BCD1), kFrames);
  EXPECT_GT(at(0x03BDC0), 0);  // fixed-rate frames shown
  EXPECT_GT(at(0x03BE07), 0);  // timed frames shown
  EXPECT_EQ(at(0x03BC0D), kFrames - 19);
  // The callees of other packages run native: the layout's graphics once,
  // the layout's script offered until a slot took it, the highlight bars
  // with every choice screen.
  EXPECT_EQ(at(0x03B99E), 1);
  EXPECT_GT(at(0x03B9E7), 0);
  EXPECT_EQ(at(0x03C142), kFrames - 19);
  EXPECT_EQ(get16(n.wram, 0x19D4), 1);
  // $08D0 rose 2 lines a frame from y $30 and was switched off below -16.
  EXPECT_EQ(get16(n.wram, 0x08D0), 0);
  EXPECT_EQ(get16(n.wram, 0x19DE), 1);
  EXPECT_EQ(get16(n.wram, 0x19D8), 1);
  EXPECT_EQ(get16(n.wram, 0x19D6), 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
