// The results screen end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') and an echoing sound CPU boots
// with difficulty word 5 (grade 3) and a few score bytes; its vertical-blank
// routine copies the pad into the new buttons word and runs the results
// mode handler $8A:B989 (the palette tasks it starts stay queued: no
// runner). The screen is set up, fades in and shows its pages; the frame
// count is moved on between frames to three scheduled spawn frames; Start
// ends the screen and a short fade-out switches to top-level state 0. The frames run through the frame bridge with the
// native package and again all interpreted; work RAM, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/machine/pads.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("RESULTS FRAMES");
  frame_compare::put_readings(cart);
  put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); }, frame_compare::covered);
  // The ball's set-up $83:9C66: the sprite package's frame lists and tables.
  sprite_cart::put_tables([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
  // The Mode 7 step's sine magnitudes and line-table states.
  mode7_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); });
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on(
                          {
                              0xA9, 0x09, 0x00, 0x85, 0x32,  // LDA #9; STA $32: a top-level state
                              0xA9, 0x05, 0x00,              // LDA #5
                              0x8F, 0x30, 0xE5, 0x7E,        // STA $7E:E530: difficulty word
                              0xA9, 0x09, 0x03,              // LDA #$0309
                              0x8F, 0x8E, 0xD8, 0x7E,        // STA $7E:D88E: the first two scores
                              0xA9, 0x0C, 0x06,              // LDA #$060C
                              0x8F, 0x92, 0xD8, 0x7E,        // STA $7E:D892
                              0xA9, 0x0F, 0x00,              // LDA #$0F
                              0x8D, 0xA0, 0x1E,              // STA $1EA0: full brightness
                              0x22, 0xBA, 0xA2, 0x80,        // JSL $80:A2BA: no palette task
                          },
                          0x81),
                      0x81, 0x80F000);  // with the pad reading
  skeleton::put_vblank(cart, {
                                 0xAD, 0x18, 0x42,        // LDA $4218: pad 1
                                 0x85, 0xF8,              // STA $F8 (pressed once per frame here)
                                 0x22, 0x89, 0xB9, 0x8A,  // JSL $8A:B989 the results mode
                             });
  return cart.build();
}

TEST(ResultsFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 16;
  const std::vector<uint8_t> rom = build_cart();
  // Start on frame 12, after the third spawn.
  auto pads = [](int frame) { return (uint16_t)(frame == 12 ? kPadStart : 0); };
  std::vector<uint16_t> subs[2];
  frame_compare::Run runs[2];
  for (int native = 1; native >= 0; native--)
    runs[native] = frame_compare::run(
        rom, native, kFrames, pads,
        [&](int frame) {
          uint8_t *w = g_cpu.wram;
          subs[native].push_back(get16(w, 0x19A0));
          // The frame count moved on to just before the spawns of 150, 220 and
          // 2600; the fade-out shortened to three frames.
          const uint16_t count = frame == 1 ? 147 : frame == 5 ? 219 : frame == 9 ? 2598 : 0;
          if (count) put16(w, 0x19A4, count);
          if (frame == 12) w[0x19A6] = 3;
        },
        true);
  const frame_compare::Run &n = runs[1];
  frame_compare::expect_same(n, runs[0]);
  EXPECT_EQ(subs[1], subs[0]);
  // Set-up, fade-in, show until Start on frame 12, then the fade-out.
  const std::vector<uint16_t> story = {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
  EXPECT_EQ(subs[1], story);
  EXPECT_EQ(get16(n.wram, 0x19C0), 3) << "difficulty grade";
  // The three spawned objects, lowest free page first: the decorations
  // hold $1200 and $1300 and the companion record $1400.
  const uint32_t pages[3] = {0x1000, 0x1100, 0x1500};
  const uint16_t xs[3] = {0x00A0, 0x00B0, 0x0098};
  for (int k = 0; k < 3; k++) {
    const uint32_t page = pages[k];
    EXPECT_EQ(get16(n.wram, page + 0x5E), 0x000D) << std::hex << page;
    EXPECT_EQ(get16(n.wram, page + 0x08), xs[k]) << std::hex << page;
  }
  EXPECT_EQ(get16(n.wram, 0x0032), 0) << "top-level state 0 after the fade-out";
}

}  // namespace
