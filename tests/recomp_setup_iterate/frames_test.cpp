// The iterator, its wrappers, the stamina table and the formation placement
// end to end: a synthetic cartridge's vertical-blank routine runs, each
// frame, a set-up step that takes the frame's team control words,
// formation numbers, match type and pitch length from its tables, builds
// the stamina table, places the teams, restores the kept words, runs every
// wrapper's body over the pages, builds the sorted player list and saves
// the kept words again. A few frames run through the frame bridge with the
// package native and again all interpreted; work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 5;
// Per frame (1-5; entry 0 unused).
const uint16_t kControl1[kFrames + 1] = {0, 0x8004, 0x0000, 0x8000, 0x0004, 0xFFFF};
const uint16_t kControl2[kFrames + 1] = {0, 0x0000, 0x8004, 0x0004, 0x8000, 0x0000};
const uint16_t kFormation1[kFrames + 1] = {0, 1, 0, 2, 3, 2};
const uint16_t kFormation2[kFrames + 1] = {0, 2, 3, 1, 0, 1};
const uint16_t kMatchType[kFrames + 1] = {0, 0, 4, 3, 5, 0};
const uint16_t kLength[kFrames + 1] = {0, 0x0A00, 0x0C00, 0x0400, 0x0000, 0x0B40};

// The wrappers and routines the step calls, in order.
const uint32_t kCalls[] = {0x83CC80, 0x83CD78, 0x83CC28, 0x83CB88, 0x83CBB5, 0x83CBC5, 0x83CBE5, 0x83CBF2,
                           0x83CC5C, 0x83CCBA, 0x83CCDC, 0x83CD4D, 0x83CD0D, 0x83CC19};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("ITERATE FRAMES");
  frame_compare::put_readings(cart);
  const iterate_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
    cart.put(at, b.data(), b.size());
  };
  iterate_cart::put_bodies(put, frame_compare::covered);
  iterate_cart::put_tables(put);
  frame_compare::put_words(cart, 0x81F200, kControl1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kControl2, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kFormation1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kFormation2, kFrames + 1);
  frame_compare::put_words(cart, 0x81F300, kMatchType, kFrames + 1);
  frame_compare::put_words(cart, 0x81F340, kLength, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the set-up step
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,                    // INC $1F00: the frame
      0xAD, 0x00, 0x1F,                    // LDA $1F00
      0x0A, 0xAA,                          // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0xA4, 0x0D,  // team 1's control word
      0xBD, 0x40, 0xF2, 0x8D, 0xA4, 0x0E,  // team 2's
      0xBD, 0x80, 0xF2, 0x8D, 0xA6, 0x0D,  // team 1's formation
      0xBD, 0xC0, 0xF2, 0x8D, 0xA6, 0x0E,  // team 2's
      0xBD, 0x00, 0xF3, 0x8D, 0xE8, 0x00,  // the match type
      0xBD, 0x40, 0xF3, 0x8D, 0xA2, 0x12,  // the pitch length
  };
  for (uint32_t t : kCalls) append_jsl(step, t);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A work RAM that is not all zeros, with the scene and the frame counter
// at 0.
void start_wram(uint8_t *w) {
  frame_compare::patterned_wram(w);
  iterate_cart::scene(w);
  put16(w, 0x1F00, 0);
  put16(w, 0x003C, 0);  // the frame bridge's busy word
}

TEST(IterateSetupFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  std::map<uint32_t, int> visited = frame_compare::visits(n);
  // The package ran natively: every entry, the iterator's loop, team 2's
  // placement and the skip of it, a branch entry taken and one skipped.
  for (uint32_t t : kCalls) EXPECT_GT(visited[t & 0x7FFFFF], 0) << std::hex << t;
  for (uint32_t site : {0x03CBFCu, 0x03CC03u, 0x03CC09u, 0x03CDA3u, 0x03CD8Fu, 0x03CDE0u, 0x03CDE7u, 0x03CE22u,
                        0x03CE00u})
    EXPECT_GT(visited[site], 0) << std::hex << site;
  EXPECT_EQ(visited[0x03CC09], kFrames * 12 * 22) << "every body call came back to the iterator";
  frame_compare::Options plain;
  plain.wram = start_wram;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, plain);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  EXPECT_EQ(w16(0x1F00), kFrames);
  // The last frame: team 1 turned with the alternative positions of
  // formation 2, team 2 with formation 1's skipped branch, length $0B40;
  // the counting body then moved every x by 4.
  EXPECT_EQ(w16(0x0508), 0x05A0 + 0x70 + 4);
  EXPECT_EQ(w16(0x1008), (uint16_t)(0x90 - 0x05A0 + 4));
  EXPECT_EQ(w16(0x060C), 0x0080 + 4 * 32) << "alt2a's first entry, turned";
  // The kept words: restored from the stamina table, turned over by the
  // $83:CBEA body and saved back. Page $0600 has slot 1, whose line-up
  // byte is roster index 3, stamina nibble 5: $1234 x 16 = $2340.
  EXPECT_EQ(w16(0xD3C0 + 2 * 3), 0xDCBF);
  EXPECT_EQ(w16(0x069C), 0xDCBF);
  // The sorted list: 22 pages, the end word and the cleared first key.
  EXPECT_EQ(w16(0x001A), 0x1D40 + 2 * 22);
  EXPECT_EQ(w16(0x1D40 + 2 * 22), 0);
  EXPECT_EQ(w16(0x1DA0), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
