// The layout routines over frames: a synthetic cartridge's frame logic puts
// the ball of each frame (layout, height, pitch position, velocity signs,
// direction and the rebound-sound latch, from a per-frame table) on the
// ball page and runs the layout dispatcher $83:A07C through its table, as
// the ball update does, keeping each frame's carry. The frames visit every
// kind of result of the five layouts $83:A3BE-$83:A7EE: an x rebound, a y
// rebound with and without its sound, the silent y rebound, the carry set
// without a rebound and no band at all. They run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
constexpr uint16_t kFrameWord = 0x1E80, kCarries = 0x1E82;
constexpr uint32_t kRows = 0x81F200;  // 16 bytes a frame

// Layout index, height, pitch x, pitch y, vx, vy, direction, latch.
struct Row {
  uint16_t layout;
  int16_t h, x, y, vx, vy;
  uint16_t direction, latch;
};
const Row kBalls[kFrames + 1] = {
    {},
    {3, 0, -90, 50, -1, 1, 8, 0},      // $83:A3BE: the shallow low-x band, x rebound
    {4, 0, 100, -49, 1, -1, 8, 0},     // $83:A4C9: past the low band, carry set
    {5, -10, 500, -45, 1, -1, 40, 0},  // $83:A567: the low band, y rebound with its sound
    {6, 0, 1000, -100, 1, 2, 8, 1},    // $83:A661: beyond -88, y rebound, latched
    {7, 0, 1000, -100, 1, 1, 16, 0},   // $83:A7EE: the silent y rebound
    {7, 0, 608, 620, 1, 0, 8, 0},      // $83:A7EE: an open stretch, carry set
    {3, -32, 700, -90, 1, -1, 8, 0},   // $83:A3BE: its side stage, y rebound
    {5, 0, 1000, 300, 1, 1, 8, 0},     // $83:A567: no band
    {6, 0, -200, 300, -1, 1, 40, 0},   // $83:A661: the deep low-x band, x rebound, carry clear
    {4, 0, 680, 770, 1, 0, 0, 0},      // $83:A4C9: the middle high band, y rebound
};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("LAYOUTS B");
  frame_compare::put_readings(cart);
  // The dispatcher's table: indexes 3-7 name this package's layouts.
  const uint16_t table[8] = {0xA09C, 0xA1B7, 0xA299, 0xA3BE, 0xA4C9, 0xA567, 0xA661, 0xA7EE};
  frame_compare::put_words(cart, 0x83A08C, table, 8);
  std::vector<uint16_t> rows;
  for (const Row &r : kBalls)
    rows.insert(rows.end(), {r.layout, (uint16_t)r.h, (uint16_t)r.x, (uint16_t)r.y, (uint16_t)r.vx, (uint16_t)r.vy,
                             r.direction, r.latch});
  frame_compare::put_words(cart, kRows, rows.data(), (int)rows.size());
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,        // INC $1E80: the frame
      0xAD, 0x80, 0x1E,        // LDA $1E80
      0x0A, 0x0A, 0x0A, 0x0A,  // ASL A (x4): its row
      0xAA,                    // TAX
  };
  const uint16_t fields[8] = {0x0086, 0x0410, 0x042A, 0x042C, 0x0424, 0x0428, 0x0452, 0x17C8};
  for (int i = 0; i < 8; i++) {
    const uint16_t src = (uint16_t)(kRows + 2 * i);
    step.insert(step.end(), {0xBF, (uint8_t)src, (uint8_t)(src >> 8), 0x81,          // LDA $81:row,X
                             0x8D, (uint8_t)fields[i], (uint8_t)(fields[i] >> 8)});  // STA field
  }
  step.insert(step.end(), {
                              0xA2, 0x00, 0x04,  // LDX #$0400
                              0x20, 0x7C, 0xA0,  // JSR $A07C: the stadium layout
                              0x2E, 0x82, 0x1E,  // ROL $1E82: the frame's carry
                              0x6B,              // RTL
                          });
  cart.put(0x83F000, step.data(), step.size());
  return cart.build();
}

// After the reset: the ball in the 256 x 256 area at the view origin, the
// previous position a step back, the sound queue empty.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0408, 0x0040);
  put16(w, 0x040C, 0x0030);
  put16(w, 0x19E0, 0x0041);
  put16(w, 0x19E2, 0x0101);
  put16(w, 0x19E4, 0x0032);
  put16(w, 0x19E6, 0x0202);
  put16(w, 0x19E8, 0x0000);
  put16(w, 0x19EA, 0x0303);
  put16(w, kFrameWord, 0);
  put16(w, kCarries, 0);
  w[0x004E] = 0;
  w[0x004F] = 0;
}

TEST(LayoutsBFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = ball_in_play;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto seen = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: each layout on its frames, the exits where they rebound.
  EXPECT_EQ(seen(0x03A3BE), 2);
  EXPECT_EQ(seen(0x03A4C9), 2);
  EXPECT_EQ(seen(0x03A567), 2);
  EXPECT_EQ(seen(0x03A661), 2);
  EXPECT_EQ(seen(0x03A7EE), 2);
  EXPECT_EQ(seen(0x03A820), 2);  // the x rebounds
  EXPECT_EQ(seen(0x03A84A), 4);  // the y rebounds with the sound test
  EXPECT_EQ(seen(0x03A874), 5);  // ... and the silent one
  // The carries, frame 1 in bit 9: x rebound (heading 8), set, y, y, y, set,
  // y, clear, x rebound (heading 40), y.
  EXPECT_EQ(get16(n.wram.data(), kCarries), 0x03F9);
  frame_compare::expect_same(n, i);
}

}  // namespace
