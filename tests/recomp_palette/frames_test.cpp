// The palette package end to end: a synthetic cartridge carrying the
// package's readings (with the kernel's) boots, starts a fade in slot 0,
// scripts in slots 1 and 2 and a level fade in slot 3 from its reset code, and its vertical-blank routine
// sends the requested colours ($80:81B3), the brightness and then calls the
// palette task runner. A few frames run through the frame bridge with the
// native package and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PALETTE FRAMES");
  frame_compare::put_readings(cart);
  const uint16_t ops[44] = {0xA417, 0xA4CE, 0xA51F, 0xA572, 0xA5E1, 0xA6B6, 0xA753, 0xA811, 0xA861, 0xA879, 0xA417,
                            0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA900, 0xA8FA, 0xA9B4, 0xA9B4, 0xAA88,
                            0xAAA0, 0xAAAC, 0xAACA, 0xAAD2, 0xAB2B, 0xABEB, 0xADF9, 0xAC8F, 0xAD31, 0xAEC9, 0xAEE2,
                            0xAEF0, 0xAEEA, 0xAAFA, 0xAB02, 0xAA45, 0xAEFB, 0xAA40, 0xA947, 0xA913, 0xA91E, 0xA932};
  for (int k = 0; k < 44; k++) cart.put(0x80A476 + 2 * k, {(uint8_t)ops[k], (uint8_t)(ops[k] >> 8)});
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x00, 0x2C, 0x85, 0x42,  // LDA #$2C00; STA $42
                          0x64, 0x40, 0x64, 0x68,        // STZ $40; STZ $68
                          0x22, 0xBA, 0xA2, 0x80,        // JSL $80:A2BA stop all
                          0x22, 0xA3, 0xA2, 0x80,        // JSL $80:A2A3 fade up in slot 0
                          0xA0, 0x00, 0x8C,              // LDY #$8C00
                          0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D script in slot 1
                          0xA0, 0x00, 0x8D,              // LDY #$8D00
                          0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D script in slot 2
                          0xA0, 0x44, 0x92,              // LDY #$9244
                          0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D operation 7 in slot 3
                      }),
                      0x81, 0x80F000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0xAD, 0xA0, 0x1E,        // LDA $1EA0
                                 0x8D, 0x00, 0x21,        // STA $2100: the brightness
                                 0xC2, 0x20,              // REP #$20
                                 0x20, 0xB3, 0x81,        // JSR $81B3 colours and sprites
                                 0x22, 0xB1, 0xA3, 0x80,  // JSL $80:A3B1 palette task runner
                             },
                             skeleton::kStay8);
  // Slot 1's script: 43 (colour block $89:9000 to colours 4-7), 32 (upload,
  // then at once) 31 n = 2, 24 (working to second buffer), 37 (sixteen
  // colour rows, colour 0 := $1234, upload, end).
  std::vector<uint8_t> script = {0x2B, 0x04, 0x00, 0x90, 0x89, 0x20, 0x1F, 0x02, 0x00, 0x18, 0x25, 0x34, 0x12};
  for (int r = 0; r < 16; r++) script.push_back((uint8_t)(r * 3));
  cart.put(0x818C00, script.data(), script.size());
  cart.put(0x899000, {0x07, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08});
  // Slot 2's script: 27 (D 0, C 2, colours 4-7), 26 (D 0, N 2, colours
  // 8-9), end. Slot 3: operation 7 over colours 4-7 into the second buffer.
  cart.put(0x818D00, {0x1B, 0x00, 0x00, 0x02, 0x01, 0x04, 0x03, 0x1A, 0x00, 0x00, 0x02, 0x01, 0x08, 0x01, 0x00});
  cart.put(0x819244, {0x00, 0x08, 0x2C, 0x10, 0x2C, 0x40, 0x2E});
  std::vector<uint8_t> rows;
  for (int i = 0; i < 52 * 32; i++) rows.push_back((uint8_t)(i * 13 + 5));
  cart.put(0x86F962, rows.data(), rows.size());
  return cart.build();
}

TEST(PaletteFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 8;
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The tasks ran: the fade has reached a level, the script's colours and
  // rows are in colour memory and slot 1 is free again.
  EXPECT_GE(n.wram[0x1EA0], 4);
  EXPECT_EQ(n.wram[0x11B0] | n.wram[0x11B1], 0);
  EXPECT_EQ(n.cgram[0], 0x1234);
  EXPECT_EQ(n.wram[0x11C0] | n.wram[0x11C1], 0);  // the timed steps ran to the script's end
  EXPECT_EQ(n.wram[0x11D0], 7);                   // operation 7 still fading
  // Below S the stack page differs where the copy routine calls its block-
  // move stub: the interpreted JSR leaves its return address there.
  frame_compare::expect_same(n, i, [](uint32_t k) { return k < 0x0100 || k >= 0x0200; });
}

}  // namespace
