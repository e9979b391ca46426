// The score-offset stretch and the number screens end to end: a synthetic
// cartridge carrying the package's readings (with its neighbours') boots,
// fills a few score bytes and a countdown from its reset code, and its
// vertical-blank routine calls the score offset with 16-bit and with 8-bit
// registers, then the 8-bit entries: the countdown, the score match, the
// block pick, the script pick, the identity word's save and restore, the
// kit index and the results clear. Where an 8-bit reading hands over into
// cartridge code that no reading holds, the cartridge returns from there
// (pulling what the routine pushed). A few frames run through the frame
// bridge with the native package and again all interpreted; work RAM,
// colour memory, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("NUMBER FRAMES");
  frame_compare::put_readings(cart);
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x34, 0x12,                    // LDA #$1234
                          0x8F, 0x8E, 0xD8, 0x7E,              // STA $7E:D88E
                          0xA9, 0x78, 0x56,                    // LDA #$5678
                          0x8F, 0x91, 0xD8, 0x7E,              // STA $7E:D891
                          0xA9, 0x03, 0x00, 0x85, 0x6E,        // LDA #3; STA $6E: the countdown
                          0xA9, 0x21, 0x0A, 0x8D, 0xA0, 0x0D,  // LDA #$0A21; STA $0DA0
                      }),
                      0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xEE, 0x00, 0x03,              // INC $0300: the frame
                                 0xAD, 0x00, 0x03,              // LDA $0300
                                 0x29, 0x07, 0x00,              // AND #$0007
                                 0x22, 0x27, 0xA9, 0x8A,        // JSL $8A:A927 (16-bit)
                                 0x8D, 0x10, 0x03,              // STA $0310
                                 0x8E, 0x12, 0x03,              // STX $0312
                                 0xE2, 0x30,                    // SEP #$30
                                 0xAD, 0x00, 0x03,              // LDA $0300
                                 0x22, 0x27, 0xA9, 0x8A,        // JSL $8A:A927 (8-bit)
                                 0x8D, 0x14, 0x03,              // STA $0314
                                 0x8E, 0x15, 0x03,              // STX $0315
                                 0x22, 0xC7, 0xAB, 0x8A,        // JSL $8A:ABC7 countdown
                                 0x22, 0xDE, 0xB6, 0x8A,        // JSL $8A:B6DE score match
                                 0x22, 0x36, 0xE6, 0x8A,        // JSL $8A:E636 block pick
                                 0xAD, 0x00, 0x03, 0x85, 0x42,  // LDA $0300; STA $42
                                 0x22, 0x18, 0xE9, 0x8A,        // JSL $8A:E918 script pick
                                 0x22, 0x49, 0xE3, 0x8A,        // JSL $8A:E349 identity word saved
                                 0x22, 0x6B, 0xE3, 0x8A,        // JSL $8A:E36B ... and put back
                                 0x22, 0xB7, 0xE5, 0x8A,        // JSL $8A:E5B7 kit index
                                 0x22, 0x7F, 0xB9, 0x8A,        // JSL $8A:B97F results clear
                             });
  // The cartridge code past the 8-bit hand-overs that no reading holds.
  cart.put(0x8AABD2, {0x6B});        // after the countdown's compare: RTL
  cart.put(0x8AB70E, {0x60});        // after the score list's opening: RTS
  cart.put(0x8AB6F0, {0x6B});        // RTL
  cart.put(0x8AE352, {0xAB, 0x6B});  // PLB; RTL
  cart.put(0x8AE374, {0x2B, 0x6B});  // PLD; RTL
  cart.put(0x8AE5C6, {0xFA, 0x6B});  // PLX; RTL
  cart.put(0x859FD6, {0x6B});        // the screen-script runner: RTL
  std::vector<uint8_t> scripts;
  for (int k = 0; k < 11; k++) {
    scripts.push_back((uint8_t)(0x40 + k));
    scripts.push_back(0x91);
  }
  cart.put(0xA4F8BB, scripts.data(), scripts.size());
  return cart.build();
}

TEST(NumberScreenFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 6;
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The routines ran: frames counted, the last 16-bit offset and byte
  // (frame 6: index 6, offset 8), the countdown past 0, the identity word
  // back in place.
  EXPECT_EQ(n.wram[0x0300], kFrames);
  EXPECT_EQ(n.wram[0x0312], 8);
  EXPECT_EQ(n.wram[0x006E], (uint8_t)(3 - kFrames));
  EXPECT_EQ(n.wram[0x0DA0], 0x21);
  frame_compare::expect_same(n, i);
}

}  // namespace
