// The replay scene's routines over frames: a synthetic cartridge's frame
// logic sets the pre-match scene up on its first frame ($98:FA90, which
// places both figures and starts their animation), then every frame steps
// the figures ($98:FB18), refreshes the six extra objects ($98:FB34), three
// of which follow the figures and queue their companion tiles as the
// frames change, and sets the home-ground and clash flags for the frame's
// base layout ($98:FA2D). The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_replay_scene/replay_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("REPLAY SCENE");
  frame_compare::put_readings(cart);
  const replay_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  replay_cart::put(put);
  // Companion pictures for the figures' frames: frame record i's +6 (its
  // tile number is the low byte of the next record's first word, i + 1).
  for (int i = 0; i < anim_cart::kFrameCount; i++)
    if (i % 4 != 3) put(0x820000 | (uint16_t)(anim_cart::frame(i) + 6), {(uint8_t)(0x20 + i), 0x97});
  // The tables of the team colour set-up that the scene's set-up calls.
  colours_cart::put_colours([&cart](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x80, 0x1E,  // INC $1E80: the frame
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0xC9, 0x01, 0x00,  // CMP #1
      0xD0, 0x04,        // BNE +4: the set-up on the first frame only
  };
  append_jsl(step, 0x98FA90);
  append_jsl(step, 0x98FB18);
  append_jsl(step, 0x98FB34);
  step.insert(step.end(), {0xAD, 0x80, 0x1E,   // LDA $1E80
                           0x29, 0x07, 0x00,   // AND #7
                           0x85, 0x86});       // STA $86: the frame's base layout
  append_jsl(step, 0x98FA2D);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: the figures laid out for the sprite animation, three
// extra objects following them in slots 1-3, the team words of a clash.
void world() {
  uint8_t *w = g_cpu.wram;
  replay_cart::put_animated(w, 0x0500, 2, 0x04);
  replay_cart::put_animated(w, 0x1000, 5, 0x06);
  const replay_cart::Extra e[6] = {
      {0x0500, 0, 0, 1, 0, 0}, {0x1000, 0, 3, 2, 0, 0}, {0x0500, 0, 6, 3, 0, 0}, {}, {}, {},
  };
  replay_cart::put_extras(w, e);
  replay_cart::loader_free(w);
  put16(w, 0x0DA0, 0x0010);
  put16(w, 0x0EA0, 0x0012);
  put16(w, 0x0DA4, 0x8002);
  put16(w, 0x0EA4, 0x0002);
  put16(w, 0x1E80, 0);
}

TEST(ReplaySceneFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = world;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x18FA90), 1);
  EXPECT_EQ(at(0x18FB00), 2);
  EXPECT_EQ(at(0x18FB18), kFrames);
  EXPECT_EQ(at(0x18FB34), kFrames);
  EXPECT_EQ(at(0x18FA2D), kFrames);
  EXPECT_EQ(at(0x18FA53), kFrames);
  EXPECT_GT(at(0x18FBC1), 0);  // companion tiles queued
  frame_compare::expect_same(n, i);
}

}  // namespace
