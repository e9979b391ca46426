// The replay recorder over frames: a synthetic cartridge's frame logic
// starts recording in its first frame and records every frame after it
// while the pages move; the second frame puts the write pointer near the
// ring's end and indexes records of an earlier round above the new pointer
// in the slots from 4 on, so the record restarts the ring, drops the two
// records it reaches and stops at them; the third puts the next slot on the index's last one, so the
// index wraps; the fourth blocks the recorder and the fifth unblocks it
// with 8-bit registers. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kFrameWord = 0x1E80;

// LDA $1E80; CMP #frame; BNE over the `body` bytes.
void on_frame(std::vector<uint8_t> &code, uint16_t frame, const std::vector<uint8_t> &body) {
  code.insert(code.end(), {0xAD, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8), 0xC9, (uint8_t)frame,
                           (uint8_t)(frame >> 8), 0xD0, (uint8_t)body.size()});
  code.insert(code.end(), body.begin(), body.end());
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("REPLAY RECORDER");
  frame_compare::put_readings(cart);
  recorder_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_vblank(cart, {
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
                             });
  std::vector<uint8_t> step = {0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8)};  // INC $1E80
  std::vector<uint8_t> start;
  append_jsl(start, 0x8BA966);
  on_frame(step, 1, start);
  on_frame(step, 2, {0xA9, 0xA0, 0x76,               // LDA #$76A0
                     0x8D, 0xA0, 0x18,               // STA $18A0: near the ring's end
                     0xA2, 0x04, 0x00,               // LDX #$0004
                     0xA9, 0x00, 0x70,               // LDA #$7000
                     0x9F, 0x00, 0x00, 0x7F,         // STA $7F:0000,X: records of an earlier round
                     0xE8, 0xE8,                     // INX; INX
                     0xE0, 0x00, 0x04,               // CPX #$0400
                     0x90, 0xF5});                   // BCC the store
  on_frame(step, 3, {0xA9, 0xFE, 0x03,               // LDA #$03FE
                     0x8D, 0xA4, 0x18});             // STA $18A4: the index's last slot
  std::vector<uint8_t> block;
  append_jsl(block, 0x8BA96F);
  on_frame(step, 4, block);
  std::vector<uint8_t> unblock = {0xE2, 0x30};       // SEP #$30
  append_jsl(unblock, 0x8BA976);
  unblock.insert(unblock.end(), {0xC2, 0x30});       // REP #$30
  on_frame(step, 5, unblock);
  step.insert(step.end(), {0xEE, 0x08, 0x05,         // INC $0508: page $0500 moves
                           0xEE, 0x1E, 0x06});       // INC $061E: page $0600 in and out
  append_jsl(step, 0x8BAA1B);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

void match_in_play() {
  recorder_world::put_pages(g_cpu.wram, 0x2FF0F7);
  put16(g_cpu.wram, 0x061E, 0xFFFF);
}

TEST(ReplayRecorderFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  opt.record_sites = false;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: the start once, the recorder every frame, a record in every
  // frame but the blocked one, the restart's drop loop from then on.
  EXPECT_EQ(at(0x0BA966), 1);
  EXPECT_EQ(at(0x0BA997), 1);
  EXPECT_EQ(at(0x0BAA1B), kFrames);
  EXPECT_EQ(at(0x0BAAFD), kFrames - 1);
  EXPECT_EQ(at(0x0BA96F), 1);
  EXPECT_EQ(at(0x0BA976), 1);
  EXPECT_GE(at(0x0BAB18), kFrames - 2);
  const uint8_t *w = n.wram.data();
  EXPECT_EQ(get16(w, 0x18AC), 1);
  EXPECT_EQ(get16(w, 0x18A8), 1);
  EXPECT_EQ(get16(w, 0x18A2), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
