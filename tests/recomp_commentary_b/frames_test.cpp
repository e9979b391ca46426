// The goal path over frames: a synthetic cartridge's reset clears the
// scorer list and the second player list; its frame logic in bank $86
// counts the game clock down, moves the ball across the pitch by the frame
// counter and runs the computer-team count, the goal difference, the goal
// follow-up (a goal every frame, own goals when the ball is at team 1's
// end), the delayed goal step (the scorer appended, hat-trick captions),
// the scorer hook and the period-end trigger, which ends the period once
// the clock has run out. The frames run through the frame bridge with the package native and
// again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_b/commentary_b_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 12;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("GOAL FRAMES");
  frame_compare::put_readings(cart);
  commentary_b_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup = {
      0xA9, 0x06, 0x00, 0x8D, 0xD0, 0x16,  // LDA #6; STA $16D0: the game clock
      0xA9, 0x02, 0x00, 0x8D, 0xA4, 0x0E,  // LDA #2; STA $0EA4: team 2 computer-controlled
      0xA9, 0x00, 0x80, 0x8D, 0xA4, 0x0D,  // LDA #$8000; STA $0DA4
      0xA9, 0x0A, 0x00, 0x8D, 0xA0, 0x0E,  // LDA #$0A; STA $0EA0
      0xA9, 0x03, 0x00, 0x8D, 0x30, 0x04,  // LDA #3; STA $0430: the ball state
      0xA9, 0x00, 0x07, 0x8D, 0x5C, 0x04,  // LDA #$0700; STA $045C: the last toucher
      0xA9, 0x00, 0x0D, 0x8D, 0x9A, 0x07,  // LDA #$0D00; STA $079A: of team 1
      0xA9, 0x03, 0x00, 0x8D, 0x68, 0x07,  // LDA #3; STA $0768: its line-up index
      0xA9, 0x00, 0x07, 0x8D, 0xA6, 0x00,  // LDA #$0700; STA $00A6: the scorer's page
      0xA9, 0x01, 0x00, 0x8D, 0x64, 0x1E,  // LDA #1; STA $1E64
      0xA9, 0x05, 0x00, 0x8F, 0x93, 0x3F, 0x7E,  // LDA #5; STA $7E:3F93: its line-up byte
  };
  append_jsl(setup, 0x86DD25);
  append_jsl(setup, 0x86DCF1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0xEE, 0x76, 0x00,        // INC $0076: the mode's frames
                                       0x22, 0x00, 0xF0, 0x86,  // JSL $86:F000 frame logic
                                   });
  const std::vector<uint8_t> step = {
      0x9C, 0xA2, 0x17,                    // STZ $17A2: the stand-in queue from its start
      0xAD, 0xD0, 0x16, 0xF0, 0x03,        // LDA $16D0; BEQ +3
      0xCE, 0xD0, 0x16,                    // DEC $16D0
      0xAD, 0x76, 0x00, 0x0A, 0x0A, 0x0A,  // LDA $0076; ASL x6
      0x0A, 0x0A, 0x0A, 0x8D, 0x2A, 0x04,  // STA $042A: the ball's x
      0x20, 0x1E, 0xDA,                    // JSR $DA1E
      0x8D, 0xE0, 0x1F,                    // STA $1FE0
      0x20, 0x41, 0xDB,                    // JSR $DB41
      0x8D, 0xE2, 0x1F,                    // STA $1FE2
      0x22, 0x8C, 0xD9, 0x86,              // JSL $86:D98C: a goal
      0x22, 0x83, 0xDA, 0x86,              // JSL $86:DA83: its delayed step
      0xAD, 0x76, 0x00, 0xA0, 0x00, 0x07,  // LDA $0076; LDY #$0700
      0x20, 0xA9, 0xDD,                    // JSR $DDA9
      0x8C, 0xE4, 0x1F,                    // STY $1FE4
      0x20, 0xC0, 0xDB,                    // JSR $DBC0
      0x6B,                                // RTL
  };
  cart.put(0x86F000, step.data(), step.size());
  return cart.build();
}

TEST(GoalFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x06DB79), kFrames);
  EXPECT_EQ(at(0x06DBBE), kFrames);
  EXPECT_EQ(at(0x06D98C), kFrames);
  EXPECT_EQ(at(0x06DA83), kFrames);
  EXPECT_GT(at(0x06DA42), 0);
  EXPECT_GT(at(0x06DD3F), 0);
  EXPECT_GT(at(0x06D824), 0);  // own goals
  EXPECT_EQ(at(0x06DD25), 1);
  EXPECT_EQ(at(0x06DCF1), 1);
  EXPECT_EQ(at(0x06DDA9), kFrames + at(0x06DD3F));  // and once per append
  EXPECT_EQ(at(0x06DBC0), kFrames);
  EXPECT_GT(at(0x06DBE6), 0);  // the period ended once the clock ran out
  EXPECT_EQ(get16(n.wram, 0x0DA2) + get16(n.wram, 0x0EA2), kFrames);
  EXPECT_GT(get16(n.wram, 0x0DA2), 0);
  EXPECT_GT(get16(n.wram, 0x0EA2), 0);
  EXPECT_EQ(get16(n.wram, 0x17AA), 6);
  EXPECT_EQ(get16(n.wram, 0x3FB8), at(0x06DD3F));
  EXPECT_EQ(n.wram[0x3FBA], 0x05);
  frame_compare::expect_same(n, i);
}

}  // namespace
