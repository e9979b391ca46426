// The offside passes and the player-change sequence over frames: a
// synthetic cartridge's frame logic makes the long calls of the
// player-change driver, the flag pass and the offside check in the order
// of the match frames, for 40 frames: a forward pass is examined and
// judged 32 frames later (offside is called), while both teams' sequences
// go from the start wait through the commentary request to the tile steps.
// The runs with the package native and all interpreted must leave the same
// work RAM, VRAM and colour memory and write the same registers in the
// same order.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/host/floor.h"
#include "tests/recomp_match_passes_b/passes_cart.h"
#include "tests/support/frame_compare.h"

namespace {

using namespace passes_cart;

constexpr int kFrames = 40;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OFFSIDE CHANGE");
  frame_compare::put_readings(cart);
  put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) {
    if (!frame_compare::covered(at)) cart.put(at, b.data(), b.size());
  });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {0xA9, 0x00, 0x00, 0x5B};  // LDA #$0000; TCD
  append_jsl(step, 0x83D980);
  append_jsl(step, 0x83D664);
  append_jsl(step, 0x83D5DB);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a forward pass waits to be examined, the judged player
// stands 70 beyond the line, and both teams' player changes are in their
// start wait.
void match_in_play() {
  bounce_deny_set(nullptr, 0);
  uint8_t *w = g_cpu.wram;
  Flags f;
  put_flags(w, f);
  Offside o;
  o.watch = 0;
  o.judged_x = 570;
  put_offside(w, o);
  put16(w, 0x00EA, 0);
  put16(w, 0x00EC, kPasser);
  put16(w, kJudged + 0x30, 1);
  put16(w, kJudged + 0x2A, 570);
  Change c;
  c.slot2 = 0x0905;
  c.timer = 3;
  put_change(w, c);
}

TEST(OffsideChangeFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the three passes every frame, the pass examined once, offside
  // called once, each team's commentary step and its tile steps.
  EXPECT_EQ(at(0x03D980), kFrames);
  EXPECT_EQ(at(0x03D664), kFrames);
  EXPECT_EQ(at(0x03D5DB), kFrames);
  EXPECT_EQ(at(0x03D6A4), 1);
  EXPECT_EQ(at(0x03D64D), 1);
  EXPECT_EQ(at(0x03D9E7), 2);
  EXPECT_GT(at(0x03DA38), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x00BA), 0x0004);
  EXPECT_EQ(get16(n.wram.data(), kChange1 + 0x2E), 2);
  frame_compare::expect_same(n, i);
}

}  // namespace
