// The presentation mode end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') runs the mode's handler from
// its vertical-blank routine with 16-bit registers, as the game-mode
// dispatcher does. Its step table leads from the set-up step (screen off,
// RAM and video memory cleared, the background layout, sound) to the
// closing step, which counts down and requests mode $0B, after which the
// sequence starts again. A few frames run through the frame bridge with the
// native package and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PRESENTATION");
  frame_compare::put_readings(cart);
  // Step table: the set-up, the closing step, the idle step.
  const uint8_t table[] = {0xFE, 0xD4, 0xA6, 0xDC, 0xBA, 0xDC};
  cart.put(0x8AD49A, table, sizeof table);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xEE, 0xE0, 0x1F,        // INC $1FE0: the frame
                                 0xC2, 0x30,              // REP #$30
                                 0x22, 0x7C, 0xD4, 0x8A,  // JSL $8A:D47C
                                 0xAD, 0x72, 0x00,        // LDA $0072
                                 0x8D, 0xE2, 0x1F,        // STA $1FE2: the submode after the step
                             });
  return cart.build();
}

// The mode as the dispatcher leaves it: submode 0, the closing count, the
// option word, the director waiting with an empty queue, and music $0C
// loaded already.
void presentation(uint8_t *w) {
  put16(w, 0x1D32, 0x000C);
  put16(w, 0x19B4, 0x0002);
  put16(w, 0xDE13, 0x1357);
  put16(w, 0x17A6, 0x0003);
}

TEST(PresentationFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = presentation;
  opt.record_sites = true;
  opt.echo_sound = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  for (uint32_t site : {0x0AD4FEu, 0x0AD51Fu, 0x0AE128u, 0x0AE144u, 0x0AD47Cu, 0x0AD483u, 0x0ADEEAu, 0x0AD48Au, 0x0ADCA6u, 0x0ADCABu, 0x0ADCB9u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), site), n.sites.end()) << std::hex << site;
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // Frame 1 sets the screen up and steps on to the closing step, which
  // counts 2, 1, 0 and on the fourth frame goes negative: mode $0B is
  // requested with the option word passed on and the submode cleared;
  // frame 5 sets the screen up again and frame 6 runs the closing step,
  // whose count is negative at once: another request.
  EXPECT_EQ(n.wram[0x1FE0], kFrames);
  EXPECT_EQ(get16(n.wram.data(), 0x1EB0), 0x0052);
  EXPECT_EQ(get16(n.wram.data(), 0x1EA2), 0x0081);
  EXPECT_EQ(get16(n.wram.data(), 0x0070), 0x000B);
  EXPECT_EQ(get16(n.wram.data(), 0x1408), 0x1357);
  EXPECT_EQ(get16(n.wram.data(), 0x19B4), 0xFFFE);
  EXPECT_EQ(get16(n.wram.data(), 0x1FE2), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
