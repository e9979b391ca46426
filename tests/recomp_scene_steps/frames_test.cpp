// The scene's later steps over frames: a synthetic cartridge's frame logic
// calls the step that the step word $19A0 picks, as the scene's sequencer
// dispatches to it once a frame, and runs the slideshow from page 18, the banner
// set-up, a step of the test that moves both bands to 32 frames before
// their end, the scroll, the banner close, the colour cycle, the finale's
// set-up, wait and animation, and the first closing step, which ends the
// scene once the finale's last palette script has freed slot 0. Each
// vertical blank sends the last frame's VRAM queue and steps the palette
// tasks. The frames run through the frame bridge with the package native
// and again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/recomp_scene_steps/steps_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFramesRun = 200;
constexpr uint16_t kSteps[] = {0xE80E, 0xE817, 0xF800, 0xE882, 0xE951, 0xE96C,
                               0xE996, 0xEA1A, 0xEA23, 0xEAC1};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE STEP FRAMES");
  frame_compare::put_readings(cart);
  cutscene_cart::put_all([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                         [](uint32_t a) { return frame_compare::covered(a); });
  steps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                  [](uint32_t at) { return frame_compare::covered(at); });
  steps_cart::put_palette_ops([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A: its data area
      0x9C, 0xA2, 0x1E,                    // STZ $1EA2: the screen-off call does not wait
      0x9C, 0xA0, 0x19,                    // STZ $19A0: step 0
      0xA9, 0x12, 0x00, 0x8D, 0xA2, 0x19,  // LDA #18; STA $19A2: page 18 on the screen
      0xA9, 0x03, 0x00, 0x8D, 0xA4, 0x19,  // LDA #3; STA $19A4
      0x9C, 0xA6, 0x19,                    // STZ $19A6
      0x9C, 0x36, 0x00,                    // STZ $0036
      0x9C, 0xA0, 0x11, 0x9C, 0xB0, 0x11,  // the palette slots free
      0x9C, 0xC0, 0x11, 0x9C, 0xD0, 0x11,
  };
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0x22, 0xB1, 0xA3, 0x80,  // JSL $80:A3B1: the palette tasks
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000: the scene's frame
                                   });
  // The frame: the step of $19A0 called by JSL (LDA $19A0, then per step
  // CMP #k; BNE; JSL step; RTL), so that its own RTL comes back here.
  std::vector<uint8_t> frame = {0xAD, 0xA0, 0x19};
  for (size_t k = 0; k < sizeof kSteps / sizeof kSteps[0]; k++) {
    const std::vector<uint8_t> pick = {0xC9, (uint8_t)k, 0x00, 0xD0, 0x05, 0x22, (uint8_t)kSteps[k],
                                       (uint8_t)(kSteps[k] >> 8), 0x83, 0x6B};
    frame.insert(frame.end(), pick.begin(), pick.end());
  }
  frame.push_back(0x6B);
  cart.put(0x83F000, frame.data(), frame.size());
  // The test's step: both bands 32 frames before their end, NMI off in its
  // shadow again (the screen-clear sequence turned it on, and the next
  // screen-off call would wait for a vertical blank inside this one);
  // INC $19A0; RTL.
  const std::vector<uint8_t> ahead = {0xA9, 0xC0, 0x03, 0x8D, 0xA8, 0x19, 0xA9, 0x40, 0x00, 0x8D,
                                      0xAA, 0x19, 0x9C, 0xA2, 0x1E, 0xEE, 0xA0, 0x19, 0x6B};
  cart.put(0x83F800, ahead.data(), ahead.size());
  return cart.build();
}

TEST(SceneStepFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFramesRun);
  const frame_compare::Run i = run_frames(rom, false, kFramesRun);
  frame_compare::expect_healthy(n, kFramesRun);
  frame_compare::expect_healthy(i, kFramesRun);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Every step ran natively, the scene ended through the first closing
  // step with its result, and the finale's list ran to its end marker.
  for (uint16_t s : kSteps)
    if (s != 0xF800) {
      EXPECT_GT(at(0x030000u | s), 0) << std::hex << s;
    }
  EXPECT_EQ(at(0x03E817), 1);
  EXPECT_EQ(at(0x03E882), 32);
  EXPECT_EQ(at(0x03E96C), 75);
  EXPECT_EQ(at(0x03EA1A), 10);
  EXPECT_EQ(at(0x03EABF), 1);
  EXPECT_EQ(at(0x03E4B7), 2);  // pages 19 and 20 drawn
  EXPECT_EQ(at(0x03E974), 18);  // 18 colour changes
  EXPECT_EQ(at(0x03EA5A), 255);
  EXPECT_EQ(get16(n.wram, 0x0036), 1);
  EXPECT_EQ(get16(n.wram, 0x19A0), 9);
  EXPECT_EQ(get16(n.wram, 0x19A2), steps_cart::kFrames);
  frame_compare::expect_same(n, i);
}

}  // namespace
