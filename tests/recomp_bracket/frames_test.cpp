// The bracket advance and the register copies over frames: a synthetic
// cartridge's frame logic takes each frame's outcome, slot, table offset
// and round from its tables and runs the advance as the screen step calls
// it (JSR from bank $85, 16-bit accumulator, 8-bit index), then with 8-bit
// registers the register copies, the round's counter step, the selector
// test and the table byte, whose interpreted rests are small stand-ins
// that return. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;
constexpr uint32_t kLogic = 0x80F100, kStub = 0x85F000;
const uint16_t kOutcome[8] = {2, 0, 6, 1, 2, 0, 3, 2};
const uint16_t kSlot[8] = {5, 5, 2, 3, 0, 1, 6, 7};
const uint16_t kOffset[8] = {0, 0, 2, 2, 0, 2, 0, 2};
const uint16_t kRound[8] = {2, 3, 1, 4, 0, 2, 3, 1};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BRACKET");
  frame_compare::put_readings(cart);
  bracket_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kOutcome, 8);
  frame_compare::put_words(cart, 0x81F210, kSlot, 8);
  frame_compare::put_words(cart, 0x81F220, kOffset, 8);
  frame_compare::put_words(cart, 0x81F230, kRound, 8);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> logic = {
      0xEE, 0x80, 0x1F,                    // INC $1F80: the frame
      0xAD, 0x80, 0x1F,                    // LDA $1F80
      0x29, 0x07, 0x00,                    // AND #$0007
      0x0A, 0xAA,                          // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0x82, 0x1F,  // LDA $F200,X; STA $1F82: the outcome
      0xBD, 0x10, 0xF2, 0x8D, 0x84, 0x1F,  // LDA $F210,X; STA $1F84: the slot
      0xBD, 0x20, 0xF2, 0x8D, 0x86, 0x1F,  // LDA $F220,X; STA $1F86: the table offset
      0xBD, 0x30, 0xF2, 0x8D, 0x52, 0x16,  // LDA $F230,X; STA $1652: the round
      0x22, 0x00, 0xF0, 0x85,              // JSL $85:F000
      0x6B,                                // RTL
  };
  cart.put(kLogic, logic.data(), logic.size());
  const std::vector<uint8_t> stub = {
      0xE2, 0x10,              // SEP #$10
      0xAD, 0x82, 0x1F,        // LDA $1F82
      0xAE, 0x84, 0x1F,        // LDX $1F84
      0xAC, 0x86, 0x1F,        // LDY $1F86
      0x20, 0x4D, 0xDB,        // JSR $DB4D: the advance
      0xE2, 0x30,              // SEP #$30
      0x22, 0x83, 0xE4, 0x85,  // JSL $85:E483: the register to the campaign values
      0xE2, 0x30,              // SEP #$30
      0xAD, 0x80, 0x1F,        // LDA $1F80
      0x22, 0x90, 0xE0, 0x85,  // JSL $85:E090: and on to $7E:C100
      0xE2, 0x30,              // SEP #$30
      0x22, 0xD0, 0xEA, 0x85,  // JSL $85:EAD0: the round's counter step
      0xE2, 0x30,              // SEP #$30
      0x22, 0x7F, 0xE1, 0x85,  // JSL $85:E17F: the selector test
      0xE2, 0x30,              // SEP #$30
      0x22, 0xD2, 0xDF, 0x85,  // JSL $85:DFD2: the table byte at $0000
      0xC2, 0x30,              // REP #$30
      0x6B,                    // RTL
  };
  cart.put(kStub, stub.data(), stub.size());
  cart.put(0x85E48B, {0x6B});        // RTL
  cart.put(0x85E0B9, {0xAB, 0x6B});  // PLB; RTL: the pushed bank back
  for (const uint32_t rest : {0x85EAE7, 0x85E189, 0x85DFDE}) cart.put(rest, {0x6B});
  return cart.build();
}

// The bracket's lists and the register, once after the reset.
void scene() {
  uint8_t *w = g_cpu.wram;
  bracket_cart::put_lists(w);
  for (int k = 0; k < 16; k++) w[0x1684 + k] = (uint8_t)(0x13 * (k + 1));
  for (int i = 0x20; i < 0x100; i++)
    if (i != 0x3C && i != 0x3D) w[i] = (uint8_t)(i * 5 + 1);  // $3C-$3D: the frame bridge's health words
  w[0x1662] = 0;
  w[0x1530] = 0x04;
}

TEST(BracketFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {.after_reset = scene};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  for (uint32_t site : {0x05DB4D, 0x05DBCB, 0x05DBEE, 0x05DBFD, 0x05DC0C, 0x05E483, 0x05E4CA, 0x05E090})
    EXPECT_EQ(at(site), kFrames) << std::hex << site;
  EXPECT_EQ(at(0x05DBB5), 2 * kFrames);
  for (uint32_t site : {0x05EAD0, 0x05E17F, 0x05DFD2, 0x05DFBA}) EXPECT_EQ(at(site), kFrames) << std::hex << site;
  EXPECT_GT(at(0x05E592), 0);  // frames with a match left in the round
  EXPECT_GT(at(0x05EB1B), 0);  // and frames that reached the count
  // The round-0 frame moved slot 0's entry into the lists of round 4.
  EXPECT_EQ(n.wram[bracket_cart::list(0, 0, 4)], bracket_cart::entry(0, 0, 0, 0));
  frame_compare::expect_same(n, i);
}

}  // namespace
