// The passes over frames: a synthetic cartridge's frame logic stores a
// step of its own table in $00A0/$00A2 and runs, as the match frames do,
// the view-anchored object's step, the re-basing pass and the ball-in-pitch
// test (the object's set-up in the first frame, the refresh and the replay
// pass every fourth), aims the ball at a point and at a pitch point, then
// runs the card routines on two offenders with the
// updated player's page in D. A few frames run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
constexpr uint16_t kFrameWord = 0x1E80;
const uint16_t kStepX[kFrames + 1] = {0, 0x0003, 0xFFFD, 0x0000, 0x0040, 0xFFC0, 0x0001, 0x8000, 0xFFFF, 0x0010, 0x0007};
const uint16_t kStepY[kFrames + 1] = {0, 0xFFFE, 0x0002, 0x0010, 0xFFF0, 0x0000, 0x0120, 0x0001, 0xFFFF, 0xFFE0, 0x0003};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MATCH PASSES");
  frame_compare::put_readings(cart);
  frame_compare::put_words(cart, 0x81F200, kStepX, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kStepY, kFrames + 1);
  passes_world::put_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, &b, 1); });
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
      0x85, 0xA0,        // STA $A0: the step x
      0xBD, 0x40, 0xF2,  // LDA $F240,X
      0x85, 0xA2,        // STA $A2: the step y
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0xC9, 0x01, 0x00,  // CMP #$0001
      0xD0, 0x04,        // BNE +4
  };
  append_jsl(step, 0x83D4F2);  // the object's set-up in the first frame
  append_jsl(step, 0x83D50D);
  append_jsl(step, 0x83CFBD);
  append_jsl(step, 0x83D4B6);
  append_jsl(step, 0x83D508);
  // The ball aimed at a point that moves with the frame, then at a pitch point.
  step.insert(step.end(), {0xA9, 0x00, 0x01, 0x85, 0xD4,   // LDA #$0100; STA $D4
                           0xAD, 0x80, 0x1E, 0x0A, 0x0A,   // LDA $1E80; ASL A; ASL A
                           0x0A, 0x0A, 0x85, 0xD6,         // ASL A; ASL A; STA $D6
                           0xA9, 0x00, 0x0B, 0x85, 0xAC,   // LDA #$0B00; STA $AC
                           0xA9, 0x60, 0x00,               // LDA #$0060: the speed
                           0xA2, 0x00, 0x04});             // LDX #$0400
  append_jsl(step, 0x83D322);
  step.insert(step.end(), {0xAD, 0x80, 0x1E, 0x0A, 0x0A, 0x0A,  // LDA $1E80; ASL A (x3)
                           0x85, 0xAE,                          // STA $AE
                           0xA9, 0xA0, 0x00, 0x85, 0xB0,        // LDA #$00A0; STA $B0
                           0xA9, 0x90, 0x00,                    // LDA #$0090
                           0xA2, 0x00, 0x04});                  // LDX #$0400
  append_jsl(step, 0x83D2EE);
  step.insert(step.end(), {0xF4, 0x00, 0x06, 0x2B});  // PEA $0600; PLD: the updated player
  step.insert(step.end(), {0xA2, 0x00, 0x07});        // LDX #$0700: the first offender
  append_jsl(step, 0x83D1D6);
  append_jsl(step, 0x83D1A0);
  step.insert(step.end(), {0xA2, 0x00, 0x07});  // LDX #$0700 again: the position test leaves X its own
  append_jsl(step, 0x83D153);
  step.insert(step.end(), {0xA2, 0x00, 0x11});  // LDX #$1100: the second
  append_jsl(step, 0x83D1D6);
  append_jsl(step, 0x83D14D);
  step.insert(step.end(), {0xF4, 0x00, 0x00, 0x2B,   // PEA $0000; PLD
                           0xAD, 0x80, 0x1E,         // LDA $1E80
                           0x29, 0x03, 0x00,         // AND #$0003
                           0xD0, 0x08});             // BNE +8
  append_jsl(step, 0x83CFB7);
  append_jsl(step, 0x83D0F2);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: the match world of every pass.
void world() {
  uint8_t *w = g_cpu.wram;
  passes_world::rebase_world(w, 0, 0, 0x3FFF);
  passes_world::Anchor a;
  a.timer = 2;
  a.counter = 0;
  passes_world::anchor_world(w, a);
  passes_world::Squad one = passes_world::clean_squad(), two = passes_world::clean_squad();
  one.status[7] = 0x0001;
  two.status[1] = 0x0012;
  for (int r = 13; r < 20; r++) two.status[r] = 0x0083;
  passes_world::put_squad(w, 1, one);
  passes_world::put_squad(w, 2, two);
  put16(w, 0x0700 + 0x68, 7);
  put16(w, 0x0700 + 0x30, 0x0001);
  put16(w, 0x1100 + 0x68, 1);
  put16(w, 0x1100 + 0x30, 0x0002);
  put16(w, 0x0600 + 0x6E, 0x0000);
  put16(w, 0x0600 + 0x88, 0x0E00);
  put16(w, 0x0EF8, 0x0100);
  put16(w, 0x0ED6, 0x0020);
  put16(w, 0x046E, 0x0001);
  put16(w, 0x042A, 0x0100);
  put16(w, 0x042C, 0x0080);
  put16(w, 0x12A0, 0x0600);
  put16(w, 0x00C8, 0x0500);
  put16(w, kFrameWord, 0);
}

TEST(MatchPassesFrames, NativeAndInterpretedFramesAgree) {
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
  // Natively every frame: the steps, the pass, the test and the cards.
  EXPECT_EQ(at(0x03D4F2), 1);
  EXPECT_EQ(at(0x03D50D), kFrames);
  EXPECT_EQ(at(0x03CFBD), kFrames);
  EXPECT_EQ(at(0x03D4B6), kFrames);
  EXPECT_EQ(at(0x03D508), kFrames);
  EXPECT_EQ(at(0x03D322), kFrames);
  EXPECT_EQ(at(0x03D2EE), kFrames);
  EXPECT_EQ(at(0x03D1D6), 2 * kFrames);
  EXPECT_EQ(at(0x03D1A0), kFrames);
  EXPECT_EQ(at(0x03D153), kFrames);
  EXPECT_EQ(at(0x03D14D), kFrames);
  EXPECT_EQ(at(0x03CFB7), kFrames / 4);
  EXPECT_EQ(at(0x03D0F2), kFrames / 4);
  EXPECT_GT(at(0x03D527), 1) << "frame changes of the anchored object";
  // The first offender: cautioned in the first frame, sent off in the second.
  EXPECT_EQ(get16(n.wram.data(), passes_world::kSquad1 + passes_world::status_offset(7)) & 0x0090, 0x0080);
  frame_compare::expect_same(n, i);
}

}  // namespace
