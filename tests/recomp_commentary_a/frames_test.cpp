// The commentary routines over frames: a synthetic cartridge's reset runs
// the event-state reset $86:D407 and the timer set-up $86:D200; each
// frame's logic in bank $86 queues the match sound cues ($86:D222), sets
// the restart cue word ($86:D78E), steps a screen object's position by the
// frame counter ($86:DE25 with D on the object, 16-bit accumulator and
// 8-bit index), requests the kick-off word ($86:D527) and ends a period
// whose number follows the frame counter ($86:D53E). The frames run through
// the frame bridge with the package native and again all interpreted: work
// RAM, VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_a/commentary_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 12;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("COMMENTARY FRAMES");
  frame_compare::put_readings(cart);
  commentary_cart::put_tables(cart, [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup = {
      0xA9, 0x03, 0x00, 0x8F, 0x2A, 0xE5, 0x7E,  // LDA #3; STA $7E:E52A: situation 3
      0xA9, 0x00, 0x10, 0x8F, 0x07, 0xDE, 0x7E,  // LDA #$1000; STA $7E:DE07
      0xA9, 0x02, 0x00, 0x8D, 0xA2, 0x0D,        // LDA #2; STA $0DA2: team 1 scores 2
      0xA9, 0x01, 0x00, 0x8D, 0xA2, 0x0E,        // LDA #1; STA $0EA2: team 2 scores 1
      0xA9, 0x00, 0x00, 0x8D, 0x64, 0x15,        // LDA #0; STA $1564: threshold row 0
  };
  // The base points and the offsets of the object's steps.
  for (int i = 0; i < 6; i++) {
    const uint16_t v = (uint16_t)(0x0100 * (i + 1) + 0x10 * i);
    const std::vector<uint8_t> store = {0xA9, (uint8_t)v, (uint8_t)(v >> 8), 0x8D, (uint8_t)(2 * i), 0x15};
    setup.insert(setup.end(), store.begin(), store.end());
  }
  for (int s = 0; s < 16; s++) {
    const uint16_t v = (uint16_t)(((s * 0x13) & 0xFF) | ((0x100 - 3 * s) & 0xFF) << 8);
    const std::vector<uint8_t> store = {0xA9, (uint8_t)v, (uint8_t)(v >> 8), 0x8D, (uint8_t)(0x6A + 2 * s), 0x15};
    setup.insert(setup.end(), store.begin(), store.end());
  }
  append_jsl(setup, 0x86D407);
  append_jsl(setup, 0x86D200);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x86,  // JSL $86:F000 frame logic
                                   });
  std::vector<uint8_t> step;
  append_jsl(step, 0x86D222);
  append_jsl(step, 0x86D78E);
  const std::vector<uint8_t> object = {
      0xA5, 0x3A, 0x29, 0x0F, 0x00, 0x8D, 0x14, 0x03,  // LDA $3A; AND #$0F; STA $0314: the step
      0x0B,                                            // PHD
      0xF4, 0x00, 0x03, 0x2B,                          // PEA $0300; PLD
      0xE2, 0x10,                                      // SEP #$10
  };
  step.insert(step.end(), object.begin(), object.end());
  append_jsl(step, 0x86DE25);
  const std::vector<uint8_t> period = {
      0xC2, 0x30, 0x2B,                                // REP #$30; PLD
      0xA5, 0x3A, 0x29, 0x03, 0x00, 0x8D, 0xA8, 0x00,  // LDA $3A; AND #3; STA $00A8: the period
  };
  step.insert(step.end(), period.begin(), period.end());
  append_jsl(step, 0x86D527);
  append_jsl(step, 0x86D53E);
  step.push_back(0x6B);  // RTL
  cart.put(0x86F000, step.data(), step.size());
  return cart.build();
}

TEST(CommentaryFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x06D407), 1);
  EXPECT_EQ(at(0x06D200), 1);
  EXPECT_EQ(at(0x06D222), kFrames);
  EXPECT_EQ(at(0x06DE25), kFrames);
  EXPECT_EQ(at(0x06D53E), kFrames);
  // Periods 1 and 3 with the scores 2-1 end the match, 0 and 2 do not.
  EXPECT_GT(at(0x06D598), 0);
  EXPECT_GT(at(0x06D593), 0);
  EXPECT_EQ(get16(n.wram, 0x1CB6), 0x0080);
  EXPECT_EQ(get16(n.wram, 0x16E8), commentary_cart::elapsed_of(3));
  frame_compare::expect_same(n, i);
}

}  // namespace
