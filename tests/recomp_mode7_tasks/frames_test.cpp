// The VRAM tasks over frames: a synthetic cartridge's vertical blank sends
// the last frame's VRAM queue, runs the frame logic and then the task
// runner $A4:B7F3, as the game's does. The logic starts, by frame, a
// descriptor from its own table in the first free slot ($A4:B794; one
// start is refused while all three are busy, one is a stop), the
// repeating transfer script in slot 2 on the first frame ($A4:B7AF), sets
// the frame's sprite-tile uploads (so the paced list waits on some frames)
// and the pause word (which holds a pausable task two frames). The frames
// run through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_tasks/tasks_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

using namespace tasks_cart;

constexpr int kFrames = 10;
constexpr uint16_t kFrameWord = 0x1FE0;
const uint16_t kStarts[kFrames + 1] = {0, kDescFlagged, kDescPaced, kDescPausable, kDescPausable, 0,
                                       0, kDescSingle, kDescStop, 0, kDescSingle};
const uint16_t kPause[kFrames + 1] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 TASKS");
  frame_compare::put_readings(cart);
  tasks_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kStarts, kFrames + 1);
  frame_compare::put_words(cart, 0x81F220, kPause, kFrames + 1);
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A: its data area
      0xA9, 0x01, 0x00, 0x8D, 0xA2, 0x15,  // LDA #1; STA $15A2: the panel waits
  };
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                       0x22, 0xF3, 0xB7, 0xA4,  // JSL $A4:B7F3: the task runner
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0xE0, 0x1F,  // INC $1FE0: the frame
      0xAD, 0xE0, 0x1F,  // LDA $1FE0
      0x29, 0x07, 0x00,  // AND #7
      0x8D, 0xE0, 0x11,  // STA $11E0: this frame's sprite-tile uploads
      0xAD, 0xE0, 0x1F,  // LDA $1FE0
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x20, 0xF2,  // LDA $F220,X
      0x8D, 0x68, 0x00,  // STA $0068: the pause word
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0xA8, 0xF0, 0x04,  // TAY; BEQ +4: no start this frame
  };
  append_jsl(step, 0xA4B794);
  step.insert(step.end(), {0x8E, 0xE2, 0x1F,   // STX $1FE2: the slot it took
                           0x8D, 0xE4, 0x1F,   // STA $1FE4: its answer
                           0xAD, 0xE0, 0x1F,   // LDA $1FE0
                           0xC9, 0x01, 0x00,   // CMP #1
                           0xD0, 0x0A,         // BNE +10
                           0xA2, 0x80, 0x1E,   // LDX #$1E80
                           0xA0});             // LDY #descriptor
  append16(step, kDescScript);
  append_jsl(step, 0xA4B7AF);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

TEST(Mode7TaskFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x24B7F3), kFrames);
  EXPECT_EQ(at(0x24B837), kFrames + 4);  // each of its four steps runs its first block again
  EXPECT_EQ(at(0x24B911), 3);            // the flagged list: two records and its end
  EXPECT_GT(at(0x24B8B5), 0);
  EXPECT_GT(at(0x24B8AA), 0);
  EXPECT_GT(at(0x24B7D5), 0);  // a busy slot passed over
  EXPECT_EQ(get16(n.wram, 0x15A2), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
