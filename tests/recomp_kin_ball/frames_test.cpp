// The ball's arrival divides and predicted coordinates end to end: a
// synthetic cartridge whose vertical blank moves the ball (its velocity
// turning a little every frame), refreshes its pitch coordinates ($80:DCA9)
// and, for a player page, asks when the ball reaches the side line, the
// player's y and pitch x, an end line and the inner line ($80:D80F,
// $80:D82F, $80:D84E, $80:D878, $80:D8BF; the last two also with 8-bit
// registers) and where it will then be ($80:D8F3, $80:D923, the first also
// with 8-bit registers). Twelve frames run through the frame bridge with the
// package native and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes (the divider's and the multiplier's) must
// agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 12;
constexpr uint32_t kFrameStep = 0x80F000;
constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kPlayer = 0x0500;

// PEA page; PLD: the object's page as the direct page.
void page(std::vector<uint8_t> &code, uint16_t p) { append(code, {0xF4, (uint8_t)p, (uint8_t)(p >> 8), 0x2B}); }

std::vector<uint8_t> frame_step() {
  std::vector<uint8_t> code;
  // The ball: x += its whole x velocity, y likewise; the 8.8 velocities
  // turn by +$30 (y) and -$20 (x) a frame.
  append(code, {0xAD, 0x08, 0x04, 0x18, 0x6D, 0x24, 0x04, 0x8D, 0x08, 0x04});
  append(code, {0xAD, 0x0C, 0x04, 0x18, 0x6D, 0x28, 0x04, 0x8D, 0x0C, 0x04});
  append(code, {0xAD, 0x27, 0x04, 0x18, 0x69, 0x30, 0x00, 0x8D, 0x27, 0x04});
  append(code, {0xAD, 0x23, 0x04, 0x38, 0xE9, 0x20, 0x00, 0x8D, 0x23, 0x04});
  page(code, kBall);
  append_jsl(code, 0x80DCA9);
  page(code, kPlayer);
  // The side line, then the predicted pitch y there (skipped for N).
  append_jsl(code, 0x80D80F);
  append(code, {0x84, 0xA0, 0x30, 0x06});  // STY $A0; BMI +6
  append_jsl(code, 0x80D8F3);
  append(code, {0x85, 0xA2});  // STA $A2
  // The end line, then the predicted x there.
  append_jsl(code, 0x80D878);
  append(code, {0x84, 0xA4, 0x30, 0x06});
  append_jsl(code, 0x80D923);
  append(code, {0x85, 0xA6});
  // The player's y and pitch x, the inner line.
  append_jsl(code, 0x80D82F);
  append(code, {0x84, 0xA8});
  append_jsl(code, 0x80D84E);
  append(code, {0x84, 0xAA});
  append_jsl(code, 0x80D8BF);
  append(code, {0x84, 0xAC});
  // The same with 8-bit registers: the end line, the pitch x, the
  // predicted pitch y (each returns with a 16-bit accumulator).
  append(code, {0xE2, 0x30});
  append_jsl(code, 0x80D878);
  append(code, {0xE2, 0x30, 0x84, 0xAE});
  append_jsl(code, 0x80D84E);
  append(code, {0xE2, 0x30, 0x84, 0xAF});
  append_jsl(code, 0x80D8F3);
  append(code, {0xC2, 0x30, 0x85, 0xB0});  // REP #$30; STA $B0
  page(code, 0x0000);
  append(code, {0x6B});  // RTL
  return code;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL ARRIVALS");
  frame_compare::put_readings(cart);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}, 0x81));
  skeleton::put_vblank(cart, {0x22, (uint8_t)kFrameStep, (uint8_t)(kFrameStep >> 8), (uint8_t)(kFrameStep >> 16)});
  const std::vector<uint8_t> step = frame_step();
  cart.put(kFrameStep, step.data(), step.size());
  return cart.build();
}

// The pitch (length $0500, width $0380), the view origin, the ball moving
// up and to the right, and a player on the side at the pitch length.
void scene(uint8_t *w) {
  put16(w, 0x0098, 0x0120);
  put16(w, 0x009A, 0xFF80);
  put16(w, 0x12A2, 0x0500);
  put16(w, 0x12A4, 0x0380);
  put16(w, kBall + 0x08, 0x02A0);
  put16(w, kBall + 0x0C, 0x0240);
  put16(w, kBall + 0x23, 0x0240);
  put16(w, kBall + 0x27, 0xFE70);
  w[kBall + 0x29] = 0xFF;
  put16(w, kPlayer + 0x0C, 0x0200);
  put16(w, kPlayer + 0x2A, 0x0300);
  put16(w, kPlayer + 0x6E, 0x0001);
}

TEST(BallArrivalFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_TRUE(i.sites.empty());
  // Every entry ran natively in every frame.
  for (uint32_t entry : {0x00D80Fu, 0x00D82Fu, 0x00D8BFu})
    EXPECT_EQ(frame_compare::count_sites(n.sites, {entry}), kFrames) << std::hex << entry;
  for (uint32_t entry : {0x00D878u, 0x00D84Eu}) EXPECT_EQ(frame_compare::count_sites(n.sites, {entry}), 2 * kFrames);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x00D8F3u}), kFrames);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x00D8A0u}), kFrames);  // the divide tail
  frame_compare::expect_same(n, i);
}

}  // namespace
