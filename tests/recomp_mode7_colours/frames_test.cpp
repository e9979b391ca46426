// The colour copies over frames: a synthetic cartridge's frame logic puts a
// team word from its own table into the team-1 record, copies that team's
// eight colour tables ($A4:BFF5) and, on odd frames, its two others
// ($A4:BFC7), calls the pre-step's RTL ($A4:BFC6), and with 8-bit registers
// sets the screen task's word, compares it ($A4:BFB6) and clears the flags
// ($A4:BFA9). The frames run through the frame bridge with the package
// native and again all interpreted: work RAM, VRAM, colour memory and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_colours/colours_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;
const uint16_t kTeamWords[kFrames + 1] = {0, 0x0000, 0x0046, 0x0048, 0x008E, 0x0012, 0x0090, 0x0030, 0x0002};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 COLOURS");
  frame_compare::put_readings(cart);
  colours_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kTeamWords, kFrames + 1);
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
      0x8D, 0xA0, 0x0D,  // STA $0DA0: team 1's word
  };
  append_jsl(step, 0xA4BFF5);
  step.insert(step.end(), {0xAD, 0x80, 0x1E,   // LDA $1E80
                           0x4A, 0x90, 0x04});  // LSR A; BCC +4: odd frames only
  append_jsl(step, 0xA4BFC7);
  append_jsl(step, 0xA4BFC6);
  step.insert(step.end(), {0xE2, 0x30,                      // SEP #$30
                           0xAD, 0x80, 0x1E,                // LDA $1E80
                           0x29, 0x03, 0x8D, 0x6C, 0x14,    // AND #3; STA $146C
                           0xA9, 0x01, 0x8F, 0x4A, 0xD4, 0x7E,  // LDA #1; STA $7E:D44A
                           0xA9, 0x77, 0x8D, 0x6A, 0x14, 0x8D, 0x9C, 0x14,  // LDA #$77; STA $146A; STA $149C
                           0xA2, 0x00});                    // LDX #0
  append_jsl(step, 0xA4BFB6);
  step.insert(step.end(), {0x8D, 0x82, 0x1E});  // STA $1E82: what the compare left
  append_jsl(step, 0xA4BFA9);
  step.insert(step.end(), {0xC2, 0x30, 0x6B});  // REP #$30; RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

TEST(Mode7ColourFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x24BFF5), kFrames);
  EXPECT_EQ(at(0x24BFC7), kFrames / 2);
  EXPECT_EQ(at(0x24BFC6), kFrames);
  EXPECT_EQ(at(0x24BFB6), kFrames);
  EXPECT_EQ(at(0x24BFA9), kFrames);
  EXPECT_EQ(n.wram[0x146A], 0);
  EXPECT_EQ(n.wram[0x149C], 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
