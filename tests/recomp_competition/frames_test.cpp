// The round screens end to end: a synthetic cartridge's vertical-blank
// routine runs a screen step each frame. The first frame runs the set-up
// for the next round through the dispatcher $0B:9B86 (the boxes, the
// number, the fixture block offset of the next round); every later frame
// runs the redraw screen's dispatcher $0B:9C04, which pauses, tests the pad
// bits and waits on the round check (whose counter the frame step raises)
// before it steps back to the pause. The cartridge's own code at the
// hand-over addresses moves the screen on. A few frames run with the
// package native and again all interpreted; work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_competition/competition_cart.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 16;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("ROUND SCREENS");
  frame_compare::put_readings(cart);
  competition_cart::put_all(cart, [](uint32_t a) { return frame_compare::covered(a); });
  // The cartridge's code where the steps hand over, for this screen:
  // after the set-up (reached with either accumulator width: the byte at
  // $0B:9C45 is the immediate's high byte at 16 bits) the pause starts;
  // after the flag test the wait starts; when the wait is done the pause
  // starts again.
  cart.put(0x8B9C45, {0xEA, 0xE2, 0x20,                    // NOP; SEP #$20
                      0xA9, 0x01, 0x8D, 0x72, 0x00,        // LDA #1; STA $0072
                      0xA9, 0x02, 0x8D, 0xA2, 0x19, 0x6B}); // LDA #2; STA $19A2; RTL
  cart.put(0x8B9C80, {0x9C, 0x72, 0x00, 0x9C, 0xB2, 0x19, 0x6B});  // STZ $0072; STZ $19B2; RTL
  cart.put(0x8B9BDE, {0xA9, 0x01, 0x8D, 0x72, 0x00,                 // LDA #1; STA $0072
                      0xA9, 0x02, 0x8D, 0xA2, 0x19, 0x6B});         // LDA #2; STA $19A2; RTL
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  skeleton::put_vblank(cart, {0x22, 0x00, 0xF1, 0x80});  // JSL $80:F100: the screen step
  // The screen step: the round check's counter rises by 9 a frame; frame 0
  // runs $0B:9B86, later frames $0B:9C04, with $0001 holding the high byte
  // of the step the submode picks ($9B for submode 0, else $9C).
  cart.put(0x80F100, {
                         0xE2, 0x30,              // SEP #$30
                         0xAD, 0x00, 0x1F,        // LDA $1F00: the frame
                         0xEE, 0x00, 0x1F,        // INC $1F00
                         0xAA,                    // TAX
                         0x18,                    // CLC
                         0xAD, 0xB2, 0x19,        // LDA $19B2
                         0x69, 0x09,              // ADC #9
                         0x8D, 0xB2, 0x19,        // STA $19B2
                         0xE0, 0x00,              // CPX #0
                         0xD0, 0x0A,              // BNE later
                         0xA9, 0x9B,              // LDA #$9B
                         0x85, 0x01,              // STA $01
                         0x22, 0x86, 0x9B, 0x8B,  // JSL $8B:9B86
                         0x80, 0x0F,              // BRA done
                         0xA9, 0x9C,              // later: LDA #$9C
                         0xAC, 0x72, 0x00,        // LDY $0072
                         0xD0, 0x02,              // BNE +2
                         0xA9, 0x9B,              // LDA #$9B
                         0x85, 0x01,              // STA $01
                         0x22, 0x04, 0x9C, 0x8B,  // JSL $8B:9C04
                         0x6B,                    // done: RTL
                     });
  return cart.build();
}

// The campaign the screen shows: progress 5 on fixture row 2, the two
// sides, $19C2 set (the current round's block; the check's pick returns at
// once) and the pad bits.
void campaign(uint8_t *w) {
  w[0x0072] = 0;
  w[0x19C2] = 1;
  w[0x1652] = 5;
  w[0xDC24] = 2;
  w[0x0DA0] = 0x0C;
  w[0x0EA0] = 0x10;
  w[0x00F8] = 0x80;
}

TEST(RoundScreenFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = campaign;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  // The screen went through its steps natively: the set-up once, the
  // redraw dispatcher every later frame, pauses, flag tests and waits.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B9B86}), 1);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B9B9C}), 1);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B9C04}), kFrames - 1);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x0B9C75}), 4);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x0B9C7B}), 2);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x0B9BD1}), 4);
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x0B9745}), 4);
  EXPECT_TRUE(i.sites.empty());
  // The pause ran out twice; the wait ended once (frame 8: the round
  // check's hand-over bails to the interpreter inside the frame, which
  // then runs the rest of the step) and was on its third frame at the end.
  EXPECT_GE(frame_compare::count_sites(n.sites, {0x0B9C5B}), 2);
  EXPECT_EQ(n.wram[0x0072], 0);
  EXPECT_EQ(n.wram[0x19B2], 27);
  EXPECT_EQ(n.wram[0x1F00], kFrames);
  frame_compare::expect_same(n, i);
}

}  // namespace
