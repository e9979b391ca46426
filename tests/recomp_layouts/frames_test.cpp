// The layout collisions over frames: a synthetic cartridge's frame logic
// places the ball by per-frame tables (the stadium base layout, the pitch
// position and the velocity words) and runs, from a helper in bank $83 by
// JSR, the layout dispatcher, the high ball's sprite bits, the end-line
// flag and the net animation's trigger. The layouts lead the dispatcher to
// each of this package's layout routines, to the second entry $83:A0AE (no
// layout target: the interpreter) and to a routine in low WRAM. A few
// frames run through the frame bridge with the package native and again
// all interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_layouts/layouts_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;
// Per frame (entry 0 unused): base layout, pitch x, pitch y, vx and vy integer words.
const uint16_t kLayout[kFrames + 1] = {0, 0, 1, 2, 5, 6, 7, 4, 3};
const uint16_t kPitchX[kFrames + 1] = {0, 0xFFD7, 0xFF60, 300, 100, 10, 100, 2020, 1759};
const uint16_t kPitchY[kFrames + 1] = {0, 100, 300, 0xFFDF, 0xFFBF, 730, 100, 100, 725};
const uint16_t kVelX[kFrames + 1] = {0, 0xFFFF, 0xFFFE, 0, 0, 0, 0, 0x0001, 0};
const uint16_t kVelY[kFrames + 1] = {0, 0x0001, 0x0001, 0xFFFD, 0xFFFF, 0xFFFF, 0, 0, 0x0000};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("LAYOUTS");
  frame_compare::put_readings(cart);
  layouts_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kLayout, kFrames + 1);
  frame_compare::put_words(cart, 0x81F220, kPitchX, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kPitchY, kFrames + 1);
  frame_compare::put_words(cart, 0x81F260, kVelX, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kVelY, kFrames + 1);
  // The ball routines by JSR from bank $83, then RTL.
  cart.put(0x83F000, {0x20, 0x7C, 0xA0,    // JSR $A07C: the layout
                      0x20, 0x1C, 0xA9,    // JSR $A91C: the high ball's sprite bits
                      0x20, 0x56, 0xA0,    // JSR $A056: the end-line flag
                      0x20, 0xE9, 0x9F,    // JSR $9FE9: the net animation's trigger
                      0x6B});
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
      0x8D, 0x86, 0x00,  // STA $0086: the base layout
      0xBD, 0x20, 0xF2,  // LDA $F220,X
      0x8D, 0x2A, 0x04,  // STA $042A
      0xBD, 0x40, 0xF2,  // LDA $F240,X
      0x8D, 0x2C, 0x04,  // STA $042C
      0xBD, 0x60, 0xF2,  // LDA $F260,X
      0x8D, 0x24, 0x04,  // STA $0424
      0xBD, 0x80, 0xF2,  // LDA $F280,X
      0x8D, 0x28, 0x04,  // STA $0428
      0xA2, 0x00, 0x04,  // LDX #$0400
  };
  append_jsl(step, 0x83F000);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a low ball near the view origin, the frame's start
// position, an empty sound queue, the last toucher and its team, the
// stand-in layout in low WRAM.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  layouts_cart::put_ball(w, layouts_cart::Ball{});
  put16(w, 0x1E80, 0);
  put16(w, 0x12A4, 480);
  put16(w, 0x1C8C, 1056);
  put16(w, 0x1C8A, 1072);
  put16(w, 0x0404, 0x0120);
  put16(w, 0x16BA, 0);
  put16(w, 0x16C0, 0);
  put16(w, 0x045C, 0x0600);
  put16(w, 0x069A, 0x0D00);
  put16(w, 0x0DA4, 0x8000);
  const uint8_t stub[] = {0xEE, 0x90, 0x1F, 0x38, 0x60};  // $83:1F80: INC $1F90; SEC; RTS
  for (int i = 0; i < 5; i++) w[layouts_cart::kWramLayout + i] = stub[i];
  put16(w, 0x1F90, 0);
}

TEST(LayoutsFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = ball_in_play;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the dispatcher and the small tests every frame, each layout
  // routine by its layouts; the rebound exits where the tables meet a band.
  EXPECT_EQ(at(0x03A07C), kFrames);
  EXPECT_EQ(at(0x03A91C), kFrames);
  EXPECT_EQ(at(0x03A056), kFrames);
  EXPECT_EQ(at(0x039FE9), kFrames);  // the ball zone trigger (its package's), into $83:A000
  EXPECT_EQ(at(0x03A09C), 2);
  EXPECT_EQ(at(0x03A1B7), 2);
  EXPECT_EQ(at(0x03A299), 2);
  EXPECT_GE(at(0x03A820), 2);
  EXPECT_GE(at(0x03A84A), 2);
  EXPECT_EQ(at(0x03A3FF), 1);  // $83:A299's high end through $83:A3BE's vx test
  EXPECT_EQ(get16(n.wram.data(), 0x1F90), 1);  // the WRAM layout ran once
  EXPECT_EQ(get16(n.wram.data(), 0x16BA), kFrames);  // near the origin every frame (its caller tests the count)
  frame_compare::expect_same(n, i);
}

}  // namespace
