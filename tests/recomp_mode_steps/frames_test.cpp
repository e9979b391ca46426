// The submode machines and the small bank-$A4 entries over frames: a
// synthetic cartridge's reset runs the voice-line step's reset $A4:A04E and
// sets the step words; each frame's logic in bank $A4 (8-bit registers)
// runs the count machine $A4:A139 on a submode that follows the frame
// counter (the two count-downs and the waiting step, with bit 7 of the new
// presses set), the screen machine $A4:A123 on submode 1 or 2, the
// voice-line step's count-down $A4:A062, the index load $A4:A031 by a near
// call, the set compare $A4:A106 and a load entry, then with a 16-bit
// accumulator the four returns that the special match types call and the
// drop entry $A4:A0BF. The cartridge's code after each hand-over returns.
// The frames run through the frame bridge with the package native and
// again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode_steps/mode_steps_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 12;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE STEPS FRAMES");
  frame_compare::put_readings(cart);
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  mode_steps_cart::put_tables(put);
  mode_steps_cart::put_stand_ins(put);
  std::vector<uint8_t> setup = {0xE2, 0x30};  // SEP #$30
  append_jsl(setup, 0xA4A04E);                // the step's reset
  const std::vector<uint8_t> words = {
      0xA9, 0x03, 0x8D, 0xA4, 0x19,  // LDA #3; STA $19A4: the count
      0xA9, 0xFF, 0x8D, 0x89, 0x00,  // LDA #$FF; STA $0089: the key bits
      0xA9, 0x3C, 0x8D, 0xA8, 0x19,  // LDA #$3C; STA $19A8
      0xA9, 0x60, 0x8D, 0x30, 0x19,  // LDA #$60; STA $1930: the step's wait
      0xA9, 0x5E, 0x8D, 0xA0, 0x0B,  // LDA #$5E; STA $0BA0
      0xC2, 0x30,                    // REP #$30
  };
  setup.insert(setup.end(), words.begin(), words.end());
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup), 0x81, 0x80F000);
  skeleton::put_frame_vblank(cart, {
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0xA4,  // JSL $A4:F000 frame logic
                                   });
  std::vector<uint8_t> step = {
      0xE2, 0x30,                    // SEP #$30
      0xA5, 0x3A, 0x29, 0x03, 0xAA,  // LDA $3A; AND #3; TAX
      0xBF, 0x00, 0xF1, 0xA4,        // LDA $A4:F100,X: the count machine's submode
      0x8D, 0x72, 0x00,              // STA $0072
      0xA9, 0xA2, 0x85, 0x01,        // LDA #$A2; STA $01: the 8-bit jump's high byte
      0xA5, 0x3A, 0x0A, 0x09, 0x80,  // LDA $3A; ASL; ORA #$80
      0x8D, 0xF8, 0x00,              // STA $00F8: new presses with bit 7
  };
  append_jsl(step, 0xA4A139);
  const std::vector<uint8_t> screen = {
      0xA5, 0x3A, 0x29, 0x01, 0x1A,  // LDA $3A; AND #1; INC A: submode 1 or 2
      0x8D, 0x72, 0x00,              // STA $0072
      0x18, 0x69, 0xA0, 0x85, 0x01,  // CLC; ADC #$A0; STA $01: $A1 or $A2
  };
  step.insert(step.end(), screen.begin(), screen.end());
  append_jsl(step, 0xA4A123);
  append_jsl(step, 0xA4A062);
  step.insert(step.end(), {0x20, 0x31, 0xA0});  // JSR $A031
  append_jsl(step, 0xA4A106);
  append_jsl(step, 0xA4A103);
  append_jsl(step, 0xA4A0F2);
  step.insert(step.end(), {0xC2, 0x20});  // REP #$20: 16-bit A, 8-bit index
  for (uint32_t at : {0xA4A0E2u, 0xA4A0EEu, 0xA4A0EBu, 0xA4A0ECu}) append_jsl(step, at);
  step.insert(step.end(), {0x20, 0xBF, 0xA0});  // JSR $A0BF
  step.insert(step.end(), {0xC2, 0x30, 0x6B});  // REP #$30; RTL
  cart.put(0xA4F000, step.data(), step.size());
  cart.put(0xA4F100, {0x00, 0x01, 0x02, 0x00});
  return cart.build();
}

TEST(ModeStepsFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x24A04E), 1);
  EXPECT_EQ(at(0x24A139), kFrames);
  EXPECT_EQ(at(0x24A123), kFrames);
  EXPECT_EQ(at(0x24A062), kFrames);
  EXPECT_GT(at(0x24A201), 0);
  EXPECT_GT(at(0x24A20D), 0);
  EXPECT_GT(at(0x24A241), 0);
  EXPECT_GT(at(0x24A19D), 0);
  EXPECT_GT(at(0x24A240), 0);
  EXPECT_EQ(at(0x24A0EE), kFrames);
  EXPECT_EQ(at(0x24A0BF), kFrames);
  // The step's wait counted down once a frame from $60.
  EXPECT_EQ(n.wram[0x1930], 0x60 - kFrames);
  frame_compare::expect_same(n, i);
}

}  // namespace
