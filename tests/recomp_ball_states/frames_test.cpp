// The ball-state machine's per-frame side over frames: a synthetic
// cartridge's frame logic gives the ball a state from a table each frame and
// runs the dispatcher $83:90E6, then copies the ball's position ($83:9497)
// and, on two frames, runs the stand-alone height step ($83:943D): a kicked
// ball with a pending cross mark climbs, hangs and falls, bounces and rolls
// out through the rolling handlers and their decay. The routines of other
// packages run in the interpreter as stand-ins. A few frames run through the
// frame bridge with the package native and again all interpreted: work RAM,
// VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_states/states_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 12;
// The ball state per frame (1-12; entry 0 unused): the kicked ball (state
// 2, $83:9145), hang frames (4, 5), the plain handlers (0, 14), the
// bounce-and-roll handler (3), the rolling handlers (6, 7) and the idle one.
const uint16_t kState[kFrames + 1] = {0, 2, 2, 4, 5, 0, 14, 3, 3, 6, 6, 7, 12};
constexpr uint8_t kLoneFrames[2] = {5, 11};

// On frame `n` only: LDA $1F00; CMP #n; BNE +3; JSR target (bank $83).
void append_near_on_frame(std::vector<uint8_t> &code, uint8_t n, uint16_t target) {
  const std::vector<uint8_t> test = {0xAD, 0x00, 0x1F, 0xC9, n, 0x00, 0xD0, 0x03, 0x20,
                                     (uint8_t)target, (uint8_t)(target >> 8)};
  code.insert(code.end(), test.begin(), test.end());
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL STATES");
  frame_compare::put_readings(cart);
  states_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return program_readings().covered(at); });
  frame_compare::put_words(cart, 0x81F200, kState, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x83,  // JSL $83:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,  // INC $1F00: the frame
      0xAD, 0x00, 0x1F,  // LDA $1F00
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x8D, 0x30, 0x04,  // STA $0430: the state of this frame
  };
  append_jsl(step, 0x8390E6);
  const std::vector<uint8_t> copy = {0x20, 0x97, 0x94};  // JSR $9497
  step.insert(step.end(), copy.begin(), copy.end());
  for (uint8_t f : kLoneFrames) append_near_on_frame(step, f, 0x943D);
  step.push_back(0x6B);  // RTL
  cart.put(0x83F100, step.data(), step.size());
  return cart.build();
}

// After the reset: the ball kicked from the ground, rising at 3 units with
// gravity 1/2, moving at (2.5, -0.75), a cross mark pending, launch row 1.
void ball_in_play() {
  states_cart::Ball b;
  b.height = 0xFFFF0000, b.lift = 0xFFFD0000, b.gravity = 0x8000;
  b.vx = 0x00028000, b.vy = 0xFFFF4000;
  b.marks = 0x0008, b.row = 1, b.countdown = 2;
  states_cart::put_ball(g_cpu.wram, b);
  put16(g_cpu.wram, 0x0466, 0x0000);
  put16(g_cpu.wram, 0x042C, 0x0100);
  put16(g_cpu.wram, 0x0098, 0x0040);
  put16(g_cpu.wram, 0x0048, 0x2000);  // the VRAM queue of the sprite updates
}

frame_compare::Run run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = ball_in_play;
  opt.record_sites = native;
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(BallStatesFrames, NativeAndInterpretedFramesAgree) {
  const frame_compare::Run n = run_frames(true);
  const frame_compare::Run i = run_frames(false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x0390E6), kFrames);
  EXPECT_EQ(at(0x039497), kFrames);
  EXPECT_EQ(at(0x03943D), 2);
  EXPECT_EQ(at(0x039145), 2);
  EXPECT_EQ(at(0x039216), 1);
  EXPECT_EQ(at(0x039224), 1);
  EXPECT_EQ(at(0x0391F6), 2);
  EXPECT_EQ(at(0x03922F), 2);
  EXPECT_EQ(at(0x039240), 1);
  EXPECT_EQ(at(0x0392CE), 1);
  EXPECT_GT(at(0x03941F), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
