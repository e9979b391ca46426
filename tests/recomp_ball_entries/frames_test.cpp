// The ball-state entries over frames: a synthetic cartridge's frame logic
// puts the ball into a new state each frame through the ball-state update
// $83:94A4 (a state from a per-frame table, a direction, a launch row and a
// touching player), runs the launch set-up $83:9604 and then, from a helper
// in bank $83, the velocity setters by JSR. The states lead the dispatcher
// $83:956E to each plain entry handler, to the launch handlers' drop
// $83:9666 and to an address none of the handlers (in the interpreter). A
// few frames run through the frame bridge with the package native and
// again all interpreted: work RAM, VRAM, colour memory and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 9;
// The new state per frame (1-9; entry 0 unused).
const uint16_t kStates[kFrames + 1] = {0, 0, 2, 3, 1, 4, 5, 6, 2, 0};
constexpr uint16_t kFrameWord = 0x1E80;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BALL ENTRIES");
  frame_compare::put_readings(cart);
  entries_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return frame_compare::covered(at); });
  frame_compare::put_words(cart, 0x81F200, kStates, kFrames + 1);
  // The velocity setters by JSR from bank $83, then RTL.
  cart.put(0x83F000, {0x20, 0x11, 0x90,    // JSR $9011: x reversed, 3/4
                      0x20, 0x73, 0x90,    // JSR $9073: y to the direction's side
                      0x20, 0xCB, 0x90,    // JSR $90CB: x halved outside the dead zone
                      0x20, 0x9E, 0x90,    // JSR $909E: y halved outside the dead zone
                      0x20, 0xB3, 0x90,    // JSR $90B3: x reversed and halved
                      0x20, 0x03, 0x90,    // JSR $9003: x to 3/4, sign kept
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
      0x85, 0x00,        // STA $00: the new state
      0xAD, 0x80, 0x1E,  // LDA $1E80
      0xA8,              // TAY: the row, the frame
      0x0A, 0x0A, 0x0A,  // ASL A (x3)
      0x69, 0x05, 0x00,  // ADC #$0005: the direction
      0xA2, 0x00, 0x05,  // LDX #$0500: the touching player
  };
  append_jsl(step, 0x8394A4);
  step.insert(step.end(), {0xA2, 0x00, 0x04});  // LDX #$0400
  append_jsl(step, 0x839604);
  append_jsl(step, 0x83F000);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// After the reset: a ball in play with a height, a vertical velocity and
// pitch coordinates; play running.
void ball_in_play() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0430, 0x0002);
  put16(w, 0x0410, 0xFFF0);
  put16(w, 0x0434, 0x4000);
  put16(w, 0x0436, 0x0001);
  put16(w, 0x0458, 0x1000);
  put16(w, 0x042A, 0x0180);
  put16(w, 0x042C, 0x0090);
  put16(w, 0x00BA, 0x0000);
  put16(w, 0x00C0, 0x0000);
  put16(w, 0x00AC, 0x0000);
  put16(w, 0x00AE, 0x0000);
  put16(w, entries_cart::kMarkUnknown, 0);
  put16(w, 0x0048, 0x2000);  // the VRAM queue that the sprite animation's restart appends to
}

TEST(BallEntriesFrames, NativeAndInterpretedFramesAgree) {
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
  // Natively: the update, the dispatcher and the launch set-up every frame,
  // each plain handler by its states, the setters every frame.
  EXPECT_EQ(at(0x0394A4), kFrames);
  EXPECT_EQ(at(0x03956E), kFrames);
  EXPECT_EQ(at(0x039604), kFrames);
  EXPECT_EQ(at(0x0395BB), 2 + 1 + 1);  // states 0 and the two lifts' own calls
  EXPECT_EQ(at(0x039823), 1);
  EXPECT_EQ(at(0x039871), 2);
  EXPECT_EQ(at(0x0398B1), 1);
  EXPECT_EQ(at(0x0398C3), 1);
  EXPECT_EQ(at(0x039011), kFrames);
  EXPECT_EQ(at(0x039073), kFrames);
  EXPECT_EQ(at(0x0390B3), kFrames);
  // The launch handlers' drop natively once, the unknown address in the interpreter once.
  EXPECT_EQ(at(0x039666), 1);
  EXPECT_EQ(get16(n.wram.data(), entries_cart::kMarkUnknown), 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
