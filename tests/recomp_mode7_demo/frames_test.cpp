// The cues and the demonstration over frames: a synthetic cartridge's
// first frame resets the cues, resets the demonstration's countdown, sets
// the next demonstration up and runs the situation entry; every frame puts
// the ball at the next x of its own table and runs the per-frame cue step,
// then counts the frame at full brightness, so that the countdown (cut
// short to a few frames) ends the demonstration. The ball runs down to the
// low end of team 1 (whose control word the set-up gives bit 15) and back,
// through zone changes, an end cue, its switch-off and the halfway
// release. The frames run through the frame bridge with the package
// native and again all interpreted: work RAM, VRAM, colour memory and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_demo/demo_world.h"
#include "tests/support/bytes.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 9;
// Frame k's x (k from 1). Layout 5: low near mark $01A8, low far $0328,
// low-end mark $0150; the halfway band $0380-$0480.
const uint16_t kBallX[kFrames + 1] = {0x0000, 0x0600, 0x0400, 0x0250, 0x0150, 0x0080,
                                      0x0280, 0x0090, 0x0400, 0x0500};
constexpr uint32_t kBallTable = 0x81F200;
constexpr uint16_t kFrameWord = 0x1F00;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 DEMO");
  frame_compare::put_readings(cart);
  demo_world::put(cart, frame_compare::covered);
  frame_compare::put_words(cart, kBallTable, kBallX, kFrames + 1);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xAD, 0x00, 0x1F,  // LDA $1F00: the frame
      0xD0, 0x00,        // BNE past the first frame's set-up (offset below)
  };
  const size_t skip = step.size() - 1;
  append_jsl(step, 0xA4B921);  // the cues' reset
  append_jsl(step, 0xA4B3D3);  // the countdown's reset
  append_jsl(step, 0xA4B3E3);  // the demonstration's set-up
  step.insert(step.end(), {0xA9, 0x03, 0x00, 0x85, 0x64});  // LDA #3; STA $64: a short countdown
  append_jsl(step, 0xA4B97F);  // the situation entry ($7E:E52A = 0)
  step[skip] = (uint8_t)(step.size() - skip - 1);
  step.insert(step.end(), {
                              0xEE, 0x00, 0x1F,  // INC $1F00
                              0xAD, 0x00, 0x1F,  // LDA $1F00
                              0x0A, 0xAA,        // ASL A; TAX
                              0xBD, 0x00, 0xF2,  // LDA $F200,X
                              0x8D, 0x2A, 0x04,  // STA $042A: the ball's x
                          });
  append_jsl(step, 0xA4B92E);  // the frame's cues
  step.insert(step.end(), {0xA9, 0x0F, 0x00, 0x8D, 0xA0, 0x1E});  // LDA #$0F; STA $1EA0: full brightness
  append_jsl(step, 0xA4B481);  // the idle countdown
  step.push_back(0x6B);        // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// The match world the cues look at: team 1's player holds the ball, the
// pitch is $0800 long, an ordinary match in play, the sound queue empty.
void world(uint8_t *w) {
  put16(w, kFrameWord, 0);
  put16(w, 0x1FF8, 5);  // the demonstration counter
  put16(w, 0x12A2, demo_cart::kPitchLength);
  put16(w, 0x00A6, 0x0700);
  put16(w, 0x00C8, 0x1200);
  put16(w, 0x0700 + 0x9A, 0x0D00);
  put16(w, 0x1200 + 0x9A, 0x0E00);
  put16(w, 0x1522, 0x0003);
  put16(w, 0xE52A, 0);
  w[0x004E] = 0;
  w[0x004F] = 0;
}

TEST(Mode7DemoFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {.after_reset = [] { world(g_cpu.wram); }};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24B921), 1);
  EXPECT_EQ(at(0x24B3D3), 1);
  EXPECT_EQ(at(0x24B3E3), 1);
  EXPECT_EQ(at(0x24B97F), 1);
  EXPECT_EQ(at(0x24B92E), kFrames);
  EXPECT_EQ(at(0x24B9A3), kFrames + 1);  // each frame's and the situation's
  EXPECT_EQ(at(0x24B481), kFrames);
  EXPECT_EQ(at(0x24B48E), 1);  // the third counted frame ends it
  EXPECT_EQ(at(0x24BA75), 2);  // an end cue switched off: zone 2 to 1, then in the band
  EXPECT_GE(at(0x24BB03), 1);  // a halfway release
  EXPECT_GE(at(0x24BB0D), 1);  // an end cue started
  // The demonstration's end state, its layout and the next counter.
  EXPECT_EQ(n.wram[0x0036], 1);
  EXPECT_EQ(n.wram[0x0086], 5);
  EXPECT_EQ(n.wram[0x1FF8], 6);
  frame_compare::expect_same(n, i);
}

}  // namespace
