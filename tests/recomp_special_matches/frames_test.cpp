// The special match steps over frames: a synthetic cartridge's reset makes
// the kick-off steps of a type-5 attempt ($0C:AB9F, $0C:AE2C, $0C:AE94) and
// its set-up $0C:ABBE, which builds the markers' situation; each frame's
// vertical blank sends the VRAM queue and runs the frame step $0C:A9A1 and
// the per-kind play step $0C:AB1B. Between frames a marker is moved under
// the player, the start timer is cut short, a goal stops play and the end
// delay is cut to its last frame. The reset also starts the presentation
// roll ($0C:AFC9) and every frame steps it ($0C:AFE8), so its cues draw
// their records and its rows are blanked. The frames run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 40;
constexpr int kMarkerFrame = 4;
constexpr int kStartFrame = 6;
constexpr int kGoalFrame = 16;
constexpr int kEndFrame = 30;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SPECIAL FRAMES");
  frame_compare::put_readings(cart);
  special_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return frame_compare::covered(at); });
  put_map_blocks(cart);  // the records of the roll's cues
  std::vector<uint8_t> setup = {0xC2, 0x30};  // REP #$30
  for (uint32_t step : {0x8CAB9Fu, 0x8CAE2Cu, 0x8CAE94u, 0x8CABBEu, 0x8CAFC9u}) append_jsl(setup, step);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0xA1, 0xA9, 0x8C,  // JSL $8C:A9A1: the frame step
                                       0x22, 0x1B, 0xAB, 0x8C,  // JSL $8C:AB1B: the per-kind step
                                       0x22, 0xE8, 0xAF, 0x8C,  // JSL $8C:AFE8: the presentation roll
                                   });
  return cart.build();
}

// A type-5 attempt of kind 0, variant 1, before its kick-off: the pages in
// play, both teams' line-ups, the pitch, the view origin and the clocks.
void scene(uint8_t *w) {
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  put16(w, 0x00E8, 5);
  put16(w, 0xD708, 0);
  put16(w, 0xD70A, 1);
  put16(w, 0x1EA0, 15);
  put16(w, 0x0098, 0x0040);
  put16(w, 0x009A, 0x0020);
  put16(w, 0x12A6, 0x0100);
  put16(w, 0x12A8, 0x0100);
  for (uint16_t p = 0x0500; p <= 0x1A00; p += 0x100) put16(w, p + 0x30, p == 0x1300 ? 0 : 1);
  put16(w, 0x14F0, 0x0021);
  put16(w, 0x14F2, 0x4500);
  put16(w, 0x14F4, 0x0008);
  put16(w, 0x14F6, 0x1200);
  put16(w, 0x042A, 0x0240);
}

// What the two runs set besides the native block sites.
frame_compare::Options options() {
  frame_compare::Options opt;
  opt.echo_sound = true;
  opt.wram = scene;
  opt.before = [](int f) {
    uint8_t *w = g_cpu.wram;
    if (f == kMarkerFrame) {
      // The marker $0700 under the player on $0F00.
      put16(w, 0x0708, (uint16_t)(get16(w, 0x0F08) - 0x0008 + 2));
      put16(w, 0x070C, (uint16_t)(get16(w, 0x0F0C) - 0x0006 + 2));
    }
    if (f == kStartFrame) put16(w, 0x06B8, 2);
    if (f == kGoalFrame) put16(w, 0x00BA, 5);
    if (f == kEndFrame) put16(w, 0x00E6, 1);
  };
  return opt;
}

TEST(SpecialFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x0CABBE), 1);
  EXPECT_EQ(at(0x0CAC5F), 1);  // the markers' situation
  EXPECT_EQ(at(0x0CA9A1), kFrames);
  EXPECT_EQ(at(0x0CAB49), kFrames);
  EXPECT_EQ(at(0x0CAA31), 1);  // the first frame of the stoppage, once
  EXPECT_EQ(at(0x248BBB), 1);  // the result record
  EXPECT_EQ(get16(n.wram, 0x06B4), 4);       // one marker taken
  EXPECT_EQ(get16(n.wram, 0x0700), 0);
  EXPECT_EQ(get16(n.wram, 0xD716), 1);       // the start signal
  EXPECT_EQ(get16(n.wram, 0xD70C), 0x4000);  // a goal without all the markers: a failure
  EXPECT_EQ(get16(n.wram, 0xD712), 0xFFF6);
  EXPECT_EQ(get16(n.wram, 0x0070), 9);       // game mode 9 after the end delay
  EXPECT_EQ(get16(n.wram, 0x13F4), kFrames / 2);
  EXPECT_EQ(get16(n.wram, 0x19B6), 4);  // table A up to its threshold 6
  EXPECT_EQ(get16(n.wram, 0x19B8), 4);  // table B one a frame, up to its threshold 9
  EXPECT_EQ(at(0x0A9AEE), 5);           // positions 0 (once), 8 and 16 (twice each)
  frame_compare::expect_same(n, i);
}

}  // namespace
