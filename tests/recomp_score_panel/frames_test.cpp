// The score panel sequence and the fade-out mode over frames: a synthetic
// cartridge clears the sequence at reset ($8B:B06C), asks for a resource
// list ($8B:B064) and starts a colour cycle and a band ($8B:B80A,
// $8B:B59E); its frame logic runs the fade-out mode's submode dispatcher
// ($8B:B032) and the panel dispatcher ($8B:B0FB) every frame and starts a
// goal panel on frame 3 ($8B:B0C4). In match situation 10 with the scores
// 2:1 the sequence shows three panels (the goal's, the situation's and a
// result panel) through all its states to the rest state. The frame logic
// ends the panel's script at once ($15A2 := 0), as the script runner would
// for an empty script. The vertical blank sends the VRAM queue and points
// two HDMA channels at the halves that the band and the window shape
// wrote last (WH0/WH1 and WH2/WH3). The frames run through the frame
// bridge with the package native and again all interpreted: work RAM,
// VRAM, colour memory, the ordered register writes and the window
// registers HDMA writes line by line must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 170;
constexpr uint32_t kBandSetup = 0x8BF040;  // a helper in bank $8B

// STA $43n0, $43n1, $43n4: channel n, mode 1 to $21`reg` from bank $7E.
void put_channel(std::vector<uint8_t> &code, int n, uint8_t reg) {
  const uint8_t base = (uint8_t)(0x10 * n);
  code.insert(code.end(), {0xA9, 0x01, 0x8D, base, 0x43,                    // LDA #1; STA $43n0
                           0xA9, reg, 0x8D, (uint8_t)(base + 1), 0x43,      // LDA #reg; STA $43n1
                           0xA9, 0x7E, 0x8D, (uint8_t)(base + 4), 0x43});  // LDA #$7E; STA $43n4
}

// LDA toggle (long); BEQ; LDX #when_set; BRA; LDX #when_clear; STX $43n2:
// the channel's table is the half the build wrote last.
void put_half(std::vector<uint8_t> &code, int n, uint16_t toggle, uint16_t when_set, uint16_t when_clear) {
  code.insert(code.end(), {0xAF, (uint8_t)toggle, (uint8_t)(toggle >> 8), 0x7E, 0xF0, 0x05,
                           0xA2, (uint8_t)when_set, (uint8_t)(when_set >> 8), 0x80, 0x03,
                           0xA2, (uint8_t)when_clear, (uint8_t)(when_clear >> 8),
                           0x8E, (uint8_t)(0x10 * n + 2), 0x43});
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCORE PANEL");
  frame_compare::put_readings(cart);
  panel_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The helper: LDA #2; JSR $B80A; JSR $B59E; RTL.
  cart.put(kBandSetup, std::vector<uint8_t>{0xA9, 0x02, 0x00, 0x20, 0x0A, 0xB8, 0x20, 0x9E, 0xB5, 0x6B}.data(), 10);
  std::vector<uint8_t> setup = {0xE2, 0x20};  // SEP #$20
  put_channel(setup, 4, 0x26);                // the panel's band: WH0/WH1
  put_channel(setup, 5, 0x28);                // the window shape: WH2/WH3
  setup.insert(setup.end(), {0xC2, 0x30,                          // REP #$30
                             0xA9, 0x14, 0x00, 0x8D, 0xA4, 0x15});  // LDA #20; STA $15A4: the colours of kind 20
  append_jsl(setup, 0x8BB06C);
  append_jsl(setup, 0x8BB064);
  append_jsl(setup, kBandSetup);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  std::vector<uint8_t> vblank;
  append_jsl(vblank, 0x808D5E);                                 // the VRAM queue sent
  vblank.insert(vblank.end(), {0xE2, 0x20});                    // SEP #$20
  put_half(vblank, 4, 0xEFE0, 0xF010, 0xEFF0);
  put_half(vblank, 5, 0xEF00, 0xEF30, 0xEF10);
  vblank.insert(vblank.end(), {0xA5, 0x56,                    // LDA $56
                               0x09, 0x20,                    // ORA #$20: the shape's channel
                               0x8D, 0x0C, 0x42,              // STA $420C
                               0xC2, 0x30,                    // REP #$30
                               0x22, 0x00, 0xF1, 0x80});      // JSL $80:F100 frame logic
  skeleton::put_frame_vblank(cart, vblank);
  std::vector<uint8_t> step = {0xEE, 0x80, 0x1E};  // INC $1E80: the frame
  append_jsl(step, 0x8BB032);
  step.insert(step.end(), {0x9C, 0xA2, 0x15,   // STZ $15A2: the panel's script has ended
                           0xAD, 0x80, 0x1E,   // LDA $1E80
                           0xC9, 0x03, 0x00,   // CMP #3
                           0xD0, 0x07,         // BNE +7
                           0xA9, 0x14, 0x00}); // LDA #20: a goal
  append_jsl(step, 0x8BB0C4);
  append_jsl(step, 0x8BB0FB);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// Match situation 10, scores 2:1, no control word with bit 1; the window
// shape's halves with their fixed entries; the VRAM queue empty.
void scene() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x00C0, 10);
  put16(w, 0x00C2, 0);
  put16(w, 0x00E8, 0);
  put16(w, 0x0DD0, 0);
  put16(w, 0x0DA2, 2);
  put16(w, 0x0EA2, 1);
  put16(w, 0x0DA4, 0);
  put16(w, 0x0EA4, 0);
  put16(w, 0x1E4C, 0);
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  const uint8_t shape[] = {0x10, 0x01, 0x00, 0x30, 0x57, 0xA8, 0x20, 0x57, 0xA8, 0x10,
                           0x08, 0xF8, 0x08, 0x57, 0xA8, 0x08, 0x01, 0x00, 0x00};
  for (uint16_t half : {0xEF10, 0xEF30})
    for (size_t i = 0; i < sizeof shape; i++) w[half + i] = shape[i];
}

TEST(ScorePanelFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = scene;
  std::vector<hdma_lines::LineWrite> lines_n, lines_i;
  opt.record_sites = true;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &lines_n); };
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  opt.record_sites = false;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &lines_i); };
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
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
  // Three panels: each passes the preparation, the opening, the closing's
  // finish and the score step once.
  EXPECT_EQ(at(0x0BB126), 3);
  EXPECT_EQ(at(0x0BB14D), 3);
  EXPECT_EQ(at(0x0BB2D6), 3);
  EXPECT_EQ(at(0x0BB344), 3);
  EXPECT_EQ(at(0x0BB428), 1);  // the result choice by the scores
  EXPECT_GT(at(0x0BB41A), 0);  // then the rest state
  EXPECT_GT(at(0x0BB495), 0);  // the window shape grown
  EXPECT_GT(at(0x0BB22E), 0);
  EXPECT_GT(at(0x0BB83B), 0);  // colour records copied
  EXPECT_EQ(n.wram[0x15A0], 8);
  EXPECT_EQ(n.wram[0x15A4], 0x1A);
  EXPECT_EQ(n.wram[0x15B8], 2);
  frame_compare::expect_same(n, i);
  hdma_lines::expect_same(lines_n, lines_i);
  EXPECT_FALSE(lines_n.empty());
}

}  // namespace
