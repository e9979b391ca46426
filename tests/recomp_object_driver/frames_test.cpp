// The match object driver over frames: a synthetic cartridge's frame logic
// steps the mode's frame counter and makes the long call of the driver, as
// the match-mode handlers do, for eight frames: every player order, the
// rotating pair over active pages, pad-driven and computer-driven slots with
// the pads of the frame (Select, L taps), the secondary objects and the
// player-change step, and the pending step. The runs with the package
// native and all interpreted must leave the same work RAM, VRAM and colour
// memory and write the same registers in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_object_driver/driver_world.h"
#include "runtime/host/floor.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OBJECT DRIVER");
  frame_compare::put_readings(cart);
  driver_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x76, 0x00,  // INC $0076: the mode's frame counter
      0xA9, 0x00, 0x00,  // LDA #$0000
      0x5B,              // TCD
  };
  append_jsl(step, 0x848000);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a match in play with two pad-driven slots and one
// computer-driven slot, an active rotating pair, both change objects
// walking off while a commentary event waits, and the pending step 1.
void match_in_play() {
  // The game bridge keeps the interpreter from bouncing into the driver (the
  // match-mode handlers call it natively); this frame logic is interpreted
  // bytes, so the native run lets the bounce happen there.
  bounce_deny_set(nullptr, 0);
  uint8_t *w = g_cpu.wram;
  driver_world::World wd;
  wd.frame = 0;
  wd.slots = {driver_world::kPad, driver_world::kComputer, driver_world::kPad};
  wd.obj06 = wd.obj07 = 1;
  wd.commentary = 0x0042;  // an event waits: both change objects walk on
  wd.ball_flags = 0x0001;
  wd.c2 = 1;
  wd.pair = 0x0600;
  wd.active_pair = true;
  driver_world::put(w, wd);
  put16(w, 0x00DE, 1);  // no per-object step
  // Pages of the next pairs active too.
  for (uint16_t p : {0x0800, 0x1300, 0x0900}) put16(w, (uint16_t)(p + 0x30), 1);
  put16(w, 0x1AA0 + 0x2E, 0x4000);  // the first slot in layout B
}

// Pad 0's words before each frame (as the joypad step leaves them):
// Select, L with A, L released, L tapped, L with X ...
void pads(int frame) {
  static const uint16_t kHeld[kFrames] = {0x2000, 0x00A0, 0x0000, 0x0020, 0x0000, 0x0060, 0x0020, 0x0000};
  const uint16_t held = kHeld[frame % kFrames], before = frame ? kHeld[(frame - 1) % kFrames] : 0;
  put16(g_cpu.wram, 0x0020, held);
  put16(g_cpu.wram, 0x0028, (uint16_t)(held & ~before));
}

TEST(ObjectDriverFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  opt.before = pads;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the driver and its slot pass every frame, each order twice,
  // the command buttons for both pad-driven slots.
  EXPECT_EQ(at(0x048000), kFrames);
  EXPECT_EQ(at(0x048048), kFrames);
  EXPECT_EQ(at(0x048288), 4);
  EXPECT_EQ(at(0x0482D5), 4);
  EXPECT_EQ(at(0x048322), 4);
  EXPECT_EQ(at(0x04836F), 4);
  EXPECT_EQ(at(0x0484A3), 2 * kFrames);
  EXPECT_EQ(at(0x0483BC), kFrames);
  EXPECT_EQ(at(0x04FC6B), kFrames);  // the touchline object, out of view
  // The interpreted steps ran in both runs alike.
  EXPECT_EQ(get16(n.wram.data(), driver_cart::kMarkStep1), kFrames);
  EXPECT_EQ(at(0x03D980), kFrames);  // the native player-change step
  frame_compare::expect_same(n, i);
}

}  // namespace
