// The commentary requests over frames: a synthetic cartridge's reset sets
// up the clocks, the camera and the layout of the injury-time line; each
// frame's logic in bank $86 empties the queue with the clearance request,
// sets the scores, the control words, the competition word and the table
// index from the frame counter, and runs the requests, the table request,
// the result commentary, the end-of-match cues and the injury-time line
// (with 16-bit registers, as the game calls them). The frames run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_d/commentary_d_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 12;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("COMMENTARY D FRAMES");
  frame_compare::put_readings(cart);
  commentary_d_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return frame_compare::covered(at); });
  const std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x00, 0x8D, 0x56, 0x1E,  // LDA #0; STA $1E56: commentary on
      0x8D, 0xC4, 0x17,                    // STA $17C4: not held
      0x8D, 0xA2, 0x17,                    // STA $17A2: an empty queue
      0x8D, 0xBC, 0x00,                    // STA $00BC: no restart
      0x8D, 0xD2, 0x16,                    // STA $16D2: the screen clock at 0
      0x8D, 0xC0, 0x17,                    // STA $17C0
      0x8D, 0xE8, 0x00,                    // STA $00E8: an ordinary match
      0x8D, 0x86, 0x00,                    // STA $0086: layout 0
      0xA9, 0x01, 0x00, 0x8D, 0xD0, 0x16,  // LDA #1; STA $16D0: the game clock runs
      0xA9, 0x00, 0x02, 0x8D, 0xC0, 0x13,  // LDA #$0200; STA $13C0: the camera in the window
      0xA9, 0x0F, 0x00, 0x8D, 0xA0, 0x1E,  // LDA #$0F; STA $1EA0: full brightness
  };
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x86,  // JSL $86:F000 frame logic
                                   });
  std::vector<uint8_t> step;
  append_jsl(step, 0x86D742);
  append(step, {
                   0xA5, 0x3A, 0x29, 0x03, 0x00, 0x8D, 0xA2, 0x0D,        // LDA $3A; AND #3; STA $0DA2
                   0xA5, 0x3A, 0x4A, 0x29, 0x03, 0x00, 0x8D, 0xA2, 0x0E,  // LDA $3A; LSR; AND #3; STA $0EA2
                   0xA5, 0x3A, 0x29, 0x02, 0x00, 0x8D, 0xA4, 0x0D,        // LDA $3A; AND #2; STA $0DA4
                   0xA5, 0x3A, 0x4A, 0x4A, 0x29, 0x02, 0x00, 0x8D, 0xA4, 0x0E,  // ... LSR; LSR; AND #2; STA $0EA4
                   0xA5, 0x3A, 0x0A, 0x0A, 0x8F, 0x07, 0xDE, 0x7E,              // LDA $3A; ASL; ASL; STA $7E:DE07
                   0xA5, 0x3A, 0x29, 0x03, 0x00, 0x8F, 0x11, 0xDE, 0x7E,        // LDA $3A; AND #3; STA $7E:DE11
               });
  for (uint32_t request : {0x86D69Cu, 0x86D6EBu, 0x86D656u, 0x86D762u, 0x86D767u, 0x86D4F3u, 0x86D5D4u, 0x86D83Du})
    append_jsl(step, request);
  append(step, {0x20, 0xA8, 0xD5,  // JSR $D5A8: the end-of-match cues
                0x20, 0xAB, 0xD7,  // JSR $D7AB: the injury-time line
                0x6B});            // RTL
  cart.put(0x86F000, step.data(), step.size());
  return cart.build();
}

TEST(CommentaryRequestFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames);
  const frame_compare::Run i = run_frames(rom, false, kFrames);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x06D742), kFrames);
  EXPECT_EQ(at(0x06D69C), kFrames);
  EXPECT_EQ(at(0x06D6EB), kFrames);
  EXPECT_EQ(at(0x06D4F3), kFrames);
  EXPECT_EQ(at(0x06D5D4), kFrames);
  EXPECT_EQ(at(0x06D7AB), kFrames);
  // Draws and results both come up, the table request both ways, the
  // injury-time line once.
  EXPECT_GT(at(0x06D5E8), 0);
  EXPECT_GT(at(0x06D5E4), 0);
  EXPECT_GT(at(0x06D501), 0);
  EXPECT_GT(at(0x06D509), 0);
  EXPECT_EQ(at(0x06D7C7), 1);
  EXPECT_EQ(get16(n.wram, 0x17C0) & 0x0100, 0x0100);
  frame_compare::expect_same(n, i);
}

}  // namespace
