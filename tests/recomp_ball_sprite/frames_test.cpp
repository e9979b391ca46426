// The ball's sprite, height graphics and steering over frames: a synthetic
// cartridge's frame logic stores a pad word for the steering, lifts the
// ball a little, and from a helper in bank $83 runs the launch follow-up
// $83:9EC4 on the first frame and the per-frame entry $83:9ED7 after it,
// the per-frame sprite step $83:9C8F and the step of the player in $00A6,
// $83:9D57; then the height graphic $83:9D26 and the graphic update
// $83:9D1F by JSL. A few frames run through the frame bridge with the
// package native and again all interpreted: work RAM (the VRAM queue's
// entries, the ball page, the push read from the register window's open
// bus), VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 16;
constexpr uint16_t kFrameWord = 0x1E80;
// The steering pad per frame (entry 0 unused): Right, then Right+Up, none,
// and Down, which lies on the other side of the course.
const uint16_t kPads[kFrames + 1] = {0,      0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                                     0x0100, 0x0900, 0x0900, 0x0900, 0x0000, 0x0400, 0x0400, 0x0100};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL SPRITE");
  frame_compare::put_readings(cart);
  sprite_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return frame_compare::covered(at); });
  frame_compare::put_words(cart, 0x81F200, kPads, kFrames + 1);
  // The helper in bank $83: the follow-up on frame 1 (the delay then
  // cleared, so the steering runs within these frames), else the per-frame
  // entry; the ball rises 8 units; the sprite step; the held-ball step.
  cart.put(0x83F000, {0xAD, 0x80, 0x1E,        // LDA $1E80
                      0xC9, 0x01, 0x00,        // CMP #$0001
                      0xD0, 0x08,              // BNE +8
                      0x20, 0xC4, 0x9E,        // JSR $9EC4
                      0x9C, 0x80, 0x00,        // STZ $0080
                      0x80, 0x06,              // BRA +6
                      0xA2, 0x00, 0x04,        // LDX #$0400
                      0x20, 0xD7, 0x9E,        // JSR $9ED7
                      0xAD, 0x10, 0x04,        // LDA $0410
                      0x38, 0xE9, 0x08, 0x00,  // SEC; SBC #$0008
                      0x8D, 0x10, 0x04,        // STA $0410
                      0xA2, 0x00, 0x04,        // LDX #$0400
                      0x20, 0x8F, 0x9C,        // JSR $9C8F
                      0xA2, 0x00, 0x04,        // LDX #$0400
                      0x20, 0x57, 0x9D,        // JSR $9D57
                      0x6B});                  // RTL
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,  // INC $1E80: the frame
      0xA9, 0x00, 0x20,  // LDA #$2000
      0x85, 0x48,        // STA $48: the queue from $7E:2000 each frame
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x85, 0x12,        // STA $12: the steering pad
      0xA2, 0x00, 0x04,  // LDX #$0400
  };
  append_jsl(step, 0x83F000);
  append_jsl(step, 0x839D26);
  append_jsl(step, 0x839D1F);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a kicked ball rising in state 3 with a course of 10, its
// animation running, the last toucher and a moving player beside it.
void ball_in_flight() {
  uint8_t *w = g_cpu.wram;
  put16(w, kFrameWord, 0);
  put16(w, 0x0404, 0xA0C5);
  put16(w, 0x0416, 1);
  put16(w, 0x0418, 2);
  put16(w, 0x041A, 4);
  put16(w, 0x041C, 0);
  put16(w, 0x0422, 0x8000);
  put16(w, 0x0424, 0x0001);
  put16(w, 0x0426, 0x4000);
  put16(w, 0x0428, 0xFFFF);
  put16(w, 0x0434, 0x0000);
  put16(w, 0x0436, 0xFFFE);
  put16(w, 0x0410, 0xFFE0);
  put16(w, 0x0430, 3);
  put16(w, 0x0452, 10);
  put16(w, 0x0458, 0x2000);
  put16(w, 0x045C, 0x0600);
  put16(w, 0x0464, 0x00B7);
  put16(w, 0x0470, 0);
  put16(w, 0x0488, 0);
  put16(w, 0x046E, 0);
  put16(w, 0x0668, 0x2C13);
  put16(w, 0x19BA, 0);
  put16(w, 0x1BDA, 0xFFFF);
  put16(w, 0x00A6, 0x0700);
  put16(w, 0x0724, 0x0002);
  for (int k = 0; k < 0x20; k++) w[0x0130 + k] = (uint8_t)(0x31 * k + 7);  // the push-size row's bytes
}

TEST(BallSpriteFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = ball_in_flight;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the follow-up once, the per-frame entry after it, the sprite,
  // height and graphic updates every frame; the steering reached its
  // record, its push and the push-size look-up.
  EXPECT_EQ(at(0x039EC4), 1);
  EXPECT_EQ(at(0x039ED7), kFrames - 1);
  EXPECT_EQ(at(0x039C8F), kFrames);
  EXPECT_EQ(at(0x039D26), kFrames);
  EXPECT_EQ(at(0x039D1F), kFrames);
  EXPECT_EQ(at(0x039D57), kFrames);
  EXPECT_GE(at(0x039F18), 1);  // the first expiry's record
  EXPECT_GE(at(0x039F84), 1);  // a push
  EXPECT_GE(at(0x039FE1), 1);  // the size look-up's open-bus read
  EXPECT_GE(get16(n.wram.data(), 0x0470), 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
