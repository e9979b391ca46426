// The score screen over frames: a synthetic cartridge's frame logic empties
// the goal log and logs five goals in its first frame, then runs the screen
// machine every frame from the text items of submode 4: the statistics, the
// goal rows and the set-up with its window tables, the pause, the wait with
// Down held (the list scrolls by its steps) and A pressed, the fade-out and
// the request of game mode $0B in the last frame. The vertical-blank routine sends the VRAM
// queue and enables the HDMA channels of the mask word; the reset points
// the three channels at the window tables (the upper window, the list's
// scroll table and the list window). The frames run with the package
// native and again all interpreted: work RAM, VRAM, colour memory, the
// ordered register writes and the registers HDMA writes line by line must
// agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_score_screen/score_world.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

using score_world::Match;

constexpr int kFrames = 123;  // the last requests game mode $0B
constexpr uint16_t kFrameWord = 0x1E80;
constexpr uint16_t kLastPad = 0x1E82;

// STA $43n0-$43n4: channel n, mode `mode` to $21`reg` from $7E:source.
void put_channel(std::vector<uint8_t> &code, int n, uint8_t mode, uint8_t reg, uint16_t source) {
  const uint8_t base = (uint8_t)(0x10 * n);
  code.insert(code.end(), {0xA9, mode, 0x8D, base, 0x43,                          // LDA #mode; STA $43n0
                           0xA9, reg, 0x8D, (uint8_t)(base + 1), 0x43,            // LDA #reg; STA $43n1
                           0xA9, (uint8_t)source, 0x8D, (uint8_t)(base + 2), 0x43,  // source
                           0xA9, (uint8_t)(source >> 8), 0x8D, (uint8_t)(base + 3), 0x43,
                           0xA9, 0x7E, 0x8D, (uint8_t)(base + 4), 0x43});
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCORE SCREEN");
  frame_compare::put_readings(cart);
  score_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  for (uint32_t a : {0xA48E58u})
    if (!frame_compare::covered(a)) cart.put(a, {0x6B});
  // The channel words of the mask ($81:8172 + Y for Y = $0C, $10, $14).
  cart.put(0x81817E, {0x04, 0x00, 0x08, 0x00, 0x10, 0x00});
  std::vector<uint8_t> setup = {0xE2, 0x20};  // SEP #$20
  put_channel(setup, 2, 0x01, 0x26, 0xEF10);  // WH0/WH1: the upper window
  put_channel(setup, 3, 0x02, 0x12, 0xEFC0);  // BG3 vertical: the list's scroll table
  put_channel(setup, 4, 0x01, 0x28, 0xEFF0);  // WH2/WH3: the list window
  setup.insert(setup.end(), {0xC2, 0x30});    // REP #$30
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup, 0x81));
  std::vector<uint8_t> vblank;
  append_jsl(vblank, 0x808D5E);                                 // the VRAM queue sent
  vblank.insert(vblank.end(), {0xA5, 0x56,                      // LDA $56
                               0xE2, 0x20, 0x8D, 0x0C, 0x42,    // SEP #$20; STA $420C
                               0xC2, 0x30});                    // REP #$30
  append_jsl(vblank, 0x80F100);
  skeleton::put_frame_vblank(cart, vblank);
  // The frame logic: the pads' held and new words, the log in frame 1,
  // then the machine.
  std::vector<uint8_t> step = {0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8),  // INC $1E80
                               0xAD, (uint8_t)kLastPad, (uint8_t)(kLastPad >> 8),       // LDA last
                               0x49, 0xFF, 0xFF,                                        // EOR #$FFFF
                               0x2D, 0x18, 0x42,                                        // AND $4218
                               0x85, 0x28,                                              // STA $28: new
                               0xAD, 0x18, 0x42,                                        // LDA $4218
                               0x85, 0x20,                                              // STA $20: held
                               0x8D, (uint8_t)kLastPad, (uint8_t)(kLastPad >> 8),
                               0xAD, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8),   // LDA frame
                               0xC9, 0x01, 0x00,                                        // CMP #1
                               0xD0, 24};                                               // BNE over the log
  append_jsl(step, 0x8BA6B2);
  for (int k = 0; k < 5; k++) append_jsl(step, 0x8BA6CA);
  append_jsl(step, 0x8BA2F2);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A finished match on the score screen's fixed texts (submode 4).
void at_the_texts() {
  uint8_t *w = g_cpu.wram;
  Match m;
  m.goals = 0;
  score_world::put_match(w, m);
  score_world::put_scroll(w, score_world::Scroll{});
  put16(w, 0x0072, 4);
  put16(w, 0x19A2, 0);
  put16(w, 0x0056, 0);
  put16(w, 0x17A6, 0);
  put16(w, 0x16E8, 0x0230);
  put16(w, 0x00A6, 2);
  put16(w, 0x006A, 0x0004);
  put16(w, 0x3F94, 0x0007);
  put16(w, 0x0EA0, 3);
  put16(w, 0x0DA0, 5);
  w[0x004E] = 0x10;
  w[0x004F] = 0x10;
}
TEST(ScoreScreenFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = at_the_texts;
  // Down (serial bit 5) held in frames 30-60, A (bit 8) pressed from frame 80.
  opt.pads = [](int frame) -> uint16_t { return frame >= 80 && frame < 83 ? 0x0100 : frame >= 30 && frame < 60 ? 0x0020 : 0; };
  std::vector<hdma_lines::LineWrite> lines_n, lines_i;
  opt.record_sites = true;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &lines_n); };
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  opt.record_sites = false;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &lines_i); };
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> visits = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = visits.find(site);
    return it == visits.end() ? 0 : it->second;
  };
  // Natively: the machine every frame, each submode from 4 on, the list's
  // steps, the window table in every frame of submodes 6 and 7.
  EXPECT_EQ(at(0x0BA2F2), kFrames);
  EXPECT_EQ(at(0x0BA3B3), 3);
  EXPECT_EQ(at(0x0BA3D5), 3);
  EXPECT_EQ(at(0x0BA4AE), 17);
  EXPECT_GE(at(0x0BA4C6), 48);
  EXPECT_EQ(at(0x0BA51C), 41);
  EXPECT_EQ(at(0x0BA6CA), 5);
  EXPECT_GE(at(0x0BA856), 24);  // running scroll steps
  EXPECT_EQ(at(0x0BA933), 1);
  const uint8_t *w = n.wram.data();
  EXPECT_EQ(get16(w, 0xD702), 5);
  EXPECT_EQ(get16(w, 0x19AA), 72);
  EXPECT_EQ(get16(w, 0x19A8), 72);  // Down held to the list's end
  EXPECT_EQ(get16(w, 0x0070), 0x000B);
  frame_compare::expect_same(n, i);
  hdma_lines::expect_same(lines_n, lines_i);
  EXPECT_FALSE(lines_n.empty());
}

}  // namespace
