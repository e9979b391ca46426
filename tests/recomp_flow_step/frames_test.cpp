// The flow step and the flow scripts over frames: a synthetic cartridge's
// reset clears the flow script list ($83:B8E1), starts the five scripts
// ($83:B949) and sets the display records up ($83:BD37); each frame's
// vertical blank sends the last frame's VRAM queue and runs the frame
// logic, which calls the flow step $83:B87A from bank $83 (the sub-steps
// from the start, the state blocks, the alternating block, the band
// table, one pass over the nine records, the walk), then one pass of the
// five-record runner through its long entry $83:BE16, and frees the first
// effect slot (the others stay busy once taken, so entries are dropped
// too). The frames run through the frame bridge with the package native
// and again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_flow_step/flow_step_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 40;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("FLOW STEP FRAMES");
  frame_compare::put_readings(cart);
  flow_step_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return frame_compare::covered(at); });
  upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A: its data area
      0xA9, 0x06, 0x00, 0x8D, 0xA0, 0x0D,  // LDA #6; STA $0DA0: team 1
      0xA9, 0x0C, 0x00, 0x8D, 0xA0, 0x0E,  // LDA #$0C; STA $0EA0: team 2
      0xA9, 0x01, 0x00, 0x8D, 0x4C, 0x1E,  // LDA #1; STA $1E4C: the window step only
      0xA9, 0x04, 0x00, 0x8D, 0xAA, 0x19,  // LDA #4; STA $19AA: the band inset
      0xA9, 0x60, 0x00, 0x8D, 0xF2, 0x1F,  // LDA #$60; STA $1FF2: requests accepted
  };
  append_jsl(setup, 0x83B8E1);
  append_jsl(setup, 0x83B949);
  append_jsl(setup, 0x83F020);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000 frame logic
                                   });
  const std::vector<uint8_t> step = {
      0x20, 0x7A, 0xB8,        // JSR $B87A: the flow step
      0x22, 0x16, 0xBE, 0x83,  // JSL $83:BE16: the five-record runner
      0x9C, 0x70, 0x1E,        // STZ $1E70: the first slot's task done
      0x6B,                    // RTL
  };
  cart.put(0x83F000, step.data(), step.size());
  const std::vector<uint8_t> records = {0x20, 0x37, 0xBD, 0x6B};  // JSR $BD37; RTL
  cart.put(0x83F020, records.data(), records.size());
  return cart.build();
}

TEST(FlowStepFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames);
  const frame_compare::Run i = run_frames(rom, false, kFrames);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x03B87A), kFrames);
  EXPECT_EQ(at(0x03BE71), kFrames);
  EXPECT_EQ(at(0x03BE1A), kFrames);
  EXPECT_EQ(at(0x03B8E1), 1);
  EXPECT_EQ(at(0x03B949), 1);
  EXPECT_GT(at(0x03BEA6), 0);  // entries placed
  EXPECT_GT(at(0x03BEAC), 0);  // waits lowered
  EXPECT_GT(at(0x03BE93), 0);  // scripts repeated
  // Records 0-4 hold the five scripts, 5-8 stay free.
  const uint16_t five[5] = {0xAA03, 0xAA0F, 0xAA29, 0xAA33, 0xAA53};
  for (int r = 0; r < 5; r++) EXPECT_EQ(get16(n.wram, 0x1FF02 + 6 * r), five[r]) << r;
  for (int r = 5; r < 9; r++) EXPECT_EQ(get16(n.wram, 0x1FF02 + 6 * r), 0) << r;
  frame_compare::expect_same(n, i);
}

}  // namespace
