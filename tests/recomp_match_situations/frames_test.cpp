// The per-situation step over frames: each frame's vertical blank runs
// $0B:DBBB with a 16-bit accumulator and again with an 8-bit index, for
// the situation number the host sets before the frame (0-11 in turn), so
// situation 7's step sets the +$E8 words and the others return at once.
// The frames run through the frame bridge with the package native and
// again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_match_situations/situation_cart.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 14;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SITUATION FRAMES");
  frame_compare::put_readings(cart);
  situation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({0xC2, 0x30}));  // REP #$30
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0xBB, 0xDB, 0x8B,  // JSL $8B:DBBB
                                       0xEE, 0xE8, 0x0D,        // INC $0DE8
                                       0xE2, 0x10,              // SEP #$10
                                       0x22, 0xBB, 0xDB, 0x8B,  // JSL $8B:DBBB, 8-bit index
                                       0xC2, 0x30,              // REP #$30
                                   });
  return cart.build();
}

// What the two runs set besides the native block sites.
frame_compare::Options options() {
  frame_compare::Options opt;
  opt.before = [](int f) {
    uint8_t *w = g_cpu.wram;
    put16(w, 0xE52A, (uint16_t)(f % situation_cart::kSituations));
    put16(w, 0x0EE8, 0x2222);
  };
  return opt;
}

TEST(SituationFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames, options());
  const frame_compare::Run i = run_frames(rom, false, kFrames, options());
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x0BDBBB), 2 * kFrames);
  EXPECT_EQ(at(0x0BDBDD), 2);  // situation 7, twice in frame 7
  EXPECT_EQ(at(0x0BDBDC), 2 * kFrames - 2);
  // Situation 7's $0300 (its second step undoes the count between them),
  // counted up once in each of the frames 8-13.
  EXPECT_EQ(get16(n.wram, 0x0DE8), 0x0300 + kFrames - 8);
  EXPECT_EQ(get16(n.wram, 0x0EE8), 0x2222);
  frame_compare::expect_same(n, i);
}

}  // namespace
