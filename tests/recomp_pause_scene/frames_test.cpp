// The pause menu over frames: a synthetic cartridge's vertical blank sends
// the last frame's VRAM queue and runs a frame step in bank $A4 that does
// what the action word $1F10 asks: open the menu and redraw the teams'
// marks, flip the choice and redraw the marks as the paused-frame step
// does, or close the menu. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/recomp_pause_scene/scene_screen_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr uint16_t kAction = 0x1F10;
// The action of each frame: 1 open, 2 flip the choice, 3 close.
constexpr int kActions[] = {1, 2, 2, 0, 3, 1, 2, 3};
constexpr int kFrames = (int)(sizeof kActions / sizeof kActions[0]);

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PAUSE MENU FRAMES");
  frame_compare::put_readings(cart);
  pause_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({
                                0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
                                0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A: its data area
                                0xA9, 0x00, 0x40, 0x8D, 0xD0, 0x0D,  // LDA #$4000; STA $0DD0: team 1's mark
                                0xA9, 0x00, 0xC0, 0x8D, 0xD0, 0x0E,  // LDA #$C000; STA $0ED0: team 2's mark
                                0xA9, 0x00, 0x80, 0x8D, 0xA4, 0x0E,  // LDA #$8000; STA $0EA4: on the right
                                0x9C, 0xA4, 0x0D, 0x9C, 0xB4, 0x15,  // STZ $0DA4; STZ $15B4
                                0x9C, 0x4C, 0x1E, 0x9C, 0xEE, 0x14,  // STZ $1E4C; STZ $14EE
                                0xA9, 0x21, 0x84, 0x85, 0x56,        // LDA #$8421; STA $56: the HDMA mask
                            }));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0x22, 0x00, 0xF0, 0xA4,  // JSL $A4:F000: the frame step
                                   });
  const std::vector<uint8_t> step = {
      0xAD, 0x10, 0x1F,              // $A4:F000 LDA $1F10
      0xC9, 0x01, 0x00, 0xD0, 0x08,  // CMP #1; BNE $F010
      0x22, 0x96, 0xA6, 0xA4,        // JSL $A4:A696: open
      0x20, 0x66, 0xA7,              // JSR $A766: the teams' marks
      0x6B,                          // RTL
      0xC9, 0x02, 0x00, 0xD0, 0x0E,  // $A4:F010 CMP #2; BNE $F023
      0xAD, 0xEE, 0x14,              // LDA $14EE
      0x49, 0x01, 0x00,              // EOR #1
      0x8D, 0xEE, 0x14,              // STA $14EE
      0x22, 0x0A, 0xA7, 0xA4,        // JSL $A4:A70A: the marks
      0x6B,                          // RTL
      0xC9, 0x03, 0x00, 0xD0, 0x05,  // $A4:F023 CMP #3; BNE $F02D
      0x22, 0x4A, 0xA6, 0xA4,        // JSL $A4:A64A: close
      0x6B,                          // RTL
      0x6B,                          // $A4:F02D RTL
  };
  cart.put(0xA4F000, step.data(), step.size());
  return cart.build();
}

TEST(PauseMenuFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {.before = [](int f) { put16(g_cpu.wram, kAction, (uint16_t)kActions[f]); }};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24A696), 2);
  EXPECT_EQ(at(0x24A69F), 4);  // each open and each close
  EXPECT_EQ(at(0x24A70A), 5);
  EXPECT_EQ(at(0x24A64A), 2);
  EXPECT_EQ(at(0x24A766), 2);
  EXPECT_EQ(at(0x24A785), 16);
  EXPECT_EQ(get16(n.wram, 0x1EB8), 0x0020);
  EXPECT_EQ(get16(n.wram, 0x14EE), 1);
  frame_compare::expect_same(n, i);
}

// The scene screen over frames: the vertical blank sends the last frame's
// VRAM queue and runs the state dispatcher once, as the mode handler does.
// Fourteen frames: the set-up, the scene load, seven fill frames (the fill
// count $2A at six steps a frame), the fade-in on the tenth and the flow
// scripts from the eleventh.
constexpr int kSceneFrames = 14;

std::vector<uint8_t> build_scene_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE SCREEN FRAMES");
  frame_compare::put_readings(cart);
  scene_screen_cart::put(cart, [](uint32_t at) { return frame_compare::covered(at); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({
                                0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
                                0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A: its data area
                                0xA9, 0x11, 0x00, 0x85, 0x70,        // LDA #$11; STA $70: the game mode
                                0x64, 0x72,                          // STZ $72: state 0
                                0xA9, 0x05, 0x00, 0x8D, 0xA2, 0x19,  // LDA #5; STA $19A2: an earlier entry
                                0xA9, 0x06, 0x00, 0x8D, 0x86, 0x00,  // LDA #6; STA $0086: an earlier layout
                            }));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0x22, 0xB5, 0xA8, 0xA4,  // JSL $A4:A8B5: the scene screen
                                   });
  return cart.build();
}

TEST(SceneScreenFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_scene_cart();
  frame_compare::Options opt;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kSceneFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24A8B5), kSceneFrames);
  EXPECT_EQ(at(0x24A8CF), 1);
  EXPECT_EQ(at(0x24A8FC), 1);
  EXPECT_EQ(at(0x24A946), 7);
  EXPECT_EQ(at(0x24A94C), 1);  // the seventh fill frame completes
  EXPECT_EQ(at(0x24A963), 1);
  EXPECT_EQ(at(0x24A974), 1);
  EXPECT_EQ(at(0x24A96F), kSceneFrames - 10);
  EXPECT_EQ(get16(n.wram, 0x0072), 4);
  EXPECT_EQ(get16(n.wram, 0x19A2), 0);
  EXPECT_EQ(get16(n.wram, 0x0086), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
