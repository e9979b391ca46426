// The flow's helpers over frames: a synthetic cartridge's reset queues the
// layout's graphics block ($83:B9C9), starts its script ($83:B9E7) and
// restarts the alternating block ($83:B9F8); each frame's vertical blank
// sends the last frame's VRAM queue and runs the frame logic, which calls
// the sub-step dispatcher $83:BA36, the alternating block $83:BA01 and the
// team-control choice $83:BF54 from bank $83. A press of A on one frame
// cuts the slide short. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 80;
constexpr int kPressFrame = 12;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SUBSTEP FRAMES");
  frame_compare::put_readings(cart);
  substeps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A: its data area
      0xA9, 0x02, 0x00, 0x8D, 0xA2, 0x19,  // LDA #2; STA $19A2: the layout
      0xA9, 0x06, 0x00, 0x8D, 0xA0, 0x0D,  // LDA #6; STA $0DA0: team 1
      0xA9, 0x0C, 0x00, 0x8D, 0xA0, 0x0E,  // LDA #$0C; STA $0EA0: team 2
      0xA9, 0x03, 0x80, 0x8D, 0xA4, 0x0E,  // LDA #$8003; STA $0EA4
      0xA9, 0x02, 0x00, 0x8D, 0xC8, 0x19,  // LDA #2; STA $19C8: option 2
      0xA9, 0x60, 0x00, 0x8D, 0xF2, 0x1F,  // LDA #$60; STA $1FF2: requests accepted
      0xA9, 0x04, 0x04, 0x8F, 0x07, 0xDE, 0x7E,  // LDA #$0404; STA $7E:DE07: ... by the request itself
      0xA9, 0x01, 0x00, 0x8F, 0x11, 0xDE, 0x7E,  // LDA #1; STA $7E:DE11
  };
  append_jsl(setup, 0x83B9C9);
  append_jsl(setup, 0x83B9E7);
  append_jsl(setup, 0x83B9F8);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000 frame logic
                                   });
  const std::vector<uint8_t> step = {
      0x20, 0x36, 0xBA,        // JSR $BA36: the sub-step
      0x22, 0x01, 0xBA, 0x83,  // JSL $83:BA01: the alternating block
      0x20, 0x54, 0xBF,        // JSR $BF54: the choice
      0x6B,                    // RTL
  };
  cart.put(0x83F000, step.data(), step.size());
  return cart.build();
}

TEST(SubstepFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {
      .before = [](int f) { put16(g_cpu.wram, 0x00F8, f + 1 == kPressFrame ? 0x0080 : 0); }};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x03BA36), kFrames);
  EXPECT_EQ(at(0x03BA58), 1);
  // The slide from frame 2 to the press: the press frame snaps.
  EXPECT_EQ(at(0x03BADC), kPressFrame - 1);
  EXPECT_EQ(at(0x03BAF0), 1);
  EXPECT_EQ(at(0x03BB19), 33);
  EXPECT_EQ(at(0x03BB44), 33);  // 32 slide steps and the hide
  EXPECT_EQ(at(0x03BB71), kFrames - 1 - (kPressFrame - 1) - 33 - 33);
  EXPECT_EQ(at(0x03BA01), kFrames + 1);  // once more from the restart
  EXPECT_EQ(at(0x03BF54), kFrames);
  EXPECT_EQ(get16(n.wram, 0x19A6), 4);
  EXPECT_EQ(get16(n.wram, 0x0CD0), 0);
  EXPECT_EQ(get16(n.wram, 0x0AA0), 0);  // hidden at the end of the slide out
  EXPECT_EQ(get16(n.wram, 0x11EA), 0x0E00);
  frame_compare::expect_same(n, i);
}

}  // namespace
