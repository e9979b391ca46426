// The ball movement helpers over frames: a synthetic cartridge's frame logic
// gives the ball a new launch each frame (height, vertical velocity, state,
// direction and position from the frame number), then, from a helper in
// bank $83, predicts its landing with and without slow-down, runs the probe
// pitch test, turns the direction into both vectors on the multiplier and
// tries the zone trigger. A few frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_probe/probe_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL PROBE");
  frame_compare::put_readings(cart);
  probe_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                  [](uint32_t at) { return frame_compare::covered(at); });
  // The helper in bank $83: the package's entries with X = the ball page.
  cart.put(0x83F000, {0xA2, 0x00, 0x04,   // LDX #$0400
                      0x9C, 0x7E, 0x00,   // STZ $007E: the count recorded again
                      0x20, 0x3F, 0x9B,   // JSR $9B3F: slowed prediction
                      0x20, 0x8C, 0x9A,   // JSR $9A8C: the probe pitch test
                      0x20, 0x83, 0x9B,   // JSR $9B83: plain prediction
                      0xAD, 0x80, 0x1E,   // LDA $1E80
                      0x0A, 0x0A, 0x0A,   // ASL A (x3): the direction
                      0xA0, 0x73, 0x00,   // LDY #$0073: the speed
                      0x22, 0x32, 0x9E, 0x83,  // JSL $83:9E32
                      0xA5, 0x00, 0x85, 0x10,  // LDA $00; STA $10
                      0xA5, 0x04, 0x85, 0x12,  // LDA $04; STA $12
                      0xAD, 0x80, 0x1E,   // LDA $1E80
                      0x49, 0x3F, 0x00,   // EOR #$003F
                      0xA0, 0x90, 0x00,   // LDY #$0090: a negative speed byte
                      0x22, 0x6C, 0x9D, 0x83,  // JSL $83:9D6C
                      0xA2, 0x00, 0x04,   // LDX #$0400
                      0x20, 0xE9, 0x9F,   // JSR $9FE9: the zone trigger
                      0x6B});
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,        // INC $1E80: the frame
      0xAD, 0x80, 0x1E,        // LDA $1E80
      0x8D, 0x30, 0x04,        // STA $0430: the state
      0x8D, 0x52, 0x04,        // STA $0452: the direction
      0x0A, 0x0A, 0x0A, 0x0A,  // ASL A (x4)
      0x8D, 0x08, 0x04,        // STA $0408: x
      0x49, 0xFF, 0xFF,        // EOR #$FFFF
      0x8D, 0x36, 0x04,        // STA $0436: a lift upward
      0x8D, 0x10, 0x04,        // STA $0410: a height above the ground
      0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000
      0x6B,                    // RTL
  };
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  probe_world::Flight f;
  f.gravity = 0x6000;
  probe_world::put_flight(w, f);
  probe_world::Play p;
  p.row = 11;
  probe_world::put_play(w, p);
  put16(w, 0x1E80, 0);
  put16(w, 0x16BA, 0);
  put16(w, 0x040C, 0x0010);
}

TEST(BallProbeFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = ball_in_play;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively every frame: both predictions (the slowed one's search too),
  // the probe test, both vectors and the trigger's entry.
  EXPECT_EQ(at(0x039B3F), kFrames);
  EXPECT_EQ(at(0x039B83), kFrames);
  EXPECT_EQ(at(0x039BE0), 2 * kFrames);
  EXPECT_EQ(at(0x039A8C), kFrames);
  EXPECT_EQ(at(0x039E32), kFrames);
  EXPECT_EQ(at(0x039D6C), kFrames);
  EXPECT_EQ(at(0x039E92), 2 * kFrames);
  EXPECT_EQ(at(0x039FE9), kFrames);
  EXPECT_EQ(at(0x03A000), kFrames) << "near the origin every frame";
  EXPECT_EQ(get16(n.wram.data(), 0x16BA), kFrames);
  frame_compare::expect_same(n, i);
}

}  // namespace
