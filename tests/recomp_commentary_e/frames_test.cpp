// The one-event requests over frames: a synthetic cartridge's frame logic
// in bank $86 derives the period, the match type, the free-kick word and
// the stadium sound flag from the frame counter, starts each frame with an
// empty queue and makes every 16-bit request and cue of the package, then
// the ball-control line and the foul with 8-bit registers. The frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_e/commentary_e_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 10;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("REQUEST FRAMES");
  frame_compare::put_readings(cart);
  commentary_e_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return frame_compare::covered(at); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({
                                0xA9, 0x03, 0x00, 0x8D, 0x86, 0x00,  // LDA #3; STA $0086: the stadium layout
                                0xA9, 0x05, 0x09, 0x8D, 0xC4, 0x00,  // LDA #$0905; STA $00C4: the booked player
                                // LDA #1; STA $1E56: commentary off, so the 8-bit requests' pushes (the
                                // game's 16-bit push read at 8 bits) only record their words
                                0xA9, 0x01, 0x00, 0x8D, 0x56, 0x1E,
                            }));
  skeleton::put_frame_vblank(cart, {
                                       0xEE, 0x3A, 0x00,        // INC $003A: the frame counter
                                       0x22, 0x00, 0xF0, 0x86,  // JSL $86:F000 frame logic
                                   });
  std::vector<uint8_t> step = {
      0x9C, 0xA2, 0x17,                    // STZ $17A2: the queue from its start
      0xAD, 0x3A, 0x00, 0x8D, 0xA8, 0x00,  // LDA $003A; STA $00A8: the period
      0x29, 0x07, 0x00, 0x8D, 0xE8, 0x00,  // AND #7; STA $00E8: the match type
      0x29, 0x02, 0x00,                    // AND #2
      0x8F, 0x54, 0xD8, 0x7E,              // STA $7E:D854: the free-kick word
      0xAD, 0x3A, 0x00, 0x29, 0x04, 0x00,  // LDA $003A; AND #4
      0x8D, 0xCC, 0x17,                    // STA $17CC: the stadium sound flag
      0xAD, 0x3A, 0x00, 0x29, 0x02, 0x00,  // LDA $003A; AND #2
      0x8D, 0x50, 0x1E,                    // STA $1E50
  };
  for (uint32_t entry : {0x86D8F1u, 0x86D8C3u, 0x86D8D6u, 0x86D920u, 0x86D92Eu, 0x86D94Eu, 0x86D962u, 0x86D972u,
                         0x86D985u, 0x86DB4Fu, 0x86DC03u, 0x86DC46u, 0x86DC7Eu, 0x86DC8Eu, 0x86DDC6u, 0x86DDCBu})
    append_jsl(step, entry);
  append(step, {0x9C, 0xA2, 0x17,   // STZ $17A2: room for the check
                0xE2, 0x30});       // SEP #$30
  append_jsl(step, 0x86D8B7);
  append_jsl(step, 0x86D90D);
  append(step, {0xC2, 0x30, 0x6B});  // REP #$30; RTL
  cart.put(0x86F000, step.data(), step.size());
  return cart.build();
}

TEST(RequestFrames, NativeAndInterpretedFramesAgree) {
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
  for (uint32_t entry : {0x06D8C3u, 0x06D8D6u, 0x06D8F1u, 0x06D920u, 0x06D92Eu, 0x06D94Eu, 0x06D972u, 0x06D985u,
                         0x06DB4Fu, 0x06DC03u, 0x06DC46u, 0x06DC7Eu, 0x06DC8Eu, 0x06DDC6u, 0x06DDCBu, 0x06D8B7u,
                         0x06D90Du, 0x06DD03u, 0x06DC5Bu})
    EXPECT_GE(at(entry), kFrames) << std::hex << entry;
  EXPECT_GT(at(0x06D906), 0);  // "No Foul" said on some frames
  EXPECT_GT(at(0x06D90C), 0);  // and withheld on others
  EXPECT_GT(at(0x06D52E), 0);  // odd periods
  EXPECT_GT(at(0x06DDD0), 0);  // the indirect free-kick word
  EXPECT_GT(at(0x06D537), 0);  // and its sound
  EXPECT_GT(at(0x06D96B), 0);  // the free-kick sound
  EXPECT_GT(at(0x06DC4B), 0);  // the stadium cue's sounds
  EXPECT_GT(at(0x06DC7D), 0);  // cues that do nothing
  frame_compare::expect_same(n, i);
}

}  // namespace
