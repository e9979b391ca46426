// The package over frames: a synthetic cartridge's frame logic sets the
// frame's base layout, the ball's pitch position and a restart kind from
// tables, runs the stadium constructor, on restart frames the restart
// placement (whose kind handler returns to the frame logic), and the kick-off
// path's clearing routine. A few frames run through the frame bridge with
// the package native and again all interpreted: work RAM, VRAM, colour
// memory and the ordered register writes must agree, and the native run
// must have run the package's entries natively.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;
// Per frame (1-6; entry 0 unused): the base layout, the ball's pitch x and
// y, and the restart kind (0: no restart this frame).
const uint16_t kLayout[kFrames + 1] = {0, 0, 3, 5, 6, 7, 1};
const uint16_t kBallX[kFrames + 1] = {0, 0x0380, 0x0120, 0xFFF6, 0x02C0, 0x0710, 0x9000};
const uint16_t kBallY[kFrames + 1] = {0, 0x0120, 0x0200, 0x0010, 0x0100, 0x0300, 0x0100};
const uint16_t kKind[kFrames + 1] = {0, 0, 1, 3, 0, 2, 5};
constexpr int kRestarts = 4;

constexpr uint16_t kOtherPage = 0x1A00;  // the kind-3 object
constexpr uint16_t kRestartPlayer = 0x0A00;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("KICKOFF FRAMES");
  frame_compare::put_readings(cart);
  stadium_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kLayout, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kBallX, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kBallY, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kKind, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,  // INC $1F00: the frame
      0xAD, 0x00, 0x1F,  // LDA $1F00
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0x86, 0x00,  // the base layout
      0xBD, 0x40, 0xF2, 0x8D, 0x2A, 0x04,  // the ball's pitch x
      0xBD, 0x80, 0xF2, 0x8D, 0x2C, 0x04,  // ... and y
      0xBD, 0xC0, 0xF2, 0x8D, 0xBC, 0x00,  // the restart kind
  };
  append_jsl(step, 0xA4E0B3);  // the stadium constructor
  step.insert(step.end(), {0xAD, 0xBC, 0x00, 0xF0, 0x04});  // LDA $00BC; BEQ +4
  append_jsl(step, 0xA4DB90);  // the restart placement; the kind's handler returns here
  append_jsl(step, 0xA4E082);  // the kick-off path's clear
  // The package's other per-frame and per-restart entries join here.
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// Work RAM at the reset: the kind-3 object's position, a restart player
// whose action the placement resets, and words the placement and the
// clearing routines reset.
void start_wram(uint8_t *w) {
  put16(w, 0x00C6, kOtherPage);
  put16(w, kOtherPage + 0x2A, 0x0640);
  put16(w, kOtherPage + 0x2C, 0x0050);
  put16(w, 0x00A6, kRestartPlayer);
  put16(w, kRestartPlayer + 0x60, 0x0100);
  put16(w, kRestartPlayer + 0x10, 0x4444);
  put16(w, 0x0078, 0x3412);
  for (uint16_t k = 0x0490; k < 0x04A0; k += 2) put16(w, k, 0x7777);
  for (uint16_t k = 0x19B0; k < 0x19E0; k += 2) put16(w, k, 0x6666);
  for (int p = 0; p < 22; p++) put16(w, 0x0500 + 0x100 * p + 0x6C, 0xFFFF);
}

frame_compare::Run run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = native;
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(KickoffFrames, NativeAndInterpretedFramesAgree) {
  const frame_compare::Run n = run_frames(true);
  const frame_compare::Run i = run_frames(false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The entries ran natively: the constructor and the kick-off clear in
  // every frame, the placement (with its hook site and the clear it calls)
  // on every restart frame, the kind-3 page once.
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto seen = [&v](uint32_t site) { return v.count(site) ? v.at(site) : 0; };
  EXPECT_EQ(seen(0x24E0B3), kFrames);
  EXPECT_EQ(seen(0x24E082), kFrames);
  EXPECT_EQ(seen(0x24DB90), kRestarts);
  EXPECT_EQ(seen(0x24DBF6), kRestarts);
  EXPECT_EQ(seen(0x24DBD9), 1);
  EXPECT_EQ(seen(0x24E08B), kFrames + kRestarts);
  // The last frame: layout 1 (1600 x 544) and a kind-5 restart at x $9000
  // (the difference's sign is set: no far-x half) and y 256, below the half
  // width 272: quadrant 0.
  EXPECT_EQ(get16(n.wram, 0x12A2), stadium_cart::kLayouts[1].length);
  EXPECT_EQ(get16(n.wram, 0x12A4), stadium_cart::kLayouts[1].width);
  EXPECT_EQ(get16(n.wram, 0x11F0), 0x9000);
  EXPECT_EQ(get16(n.wram, 0x00BE), 0x0000);
  EXPECT_EQ(get16(n.wram, stadium_cart::kHandlerNoteA + 2 * 5), 2 * 5);  // kind 5's handler ran
  EXPECT_EQ(get16(n.wram, stadium_cart::kHandlerNoteA + 2 * 3), 2 * 3);
  EXPECT_EQ(get16(n.wram, 0x00D0), kRestarts);
  frame_compare::expect_same(n, i);
}

}  // namespace
