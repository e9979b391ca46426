// The score panel sequence and the fade-out mode over frames: a synthetic
// cartridge clears the sequence at reset ($8B:B06C) and asks for a
// resource list ($8B:B064); its frame logic runs the fade-out mode's
// submode dispatcher ($8B:B032) and the panel dispatcher ($8B:B0FB) every
// frame and starts a goal panel on frame 3 ($8B:B0C4). The frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 56;
// The states past the delay rest at the idle return on this cartridge.
constexpr uint16_t kStates[9] = {0xB14C, 0xB11D, 0xB14C, 0xB14C, 0xB14C, 0xB14C, 0xB14C, 0xB14C, 0xB14C};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCORE PANEL");
  frame_compare::put_readings(cart);
  panel_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, panel_cart::kStateTable, kStates, 9);
  std::vector<uint8_t> setup = {0xC2, 0x30};  // REP #$30
  append_jsl(setup, 0x8BB06C);
  append_jsl(setup, 0x8BB064);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_vblank(cart, {
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
                             });
  std::vector<uint8_t> step = {0xEE, 0x80, 0x1E};  // INC $1E80: the frame
  append_jsl(step, 0x8BB032);
  step.insert(step.end(), {0xAD, 0x80, 0x1E,   // LDA $1E80
                           0xC9, 0x03, 0x00,   // CMP #3
                           0xD0, 0x07,         // BNE +7
                           0xA9, 0x14, 0x00}); // LDA #20: a goal
  append_jsl(step, 0x8BB0C4);
  append_jsl(step, 0x8BB0FB);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native) {
  frame_compare::Options opt;
  opt.record_sites = native;
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(ScorePanelFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true);
  const frame_compare::Run i = run_frames(rom, false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x0BB032), kFrames);
  EXPECT_EQ(at(0x0BB0FB), kFrames);
  EXPECT_EQ(at(0x0BB0C4), 1);
  EXPECT_GT(at(0x0BB11D), 0);
  EXPECT_EQ(at(0x0BB046), 2);  // the fade started, and again after the mode switch
  EXPECT_EQ(n.wram[0x0070], 19);
  EXPECT_EQ(n.wram[0x15A0], 2);
  frame_compare::expect_same(n, i);
}

}  // namespace
