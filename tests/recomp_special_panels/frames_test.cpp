// The number panels end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') boots, sets both control words,
// a goal of the goal log and busy load contexts from its reset code, and its
// vertical-blank routine counts the scores up and draws the row-2 and row-1
// score panels, the team panel's scores and two single digits, a goal-list
// row's score and time, and asks for the resources of the setting. A few
// frames run through the frame bridge with the native package and again all
// interpreted; work RAM, colour memory, VRAM and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PANEL FRAMES");
  frame_compare::put_readings(cart);
  panels_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x03, 0x80, 0x8D, 0xA4, 0x0E,  // LDA #$8003; STA $0EA4
                          0x9C, 0xA4, 0x0D,                    // STZ $0DA4
                          0xA9, 0x01, 0x00, 0x8D, 0x00, 0x01,  // LDA #1; STA $0100
                          0x8D, 0x00, 0x1F,                    // STA $1F00: both load contexts busy
                          0xA9, 0x02, 0x00,                    // LDA #$0002
                          0x8F, 0x0C, 0xD6, 0x7E,              // STA $7E:D60C: a goal of team 1
                          0xA9, 0x00, 0x01,                    // LDA #$0100
                          0x8F, 0x0D, 0xD6, 0x7E,              // STA $7E:D60D: 1-0
                          0xA9, 0x34, 0x02,                    // LDA #$0234
                          0x8F, 0x0F, 0xD6, 0x7E,              // STA $7E:D60F: at 2:34
                      }),
                      0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: an empty queue
                                 0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A
                                 0x9C, 0x30, 0x01,              // STZ $0130: an empty load queue
                                 0xEE, 0xA2, 0x0D,              // INC $0DA2
                                 0xAD, 0xA2, 0x0D, 0x0A,        // LDA $0DA2; ASL A
                                 0x69, 0x05, 0x00,              // ADC #$0005
                                 0x8D, 0xA2, 0x0E,              // STA $0EA2
                                 0xAD, 0xA2, 0x0D, 0x29, 0x03, 0x00,  // LDA $0DA2; AND #$0003
                                 0x8D, 0x4C, 0x1E,              // STA $1E4C: the setting
                                 0x22, 0x58, 0x8E, 0xA4,        // JSL $A4:8E58 row-2 panel
                                 0x22, 0x8C, 0x8E, 0xA4,        // JSL $A4:8E8C row-1 panel
                                 0x22, 0x1F, 0x8F, 0xA4,        // JSL $A4:8F1F team-panel scores
                                 0xA9, 0x00, 0x00, 0xA0, 0x00, 0x00,  // LDA #0; LDY #0
                                 0x22, 0xED, 0x8D, 0xA4,        // JSL $A4:8DED goal score
                                 0xA9, 0x00, 0x00, 0xA0, 0x04, 0x00,  // LDA #0; LDY #4
                                 0x22, 0x51, 0x8D, 0xA4,        // JSL $A4:8D51 goal time
                                 0xAD, 0xA2, 0x0D, 0x29, 0x03, 0x00,  // LDA $0DA2; AND #$0003
                                 0xA2, 0xE6, 0x01,              // LDX #$01E6
                                 0x22, 0xB4, 0x8F, 0xA4,        // JSL $A4:8FB4 tens digit
                                 0xA9, 0x05, 0x00, 0xA2, 0xE8, 0x01,  // LDA #5; LDX #$01E8
                                 0x22, 0xB9, 0x8F, 0xA4,        // JSL $A4:8FB9 units digit
                                 0x22, 0xEB, 0x8F, 0xA4,        // JSL $A4:8FEB resource pair
                                 0x22, 0xD9, 0x8F, 0xA4,        // JSL $A4:8FD9 one resource
                             });
  return cart.build();
}

TEST(PanelFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 5;
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The panels ran natively: team 1's score counted up, the team panel's
  // units digit written, the last setting's (frame 5: 1) pair and single
  // resource queued.
  EXPECT_EQ(n.wram[0x0DA2], kFrames);
  EXPECT_EQ(get16(n.wram, 0x1F1E8), panels_cart::shown_top(5));
  EXPECT_EQ(get16(n.wram, 0x0130), 6);
  EXPECT_EQ(get16(n.wram, 0x0132), 0xA067);
  EXPECT_EQ(get16(n.wram, 0x0134), 0x899C);
  EXPECT_EQ(get16(n.wram, 0x0136), panels_cart::kResources[1]);
  for (uint32_t site : {0x248E58u, 0x248EB7u, 0x248EDCu, 0x248DA0u, 0x248F6Eu, 0x248FD8u, 0x249029u}) {
    SCOPED_TRACE(site);
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), site), n.sites.end());
  }
  frame_compare::expect_same(n, i);
}

}  // namespace
