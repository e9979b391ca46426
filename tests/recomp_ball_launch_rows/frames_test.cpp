// The vertical and countdown launch entry handlers over frames: a
// synthetic cartridge's frame logic gives the ball each frame a state, a
// launch row and a level from per-frame tables and runs the entry
// dispatcher $83:956E, which jumps to one of the eight handlers (and to the
// at-rest handler for a state past them). A few frames run through the
// frame bridge with the package native and again all interpreted: work
// RAM, VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_launch_rows/launch_rows_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
// Per frame (1-10; entry 0 unused): the state, the launch row, the level word.
const uint16_t kStates[kFrames + 1] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 9, 4};
const uint16_t kRows[kFrames + 1] = {0, 3, 15, 11, 0, 2, 12, 4, 1, 6, 3};
const uint16_t kLevels[kFrames + 1] = {0, 0x0001, 0x0002, 0x0023, 0x0004, 0x0007, 0x0009, 0x000C, 0x0017, 0x0000,
                                       0x0008};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL LAUNCH ROWS");
  frame_compare::put_readings(cart);
  launch_rows_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                        [](uint32_t at) { return frame_compare::covered(at); });
  frame_compare::put_words(cart, 0x81F200, kStates, kFrames + 1);
  frame_compare::put_words(cart, 0x81F220, kRows, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kLevels, kFrames + 1);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,  // INC $1E80: the frame
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x8D, 0x30, 0x04,  // STA $0430: the state
      0xBD, 0x20, 0xF2,  // LDA $F220,X
      0x8D, 0x56, 0x04,  // STA $0456: the launch row
      0xBD, 0x40, 0xF2,  // LDA $F240,X
      0x8D, 0xDC, 0x12,  // STA $12DC: the level
      0xA2, 0x00, 0x04,  // LDX #$0400
  };
  append_jsl(step, 0x83956E);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a ball rolling with an old launch, the stand-ins' words.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0422, 0x8000);
  put16(w, 0x0424, 0xFFFF);
  put16(w, 0x0426, 0x4000);
  put16(w, 0x0428, 0x0002);
  put16(w, 0x0434, 0x1111);
  put16(w, 0x0436, 0x0002);
  put16(w, 0x0458, 0x1234);
  put16(w, 0x1B90, 0x7777);
  launch_rows_cart::put_marks(w);
}

TEST(BallLaunchRowsFrames, NativeAndInterpretedFramesAgree) {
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
  // Natively: every handler by its states (state 4 twice), the steps they share.
  EXPECT_EQ(at(0x03956E), kFrames);
  for (uint32_t h : {0x0395D0u, 0x0395E7u, 0x03964Eu, 0x039666u, 0x039694u, 0x0396AFu, 0x0396E7u})
    EXPECT_EQ(at(h), 1) << std::hex << h;
  EXPECT_EQ(at(0x039676), 2);
  EXPECT_EQ(at(0x0396D8), 4);  // $83:9676 twice, $83:96AF, $83:96E7
  EXPECT_EQ(at(0x039686), 3);  // the block of $83:9676 twice, the JSL of $83:96E7
  EXPECT_EQ(at(0x0396F8), 3);
  EXPECT_EQ(at(0x0395BB), 1);
  // The follow-ups of $95E7, $9694, $96AF and $96E7 (native).
  EXPECT_EQ(at(0x039EC4), 4);
  frame_compare::expect_same(n, i);
}

}  // namespace
