// The commentary queue, the director and the event pass over frames: a
// synthetic cartridge's reset runs the event-state reset $86:D407 and then
// starts the pass in its clock wait with a short goal countdown and a
// nearly run-out game clock; each frame's logic in bank $86 counts the
// clock down, runs the event pass (the clock wait, the state that fires at
// once, the main step with the goal countdown's replay mark and the
// period-end trigger, then the end-of-period wait), submits an event word
// every fourth frame, stores what the three queue checks return, and runs
// the director, which plays the words out at their records' pace. The
// frames run through the frame bridge with the package native and again
// all interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_c/commentary_c_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 14;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("DIRECTOR FRAMES");
  frame_compare::put_readings(cart);
  commentary_c_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x86D407);
  const std::vector<uint8_t> start = {
      0xA9, 0x01, 0x00, 0x8D, 0xAA, 0x17,  // LDA #1; STA $17AA: the clock wait
      0xA9, 0x02, 0x00, 0x8D, 0xAC, 0x17,  // LDA #2; STA $17AC
      0xA9, 0x01, 0x00, 0x8D, 0xB6, 0x00,  // LDA #1; STA $00B6: the clock stopped
      0xA9, 0x04, 0x00, 0x8D, 0xD6, 0x14,  // LDA #4; STA $14D6: a goal's last frames
      0xA9, 0x05, 0x00, 0x8D, 0xD0, 0x16,  // LDA #5; STA $16D0: the game clock
      0xA9, 0x03, 0x00, 0x8D, 0x30, 0x04,  // LDA #3; STA $0430: the ball in play
      0xA9, 0x01, 0x00, 0x8D, 0x00, 0x1D,  // LDA #1; STA $1D00: the voice channel busy
  };
  setup.insert(setup.end(), start.begin(), start.end());
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0xEE, 0x76, 0x00,        // INC $0076: the frame counter
                                       0x22, 0x00, 0xF0, 0x86,  // JSL $86:F000 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xAD, 0xD0, 0x16, 0xF0, 0x03,  // LDA $16D0; BEQ +3
      0xCE, 0xD0, 0x16,              // DEC $16D0
  };
  append_jsl(step, 0x86D250);
  const std::vector<uint8_t> submit = {
      0xAD, 0x76, 0x00, 0x29, 0x03, 0x00, 0xD0, 0x0B,  // LDA $0076; AND #3; BNE +11
      0xAD, 0x76, 0x00, 0x0A, 0x18, 0x6D, 0x76, 0x00,  // LDA $0076; ASL; CLC; ADC $0076: 3 x the frame
      0x20, 0xA9, 0xD4,                                // JSR $D4A9
      0x20, 0x09, 0xD7, 0x8D, 0xE0, 0x1F,              // JSR $D709; STA $1FE0
      0xE2, 0x30,                                      // SEP #$30
      0x20, 0x19, 0xD7, 0x8D, 0xE2, 0x1F,              // JSR $D719; STA $1FE2
      0x20, 0x4D, 0xD7, 0x8D, 0xE3, 0x1F,              // JSR $D74D; STA $1FE3
      0xC2, 0x30,                                      // REP #$30
  };
  step.insert(step.end(), submit.begin(), submit.end());
  append_jsl(step, 0x86D4B9);
  step.push_back(0x6B);  // RTL
  cart.put(0x86F000, step.data(), step.size());
  return cart.build();
}

TEST(DirectorFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x06D250), kFrames);
  EXPECT_EQ(at(0x06D4B9), kFrames);
  EXPECT_EQ(at(0x06D283), 3);             // two waits, then it fires
  EXPECT_EQ(at(0x06D28F), 1);             // fires at once
  EXPECT_GT(at(0x06D30C), 4);             // the main step
  EXPECT_EQ(at(0x06D358), 1);             // the replay mark
  EXPECT_GT(at(0x06D2BF), 0);             // the end-of-period wait
  EXPECT_GT(at(0x06D4A9), 2);             // the submissions
  EXPECT_GT(at(0x06D4CA), 2);             // words taken
  EXPECT_GT(at(0x06DB56), 2);             // and dropped
  EXPECT_GT(at(0x06D709) + at(0x06D719) + at(0x06D74D), 3 * 3 - 1);
  EXPECT_EQ(get16(n.wram, 0x17AA), 6);    // the period ended
  EXPECT_EQ(get16(n.wram, 0x00BA), 6);
  frame_compare::expect_same(n, i);
}

}  // namespace
