// The series screens end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') boots into a campaign's series
// table, and its vertical-blank routine calls the two screen dispatchers
// with 8-bit registers, choosing the submode per frame from a table: the
// set-up step (ranking, boxes, progress, title, script, sides, row 0),
// two row steps, two pause steps (the second steps the submode on) and a
// row step with step back. A few frames run through the frame bridge with
// the native package and again all interpreted; work RAM, colour memory,
// VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_series/series_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;

// Per frame (1-6): the dispatcher (0: $0B:9CA0, 1: $0B:9CB4), the submode
// and the jump pointer's high byte.
const uint8_t kDispatcher[] = {0, 0, 0, 0, 1, 1, 1};
const uint8_t kSubmodeOf[] = {0, 0, 1, 1, 0, 0, 2};
const uint8_t kHighOf[] = {0, 0x9C, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SERIES FRAMES");
  frame_compare::put_readings(cart);
  series_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                   [](uint32_t a) { return frame_compare::covered(a); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xEE, 0x00, 0x03,        // INC $0300: the frame
                                 0xA9, 0x00, 0x32,        // LDA #$3200: the transfer queue sent
                                 0x85, 0x48,              // STA $48
                                 0xA9, 0x00, 0x36,        // LDA #$3600
                                 0x85, 0x4A,              // STA $4A
                                 0xE2, 0x30,              // SEP #$30
                                 0xAE, 0x00, 0x03,        // LDX $0300
                                 0xBF, 0x10, 0xF1, 0x80,  // LDA $80:F110,X: the submode
                                 0x85, 0x72,              // STA $72
                                 0xBF, 0x20, 0xF1, 0x80,  // LDA $80:F120,X: the pointer's high byte
                                 0x85, 0x01,              // STA $01
                                 0xBF, 0x00, 0xF1, 0x80,  // LDA $80:F100,X: which dispatcher
                                 0xD0, 0x06,              // BNE +6
                                 0x22, 0xA0, 0x9C, 0x8B,  // JSL $8B:9CA0
                                 0x80, 0x04,              // BRA +4
                                 0x22, 0xB4, 0x9C, 0x8B,  // JSL $8B:9CB4
                                 0xAD, 0x72, 0x00,        // LDA $0072
                                 0x8D, 0x40, 0x03,        // STA $0340: the submode after the step
                             });
  cart.put(0x80F100, kDispatcher, sizeof kDispatcher);
  cart.put(0x80F110, kSubmodeOf, sizeof kSubmodeOf);
  cart.put(0x80F120, kHighOf, sizeof kHighOf);
  return cart.build();
}

// The campaign as the series screens find it: the drawing state, the
// series words and the sorted list the display-list sort stand-in copies,
// the ranking's favoured team, the progress and the kind, a pause of one
// frame, and 16-bit registers after the per-frame routine's hand-over.
void campaign(uint8_t *w) {
  series_cart::screen_state(w, 0x0006, 0x0030);
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  auto word = [](int t) { return (uint16_t)((t * 11) % 37 << 8 | (t * 3) % 31); };
  series_cart::series_table(w, word);
  series_cart::sorted_list(w, word, 0x0C);
  put16(w, 0x19A6, 0x000C);
  put16(w, 0x1652, 0x0014);
  put16(w, 0x1648, 0x0040);
  w[0x19A2] = 1;
  w[series_cart::kWideAfterFrame] = 1;
}

TEST(SeriesFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = campaign;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  // Natively: both dispatchers, the set-up with the ranking and the page,
  // the row steps, the pause and the step back.
  for (uint32_t site : {0x0B9CA0u, 0x0B9CB4u, 0x0B9CCAu, 0x0B9F19u, 0x0B9F83u, 0x0B9DB7u, 0x0B9E34u, 0x0B9D0Eu,
                        0x0B9D1Cu, 0x0B9D21u, 0x0B9D54u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), site), n.sites.end()) << std::hex << site;
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The steps ran: every frame counted; the set-up ranked the teams and
  // then cleared the work records (the favoured team's ranking word, bit 0
  // set by the ranking, is zero again), the page went on by three rows
  // in all, the pause ran out and stepped the submode on, and the last
  // frame's row step left the submode as it found it (rows remain).
  EXPECT_EQ(n.wram[0x0300], kFrames);
  EXPECT_EQ(get16(n.wram.data(), series_cart::record_of(6) + 0x12), 0);
  EXPECT_EQ(get16(n.wram.data(), 0x19AC), 8);
  EXPECT_EQ(n.wram[0x19A2], 0xFF);
  EXPECT_EQ(n.wram[0x0340], 2);
  frame_compare::expect_same(n, i);
}

}  // namespace
