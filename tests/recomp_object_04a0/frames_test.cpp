// Object $04A0 over frames: a synthetic cartridge's frame logic steps the
// mode's frame counter and runs the object's per-frame step by JSR from
// bank $84 with D = $04A0, as the match object driver does. Two runs of
// frames: from the set-up through waiting (sixteenth frames with the box
// test outside), the turn and the walk with its re-aims back to waiting,
// with an upload hold and a continuation on the way; and the timed states
// 4 to 7 into waiting, then state 8. The runs with the package native and
// all interpreted must leave the same work RAM, VRAM and colour memory and
// write the same registers in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/host/floor.h"
#include "tests/recomp_object_04a0/obj04_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OBJECT 04A0");
  frame_compare::put_readings(cart);
  obj04_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                  [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x76, 0x00,  // INC $0076: the mode's frame counter
      0x9C, 0xE0, 0x11,  // STZ $11E0: the frame's sprite upload budget, as the driver clears it
  };
  append_jsl(step, 0x84FE00);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  // $84:FE00: PHD; LDA #$04A0; TCD; JSR $F922; PLD; RTL
  const std::vector<uint8_t> obj = {0x0B, 0xA9, 0xA0, 0x04, 0x5B, 0x20, 0x22, 0xF9, 0x2B, 0x6B};
  cart.put(0x84FE00, obj.data(), obj.size());
  return cart.build();
}

// The native run's visits of the last runs that agreed.
std::map<uint32_t, int> g_visits;

// The native run's work RAM, after both runs agreed.
std::vector<uint8_t> expect_runs_agree(const frame_compare::Options &base, int frames) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt = base;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, frames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  g_visits = v;
  auto it = v.find(0x04F922);
  EXPECT_EQ(it == v.end() ? 0 : it->second, frames);  // the step ran natively every frame
  frame_compare::expect_same(n, i);
  return n.wram;
}

TEST(Object04Frames, SetUpWaitTurnWalkAgree) {
  frame_compare::Options opt;
  opt.after_reset = [] {
    bounce_deny_set(nullptr, 0);
    obj04_cart::World w;
    w.state = 0;
    w.mode_frames = 0x0008;
    w.timer = 0;
    w.c0 = 0;  // follow the ball, far off until the walk arrives
    obj04_cart::put_world(g_cpu.wram, w);
  };
  opt.before = [](int frame) {
    uint8_t *w = g_cpu.wram;
    if (frame == 12) put16(w, 0x04BE, 1);  // held for a few frames
    if (frame == 15) put16(w, 0x04BE, 0);
    if (frame == 40) put16(w, 0x04DA, 0xFB48);  // a continuation waits
    if (frame >= 50) {
      // The ball at the object: the next re-aim finds it arrived.
      put16(w, 0x042A, get16(w, obj04_cart::kObj + 0x2A));
      put16(w, 0x042C, get16(w, obj04_cart::kObj + 0x2C));
    }
  };
  const std::vector<uint8_t> w = expect_runs_agree(opt, 100);
  // The continuation took the arrival at $0040; the next re-aim arrived.
  EXPECT_EQ(get16(w.data(), obj04_cart::kMarkFB48), 1);
  EXPECT_EQ(get16(w.data(), obj04_cart::kObj + 0x32), 1);
  EXPECT_EQ(get16(w.data(), obj04_cart::kObj + 0x3A), 0);
}

TEST(Object04Frames, TimedStatesAgree) {
  frame_compare::Options opt;
  opt.after_reset = [] {
    bounce_deny_set(nullptr, 0);
    obj04_cart::World w;
    w.state = 4;
    w.timer = 3;
    w.flags = 0x2000;
    w.mode_frames = 0x0001;
    obj04_cart::put_world(g_cpu.wram, w);
  };
  opt.before = [](int frame) {
    uint8_t *w = g_cpu.wram;
    // The animation's end on frame 8 and from frame 34 on: the timer step
    // $84:E5D1 finds its time out with the animation stopped; else its
    // time runs.
    const bool ended = frame == 8 || frame >= 34;
    put16(w, obj04_cart::kObj + 0x16, ended ? 1 : 2);
    if (ended) put16(w, obj04_cart::kObj + 0x18, 0x0000);
    if (frame == 10) put16(w, 0x04D6, 3);  // state 6 shortened
    if (frame == 30) {
      put16(w, 0x04D2, 8);  // state 8 while an animation runs
      put16(w, 0x04C0, 0);
    }
  };
  const std::vector<uint8_t> w = expect_runs_agree(opt, 40);
  // 4, 5, 6, 7, back to 1, then 8 back to 1 with bit 0 of the flags.
  EXPECT_EQ(get16(w.data(), obj04_cart::kObj + 0x32), 1);
  EXPECT_EQ(get16(w.data(), obj04_cart::kObj + 0x3E), 0x2801);
  EXPECT_EQ(g_visits[0x03F3D3], 2);  // the tile upload, native
}

}  // namespace
