// The campaign entries over frames: a synthetic cartridge's frame logic
// copies the campaign block, clears the scratch in front of the copy,
// converts the frame counter to a cup slot (on the hardware divider),
// looks a byte up through the campaign steps' table with the data bank
// $8B and runs the bare return. A few frames run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_campaign/campaign_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("CAMPAIGN FRAMES");
  frame_compare::put_readings(cart);
  campaign_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,              // REP #$30
      0xEE, 0x00, 0x1F,        // INC $1F00: the frame
      0xEE, 0x52, 0x16,        // INC $1652: the round index moves on
      0x22, 0x47, 0xB9, 0x85,  // JSL $85:B947: the block copy
      0xE2, 0x30,              // SEP #$30
      0x22, 0x8F, 0xB3, 0x85,  // JSL $85:B38F: the scratch (16-bit after)
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0x0A, 0x0A,              // ASL A; ASL A
      0x22, 0x13, 0xC1, 0x85,  // JSL $85:C113: the cup slot
      0x8D, 0x02, 0x1F,        // STA $1F02
      0x8C, 0x06, 0x1F,        // STY $1F06
      0xE2, 0x30,              // SEP #$30
      0x22, 0x00, 0xFE, 0x85,  // JSL $85:FE00: the two-step look-up
      0x8D, 0x04, 0x1F,        // STA $1F04
      0x22, 0x30, 0xC2, 0x85,  // JSL $85:C230
      0xC2, 0x30,              // REP #$30
      0x6B,                    // RTL
  };
  cart.put(0x80F100, logic.data(), logic.size());
  cart.put(0x85FE00, {0x8B,              // PHB
                      0xA9, 0x8B,        // LDA #$8B
                      0x48, 0xAB,        // PHA; PLB
                      0x20, 0x31, 0xC2,  // JSR $C231
                      0xAB,              // PLB
                      0x6B});
  return cart.build();
}

// A cup campaign with its block and the step words set.
void campaign(uint8_t *w) {
  for (int k = 0; k < 0x60; k++) w[0x1640 + k] = (uint8_t)(0x30 + k);
  w[0x1648] = 0x04;
  w[0x1649] = 0x00;
  w[0x1662] = 0x02;
  w[0x1652] = 0x00;
  w[0x14AA] = 0x34;
  w[0x14AB] = 0x12;
}

frame_compare::Run run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.after_reset = [] { campaign(g_cpu.wram); };
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(CampaignFrames, NativeAndInterpretedFramesAgree) {
  const frame_compare::Run n = run_frames(true);
  const frame_compare::Run i = run_frames(false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  for (uint32_t site : {0x05B947u, 0x05B38Fu, 0x05C113u, 0x05C117u, 0x05C162u, 0x05C231u, 0x05C230u})
    EXPECT_EQ(frame_compare::count_sites(n.sites, {site}), kFrames) << std::hex << site;
  // The last frame's slot: n = 4 x 6 = 24 in the cup is 4 x 4 + 0 = 16.
  EXPECT_EQ(n.wram[0x1F02] | n.wram[0x1F03] << 8, 16);
  EXPECT_EQ(n.wram[0xDE07], 0x04);
  EXPECT_EQ(n.wram[0xD444] | n.wram[0xD445] << 8, 0x1234);
  for (int k = 0xDDF3; k <= 0xDDFE; k++) EXPECT_EQ(n.wram[k], 0) << k;
  frame_compare::expect_same(n, i);
}

}  // namespace
