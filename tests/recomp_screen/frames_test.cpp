// Screen control end to end: a synthetic cartridge carrying the package's
// readings (with its neighbours') boots, checks and writes the warm-boot
// marker, clears the screen and starts a window effect on the first record
// and a static table on the second. Its vertical-blank routine rebuilds the
// HDMA channels from the slot masks, loads them, and runs the frame logic:
// a VRAM fill preset on frame 5, the close request (operation 3) on frame
// 16, the stop of both effects on frame 32 and the effect step every frame.
// The frames run through the frame bridge with the native package and again
// all interpreted: work RAM, VRAM, the ordered register writes and, line by
// line, the registers the HDMA unit writes from the tables in work RAM must
// agree.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCREEN FRAMES");
  frame_compare::put_readings(cart);
  // The effects: window record, a window effect on $10A0 (step 8, close
  // modes right 0, left 1, down 2, up 3, centre line $70 and column $80,
  // targets $30 and $40) and a static table at $7E:3000 on $10D0.
  cart.put(0x819100, {0x22, 0x00, 0x33, 0x00, 0x00, 0x13, 0x00});
  cart.put(0x819200, {0x00, 0x91, 0xA0, 0x10, 0x00, 0x08, 0xE4, 0x70, 0x80, 0x30, 0x40,
                      0xD0, 0x10, 0x01, 0x02, 0x11, 0x22, 0x33, 0x00, 0x30, 0xFF, 0xFF});
  // The static tables' words: a count and a COLDATA value each.
  cart.put(0x819280, {0x20, 0xE0, 0x30, 0x80, 0x50, 0xE0, 0x30, 0x80});
  cart.put(0x80C667, {0x72, 0xC6, 0x77, 0xC6, 0xBB, 0xC6, 0xBE, 0xC6, 0xC4, 0xC6});
  // The HDMA slots: bit n of the mask is slot offset 2n; slot 2 (the first
  // record's window table) writes WH0/WH1 from $7E:10C2, slot 8 (the second
  // record's static table) COLDATA from $7E:3000; the enable bits by the
  // first channel left free.
  for (int slot = 0; slot < 16; slot += 2) cart.put(0x818172 + slot, {(uint8_t)(1 << (slot / 2)), 0x00});
  cart.put(0x81816A, {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80});
  cart.put(0x818194, {0x00, 0x94});
  cart.put(0x81819A, {0x20, 0x94});
  cart.put(0x819400, {0x01, 0x26, 0x10, 0x94, 0xFF});
  cart.put(0x819410, {0xC2, 0x10, 0x7E, 0xFF, 0xFF});
  cart.put(0x819420, {0x00, 0x32, 0x30, 0x94, 0xFF});
  cart.put(0x819430, {0x00, 0x30, 0x7E, 0xFF, 0xFF});
  skeleton::put_reset(cart,
                      {
                          0x22, 0x68, 0x9D, 0x80,  // JSL $80:9D68 warm-boot check
                          0x22, 0x77, 0x9D, 0x80,  // JSL $80:9D77 marker
                          0x22, 0x13, 0x9F, 0x80,  // JSL $80:9F13 screen clear, NMI on
                          0xC2, 0x30,              // REP #$30
                          0xA0, 0x00, 0x92,        // LDY #$9200
                          0x22, 0x11, 0xC5, 0x80,  // JSL $80:C511 effects
                          0xC2, 0x30, 0x58,        // REP #$30; CLI
                      },
                      0x81, 0x80F000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0x22, 0x04, 0x8F, 0x80,  // JSL $80:8F04 channels from the masks
                                 0x22, 0xB3, 0x8E, 0x80,  // JSL $80:8EB3 channel registers, HDMAEN
                                 0xC2, 0x30,              // REP #$30
                                 0x22, 0x00, 0xFF, 0x80,  // JSL $80:FF00 frame logic
                             },
                             0x20);
  cart.put(0x80FF00, {
                         0xEE, 0x00, 0x0F,        // INC $0F00: frame number
                         0xAD, 0x00, 0x0F,        // LDA $0F00
                         0xC9, 0x05, 0x00,        // CMP #5
                         0xD0, 0x04,              // BNE +4
                         0x22, 0x77, 0x9F, 0x80,  // JSL $80:9F77 fill preset
                         0xC2, 0x30,              // REP #$30
                         0xAD, 0x00, 0x0F,        // LDA $0F00
                         0xC9, 0x10, 0x00,        // CMP #16
                         0xD0, 0x06,              // BNE +6
                         0xA9, 0x03, 0x00,        // LDA #3
                         0x8D, 0xA2, 0x10,        // STA $10A2: close, then stop
                         0xAD, 0x00, 0x0F,        // LDA $0F00
                         0xC9, 0x20, 0x00,        // CMP #32
                         0xD0, 0x04,              // BNE +4
                         0x22, 0xD7, 0xC4, 0x80,  // JSL $80:C4D7 stop both
                         0xC2, 0x30,              // REP #$30
                         0x22, 0x41, 0xC6, 0x80,  // JSL $80:C641 effect step
                         0x6B,                    // RTL
                     });
  return cart.build();
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

FrameRun run_frames(bool native, int frames) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, frames, opt);
  return out;
}

// The writes of register `reg` in `frame`, by line.
std::vector<std::pair<int, uint8_t>> writes_of(const FrameRun &r, int frame, uint8_t reg) {
  std::vector<std::pair<int, uint8_t>> out;
  for (const hdma_lines::LineWrite &l : r.lines)
    if (l.frame == frame && l.reg == reg) out.push_back({l.line, l.value});
  return out;
}

TEST(ScreenFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 34;
  FrameRun n = run_frames(true, kFrames);
  FrameRun i = run_frames(false, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  // The effects ran: the window opened to its targets and held (frame 15:
  // lines 1-$40 outside, then $60 lines from column $40 to $BF), closed
  // and was stopped; the static table wrote COLDATA throughout until both
  // were stopped on frame 32.
  const auto wh0 = writes_of(n, 15, 0x26);
  const auto wh1 = writes_of(n, 15, 0x27);
  ASSERT_EQ(wh0.size(), 4u);  // one write per entry: the mode writes once per entry
  EXPECT_EQ(wh0[0], (std::pair<int, uint8_t>{1, 0xFF}));
  EXPECT_EQ(wh0[1], (std::pair<int, uint8_t>{0x41, 0x40}));
  EXPECT_EQ(wh1[1], (std::pair<int, uint8_t>{0x41, 0xBF}));
  EXPECT_EQ(wh0[2], (std::pair<int, uint8_t>{0xA1, 0xFF}));
  EXPECT_FALSE(writes_of(n, 15, 0x32).empty());
  EXPECT_TRUE(writes_of(n, 30, 0x26).empty());   // the window is stopped
  EXPECT_FALSE(writes_of(n, 30, 0x32).empty());  // the static table still runs
  EXPECT_TRUE(writes_of(n, 33, 0x32).empty());
  EXPECT_EQ(n.run.wram[0x10A0] | n.run.wram[0x10A1] | n.run.wram[0x10D0] | n.run.wram[0x10D1], 0);
  EXPECT_EQ(n.run.wram[0x1F80], 0x34);  // the warm-boot marker
  frame_compare::expect_same(n.run, i.run);
  // The HDMA-driven registers, line by line.
  hdma_lines::expect_same(n.lines, i.lines);
}

}  // namespace
