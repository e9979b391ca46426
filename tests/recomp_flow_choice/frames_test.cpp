// The flow helpers over frames: a synthetic cartridge's reset clears the
// highlight-bar selector and builds the first two-bar table ($83:C142);
// its vertical-blank routine rebuilds the HDMA channels from the mask word
// (the bar channel reads half A or half B of $7E:EF00 by the selector's
// bit 0, to the window registers WH0/WH1), loads them and runs the frame
// logic: the frame's inset, blink, pad and
// bar words from tables, then through a bank-$83 caller the package's
// steps: the two-way choice and the two-bar table on frames 1-4, the
// three-bar table's clearing entry on frame 5, the three-way choice and
// the three-bar table after it; every frame the ball's frame cycle and the
// colour rotation, the number objects on frames 1 and 2. A few frames run
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory, the ordered register writes and, line by line, the window
// registers the HDMA unit writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 9;
// Per frame (1-9; entry 0 unused): the inset $19AA, the blink $19AE, pad
// 1's new buttons and the word $19BC (bar 0 hidden when non-zero).
const uint16_t kInset[kFrames + 1] = {0, 0x0000, 0x0004, 0x0011, 0x00F0, 0x0002, 0x0000, 0x0000, 0x0000, 0x0000};
const uint16_t kBlink[kFrames + 1] = {0, 0x0000, 0x0000, 0x0001, 0x0001, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000};
const uint16_t kPad[kFrames + 1] = {0, 0x0800, 0x0000, 0x0400, 0x0080, 0x0000, 0x0800, 0x0400, 0x0C00, 0x0080};
const uint16_t kBar0[kFrames + 1] = {0, 0, 0, 0, 0, 0x0100, 0, 1, 0, 0};

constexpr uint16_t kBarEntry = 0x0012;  // the bar channel's entry in the mask table

// The bar channel: mode 1 to WH0/WH1, the table by bit 0 of the selector
// $7E:EF00 (half A $EF10 while it is 0, half B $EF30 while it is 1).
void put_hdma_slots(CartBuilder &cart) {
  cart.put(0x81816A, {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80});
  cart.put(0x81819E + kBarEntry - 0x0C, {0x00, 0x94});
  cart.put(0x819400, {0x01, 0x26, 0xFF, 0xFF, 0x00, 0xEF, 0x7E, 0x58, 0x94, 0x60, 0x94, 0xFF});
  cart.put(0x819458, {0x10, 0xEF, 0x7E, 0xFF, 0xFF});
  cart.put(0x819460, {0x30, 0xEF, 0x7E, 0xFF, 0xFF});
  for (uint16_t e = 0; e < 32; e += 2) {
    const uint16_t bit = (uint16_t)(1u << (e / 2));
    cart.put(0x818172 + e, {(uint8_t)bit, (uint8_t)(bit >> 8)});
  }
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("CHOICE FRAMES");
  frame_compare::put_readings(cart);
  choice_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   frame_compare::covered);
  put_hdma_slots(cart);
  frame_compare::put_words(cart, 0x81F200, kInset, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kBlink, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kPad, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kBar0, kFrames + 1);
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x83FE50);  // the first two-bar table and the ball's cycle's start
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x04, 0x8F, 0x80,  // JSL $80:8F04 channels from the masks
                                       0x22, 0xB3, 0x8E, 0x80,  // JSL $80:8EB3 channel registers, HDMAEN
                                       0xC2, 0x30,              // REP #$30
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,        // INC $1F00: the frame
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0x0A, 0xAA,              // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0xAA, 0x19,  // the inset
      0xBD, 0x40, 0xF2, 0x8D, 0xAE, 0x19,  // the blink
      0xBD, 0x80, 0xF2, 0x8D, 0x28, 0x00,  // pad 1's new buttons
      0xBD, 0xC0, 0xF2, 0x8D, 0xBC, 0x19,  // bar 0
      0x22, 0x00, 0xFE, 0x83,  // JSL $83:FE00
      0x6B,                    // RTL
  };
  cart.put(0x80F100, step.data(), step.size());
  // The bank-$83 caller of the near routines.
  const std::vector<uint8_t> caller = {
      0x20, 0xD5, 0xBB,        // $FE00 JSR $BBD5: the ball's frame cycle
      0xA9, 0x03, 0x00,        // LDA #3
      0xA2, 0x58, 0x2D,        // LDX #$2D58
      0xA0, 0x03, 0x00,        // LDY #3
      0x22, 0xDF, 0xC1, 0x83,  // JSL $83:C1DF: the colour rotation
      0xAD, 0x00, 0x1F,        // $FE10 LDA $1F00
      0xC9, 0x05, 0x00,        // CMP #5
      0xB0, 0x08,              // BCS $FE20
      0x20, 0xAD, 0xBF,        // JSR $BFAD: the two-way step
      0x20, 0x49, 0xC1,        // JSR $C149: the two-bar table
      0x80, 0x0F,              // BRA $FE2F
      0xD0, 0x05,              // $FE20 BNE $FE27
      0x20, 0xAC, 0xC0,        // JSR $C0AC: the three-bar table's clearing entry
      0x80, 0x08,              // BRA $FE2F
      0x20, 0x2B, 0xC0,        // $FE27 JSR $C02B: the three-way step
      0x20, 0xB3, 0xC0,        // JSR $C0B3: the three-bar table
      0xEA, 0xEA,              // NOP; NOP
      0xAD, 0x00, 0x1F,        // $FE2F LDA $1F00
      0xC9, 0x01, 0x00,        // CMP #1
      0xD0, 0x05,              // BNE $FE3C
      0x22, 0x23, 0xC2, 0x83,  // JSL $83:C223: the number objects showing 00
      0x6B,                    // RTL
      0xC9, 0x02, 0x00,        // $FE3C CMP #2
      0xD0, 0x04,              // BNE $FE45
      0x22, 0x01, 0xC2, 0x83,  // JSL $83:C201: the number objects with the time
      0x6B,                    // $FE45 RTL
  };
  cart.put(0x83FE50, {0x20, 0x42, 0xC1, 0x20, 0xCD, 0xBB, 0x6B});  // JSR $C142; JSR $BBCD; RTL
  cart.put(0x83FE00, caller.data(), caller.size());
  return cart.build();
}

// Work RAM at the reset: the bar channel on, the ball's cycle under way,
// the colours to rotate, the options and the clock for the numbers.
void start_wram(uint8_t *w) {
  put16(w, 0x1EF6, 0);
  put16(w, 0x006A, 0);
  put16(w, 0x0056, (uint16_t)(1u << (kBarEntry / 2)));
  put16(w, 0x0042, 0x2C00);  // the palette buffer
  for (int k = 0; k < 256; k++) put16(w, 0x2C00 + 2 * k, (uint16_t)(0x0421 * (k & 0x1F) + k));
  put16(w, 0x0416, 1);
  put16(w, 0x041C, 3);
  put16(w, 0x1E5C, 1);
  put16(w, 0x1E5A, 1);
  put16(w, 0x00A8, 1);
  put16(w, 0x16E8, 0x0215);
  put16(w, 0x19C2, 1);
  put16(w, 0x19C6, 1);
  put16(w, 0x19CA, 4);
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

FrameRun run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = native;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, kFrames, opt);
  return out;
}

TEST(ChoiceFrames, NativeAndInterpretedFramesAgree) {
  const FrameRun n = run_frames(true);
  const FrameRun i = run_frames(false);
  frame_compare::expect_healthy(n.run, kFrames);
  frame_compare::expect_healthy(i.run, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  // The package ran natively.
  for (uint32_t site : {0x03C142u, 0x03C149u, 0x03C0ACu, 0x03C0B3u, 0x03BFADu, 0x03C02Bu, 0x03BBD5u, 0x03C1DFu,
                        0x03C201u, 0x03C223u, 0x03C27Eu, 0x03C1D0u, 0x03C08Cu})
    EXPECT_GT(frame_compare::count_sites(n.run.sites, {site}), 0) << std::hex << site;
  // The choices: the two-way step toggled on Up and Down and confirmed on
  // frame 4; the three-way choice went Up (0 -> 2), Down (2 -> 0), Up with
  // Down (0 -> 2) and confirmed on frame 9.
  EXPECT_EQ(get16(n.run.wram, 0x19AC), 0);
  EXPECT_EQ(get16(n.run.wram, 0x19B2), 1);
  EXPECT_EQ(get16(n.run.wram, 0x19C8), 2);
  EXPECT_EQ(get16(n.run.wram, 0x19C4), 1);
  // The clearing entry on frame 5 left 1, four builds after it 1 again.
  EXPECT_EQ(n.run.wram[0xEF00], 1);
  frame_compare::expect_same(n.run, i.run);
  // The window registers, line by line.
  EXPECT_FALSE(n.lines.empty());
  hdma_lines::expect_same(n.lines, i.lines);
}

}  // namespace
