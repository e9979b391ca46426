// The touchline object over frames: a synthetic cartridge's frame logic
// steps the mode's frame counter and runs the object's dispatcher on its
// page, as the match object driver does, for 72 frames from a cleared
// record: the set-up, standing, the turn towards a player far along the
// line, walking and running after him, a stretch out of view with the
// held-back tiles, the target update's window, and a one-shot animation
// back to standing. The runs with the package native and all interpreted
// must leave the same work RAM, VRAM and colour memory and write the same
// registers in the same order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "runtime/host/floor.h"
#include "tests/recomp_object_05a0/touch_cart.h"
#include "tests/recomp_object_05a0/touch_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 72;
constexpr uint32_t kStep = 0x84FF50;  // in the bytes after the target update

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("TOUCHLINE OBJECT");
  frame_compare::put_readings(cart);
  touch_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                  [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> frame = {
      0xEE, 0x76, 0x00,  // INC $0076: the mode's frame counter
      0x9C, 0xE0, 0x11,  // STZ $11E0: the frame's sprite upload budget, as the driver clears it
  };
  append_jsl(frame, kStep);
  frame.push_back(0x6B);  // RTL
  cart.put(0x80F100, frame.data(), frame.size());
  // The driver's call: LDA #$05A0; TCD; JSR $FC6B; LDA #$0000; TCD; RTL.
  const std::vector<uint8_t> step = {0xA9, 0xA0, 0x05, 0x5B, 0x20, 0x6B, 0xFC, 0xA9, 0x00, 0x00, 0x5B, 0x6B};
  cart.put(kStep, step.data(), step.size());
  return cart.build();
}

// After the reset: the match words, the object's record cleared, the
// player team 1's record names far along the line.
void match_in_play() {
  bounce_deny_set(nullptr, 0);
  uint8_t *w = g_cpu.wram;
  touch_world::Touch t;
  t.frame = 0;
  t.team1_x = 0x0240;
  t.view_y = 0xFFF8;  // line A, the view above it: the target update leaves x alone
  touch_world::put(w, t);
  for (uint16_t k = 0; k < 0x60; k++) w[touch_world::kObj + k] = 0;
}

// Before frames 38-41 the object is out of view; before frame 60 a one-shot
// animation is set going that ends two frames later.
void before(int frame) {
  uint8_t *w = g_cpu.wram;
  put16(w, touch_world::kObj + 0x1E, frame >= 38 && frame < 42 ? 1 : 0);
  if (frame == 60) put16(w, touch_world::kObj + 0x32, 5);
  // The one-shot state's animation: its time runs on frames 60 and 61, and
  // after them it has ended when the state's timer step finds it out.
  if (get16(w, touch_world::kObj + 0x32) == 5) {
    const bool goes_on = frame >= 60 && frame < 62;
    put16(w, touch_world::kObj + 0x16, goes_on ? 2 : 1);
    if (!goes_on) put16(w, touch_world::kObj + 0x18, 0x0000);
  }
}

TEST(TouchlineObjectFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  opt.before = before;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the dispatcher every frame and every state on the way.
  EXPECT_EQ(at(0x04FC6B), kFrames);
  for (uint32_t s : {0x04FC9E, 0x04FCB8, 0x04FD0D, 0x04FD4B, 0x04FD97, 0x04FE2A, 0x04FE47}) EXPECT_GT(at(s), 0) << std::hex << s;
  EXPECT_GT(at(0x04FC84), 0);  // the held-back tiles
  frame_compare::expect_same(n, i);
}

}  // namespace
