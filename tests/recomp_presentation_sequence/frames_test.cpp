// The wave band over frames: a synthetic cartridge's reset builds both
// wave tables; its frame logic places an object and loads the window
// settings on the first frame, runs the wave step and the position step on
// the following frames and the end jump on the sixth; its vertical-blank routine points
// HDMA channel 7 (WH0/WH1) at the half built last. A few frames run through
// the frame bridge with the package native and again all interpreted: work
// RAM, VRAM, colour memory, the ordered register writes and, line by line,
// the window positions the HDMA unit writes from the tables must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kEndFrame = 6;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("WAVE FRAMES");
  frame_compare::put_readings(cart);
  presentation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x8BFE00);  // both tables
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_vblank(cart, {
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xA9, 0x01, 0x8D, 0x70, 0x43,  // LDA #$01; STA $4370: two registers
                                 0xA9, 0x26, 0x8D, 0x71, 0x43,  // LDA #$26; STA $4371: WH0, WH1
                                 0xA9, 0x7E, 0x8D, 0x74, 0x43,  // LDA #$7E; STA $4374
                                 0xA2, 0x10, 0xEF,              // LDX #$EF10
                                 0xAF, 0x00, 0xEF, 0x7E,        // LDA $7E:EF00
                                 0xF0, 0x03,                    // BEQ +3: $EF10 was built last
                                 0xA2, 0x10, 0xF0,              // LDX #$F010
                                 0x8E, 0x72, 0x43,              // STX $4372
                                 0xA9, 0x80, 0x8D, 0x0C, 0x42,  // LDA #$80; STA $420C
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
                             });
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,              // REP #$30
      0xEE, 0x00, 0x1F,        // INC $1F00: the frame
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0xC9, 0x01, 0x00,        // CMP #1
      0xD0, 0x05,              // BNE +5
      0x22, 0x30, 0xFE, 0x8B,  // JSL $8B:FE30 the object and the window settings
      0x6B,                    // RTL
      0xC9, kEndFrame, 0x00,   // CMP #end frame
      0xD0, 0x05,              // BNE +5
      0x22, 0x20, 0xFE, 0x8B,  // JSL $8B:FE20 the end jump
      0x6B,                    // RTL
      0x22, 0x10, 0xFE, 0x8B,  // JSL $8B:FE10 the wave and position steps
      0x6B,                    // RTL
  };
  cart.put(0x80F100, logic.data(), logic.size());
  // Callers in bank $0B for the near calls.
  cart.put(0x8BFE00, {0xC2, 0x30,                    // REP #$30
                      0x20, 0x7D, 0xD6,              // JSR $D67D: both tables
                      0x6B});
  cart.put(0x8BFE30, {0xA2, 0x00, 0x04,              // LDX #$0400
                      0xA0, 0x00, 0x00,              // LDY #$0000
                      0x20, 0xD6, 0xD8,              // JSR $D8D6: placed from entry 0
                      0xA2, 0x34, 0xD9,              // LDX #$D934
                      0x22, 0x77, 0xD7, 0x8B,        // JSL $8B:D777: the window settings
                      0x6B});
  cart.put(0x8BFE10, {0x20, 0x27, 0xD7,              // JSR $D727: one wave step
                      0xA2, 0x00, 0x04,              // LDX #$0400
                      0x22, 0x19, 0xD9, 0x8B,        // JSL $8B:D919: one move
                      0x6B});
  cart.put(0x8BFE20, {0x20, 0x5C, 0xD7, 0x6B});      // JSR $D75C: the end jump
  return cart.build();
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

FrameRun run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, kFrames, opt);
  return out;
}

TEST(WaveFrames, NativeAndInterpretedFramesAgree) {
  const FrameRun n = run_frames(true);
  const FrameRun i = run_frames(false);
  frame_compare::expect_healthy(n.run, kFrames);
  frame_compare::expect_healthy(i.run, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  for (uint32_t site : {0x0BD67Du, 0x0BD69Au, 0x0BD777u, 0x0BD8D6u, 0x0BD75Cu})
    EXPECT_GT(frame_compare::count_sites(n.run.sites, {site}), 0) << std::hex << site;
  for (uint32_t site : {0x0BD727u, 0x0BD919u})
    EXPECT_EQ(frame_compare::count_sites(n.run.sites, {site}), kFrames - 2) << std::hex << site;
  // The phase: $E8 at the end jump and 3 more on frames 7 and 8; the object
  // moved on frames 2-5, 7 and 8 by entry 0's velocity (+1.5, -0.5).
  EXPECT_EQ(n.run.wram[0x19A2] | n.run.wram[0x19A3] << 8, 0x00E8 + 2 * 3);
  EXPECT_EQ(n.run.wram[0x0408] | n.run.wram[0x0409] << 8, 0x0030 + 9);
  EXPECT_EQ(n.run.wram[0x040C] | n.run.wram[0x040D] << 8, 0x0070 - 3);
  // The band reaches the window registers: some line carries a left edge
  // other than the empty window's 1.
  bool band_seen = false;
  for (const hdma_lines::LineWrite &l : n.lines) band_seen |= l.reg == 0x26 && l.value > 1;
  EXPECT_TRUE(band_seen);
  frame_compare::expect_same(n.run, i.run);
  hdma_lines::expect_same(n.lines, i.lines);
}

}  // namespace
