// The launch entry handlers over frames: a synthetic cartridge's frame
// logic gives the ball a new state each frame (from a per-frame table) and
// the frame number as its launch row (so rows past 11 come too) and runs
// the entry dispatcher $83:956E, which jumps to each handler built here in
// turn; the settle-or-lift comes once after a ground roll (the ball rests
// and rolls) and twice after a launch (the ball is lifted). A few frames
// run through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_launch_tables/launch_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 17;
// What each frame logs after its launch: the vertical velocity, gravity,
// countdown, probe words, state and animation countdown.
const uint16_t kLogged[8] = {0x0436, 0x0434, 0x0458, 0x0454, 0x1B90, 0x1BAC, 0x0430, 0x0416};
// The new state per frame (1-17; entry 0 unused): states 0-13 run the
// handlers in launch_cart::kHandlers.
const uint16_t kStates[kFrames + 1] = {0, 3, 2, 0, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 0};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL LAUNCHES");
  frame_compare::put_readings(cart);
  launch_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return frame_compare::covered(at); });
  frame_compare::put_words(cart, 0x81F200, kStates, kFrames + 1);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,  // INC $1E80: the frame
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0x8D, 0x56, 0x04,  // STA $0456: the launch row
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x8D, 0x30, 0x04,  // STA $0430: the new state
      0xA2, 0x00, 0x04,  // LDX #$0400
  };
  append_jsl(step, 0x83956E);
  // The frame's launch into the log at $7F:0000 + 16 x frame.
  step.insert(step.end(), {0xAD, 0x80, 0x1E, 0x0A, 0x0A, 0x0A, 0x0A, 0xAA});  // LDA $1E80; ASL x4; TAX
  for (int k = 0; k < 8; k++) {
    const uint16_t from = kLogged[k];
    step.insert(step.end(), {0xAD, (uint8_t)from, (uint8_t)(from >> 8),   // LDA from
                             0x9F, (uint8_t)(2 * k), 0x00, 0x7F});        // STA $7F:00nn,X
  }
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a ball in play with ground velocity, a height and a
// vertical velocity, the lift flag of $83:977B set, play running.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0422, 0x8000);
  put16(w, 0x0424, 0xFFFE);  // x -1.5
  put16(w, 0x0426, 0x4000);
  put16(w, 0x0428, 0x0002);  // y 2.25
  put16(w, 0x0410, 0xFFF0);
  put16(w, 0x0434, 0x4000);
  put16(w, 0x0436, 0x0001);
  put16(w, 0x0458, 0x1000);
  put16(w, 0x046E, 0x0002);
  put16(w, 0x0470, 0x0003);
  put16(w, 0x1E4C, 0x0004);
  put16(w, 0x1E80, 0x0000);
  for (uint16_t m = launch_cart::kMarkMove; m <= launch_cart::kMarkPushAtFollow; m += 2) put16(w, m, 0);
}

TEST(BallLaunchFrames, NativeAndInterpretedFramesAgree) {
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
  // Natively: the dispatcher every frame and each handler by its states.
  EXPECT_EQ(at(0x03956E), kFrames);
  EXPECT_EQ(at(0x039722), 3);  // state 0 twice, and the resting settle once
  EXPECT_EQ(at(0x03977B), 3);
  EXPECT_EQ(at(0x0397B8), 1);  // the resting path
  EXPECT_EQ(at(0x03979B), 2);  // the lift path
  EXPECT_EQ(at(0x039755), 1);
  for (uint32_t h : {0x039765u, 0x0397C6u, 0x0397DBu, 0x0397F0u, 0x039808u, 0x039826u, 0x03983Cu, 0x039858u,
                     0x039886u, 0x03989Bu, 0x0398D5u})
    EXPECT_EQ(at(h), 1) << std::hex << h;
  EXPECT_EQ(at(0x039640), 11);
  EXPECT_EQ(at(0x039604), 2 + 3);  // the lifted settles and the three set-up handlers
  // The movement helpers natively: five movement steps, five set-ups'
  // predictions; the three follow-ups natively.
  EXPECT_EQ(at(0x039B83), 5);
  EXPECT_EQ(at(0x039B3F), 5);
  EXPECT_EQ(at(0x039EC4), 3);
  // The log: frame 6 ($83:97C6, row 6) and frame 15 ($83:98D5, row 11).
  auto logged = [&](int frame, int k) { return get16(n.wram.data(), 0x10000 + 16 * frame + 2 * k); };
  EXPECT_EQ(logged(6, 0), launch_cart::table_word(0xA00F, 6));
  EXPECT_EQ(logged(6, 1), launch_cart::table_word(0xA027, 6));
  EXPECT_EQ(logged(6, 2), launch_cart::table_word(0xA03F, 6));
  EXPECT_EQ(logged(15, 0), launch_cart::table_word(0xA337, 11));
  EXPECT_EQ(logged(15, 2), 0x2000);
  EXPECT_EQ(logged(15, 4), 0);
  EXPECT_EQ(logged(4, 6), 1);  // the resting settle: state 1
  frame_compare::expect_same(n, i);
}

}  // namespace
