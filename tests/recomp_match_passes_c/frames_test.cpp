// The passes over frames: a synthetic cartridge's frame logic runs the
// formation step, the team record set-up, both secondary objects' tile slot
// searches, a frame upload and the conditional re-upload of the
// player-change objects, both single-tile uploads and both line-up
// lookups; the vertical blank sends the last frame's VRAM queue. Each
// frame frees other player pages, changes the frame record, the formations
// and the team flags. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_match_passes_c/passes_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

using namespace passes_cart;

constexpr int kFrameCount = 24;
constexpr uint16_t kFrameChoice = 0x1F10, kLookupArg = 0x1F12, kLookup1 = 0x1F14, kLookup2 = 0x1F16;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PASSES FRAMES");
  frame_compare::put_readings(cart);
  passes_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
  };
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF0, 0x83,  // JSL $83:F000 frame logic
                                   });
  std::vector<uint8_t> step;
  auto page_d = [&](uint16_t d) { append(step, {0xA9, (uint8_t)d, (uint8_t)(d >> 8), 0x5B}); };  // LDA #d; TCD
  append_jsl(step, 0x83DF33);  // the formation step
  append_jsl(step, 0x83DCB0);  // the team record set-up
  page_d(0x06A0);
  append_jsl(step, 0x83DC5D);
  page_d(0x07A0);
  append_jsl(step, 0x83DC5D);
  page_d(0x08A0);
  append(step, {0xAE, (uint8_t)kFrameChoice, (uint8_t)(kFrameChoice >> 8)});  // LDX $1F10
  append_jsl(step, 0x83DB1B);
  page_d(0x08D0);
  append_jsl(step, 0x83DC0F);
  page_d(0x08A0);
  append(step, {0xA0, 0x00, 0x90, 0x20, 0x9F, 0xDB});  // LDY #$9000; JSR $DB9F
  append(step, {0xA0, 0x20, 0x90, 0x20, 0xA4, 0xDB});  // LDY #$9020; JSR $DBA4
  append(step, {0xAD, (uint8_t)kLookupArg, (uint8_t)(kLookupArg >> 8), 0x20, 0xCB, 0xDB});  // LDA; JSR $DBCB
  append(step, {0x8D, (uint8_t)kLookup1, (uint8_t)(kLookup1 >> 8)});
  page_d(0x08D0);
  append(step, {0xAD, (uint8_t)kLookupArg, (uint8_t)(kLookupArg >> 8), 0x20, 0xE3, 0xDB});  // LDA; JSR $DBE3
  append(step, {0x8D, (uint8_t)kLookup2, (uint8_t)(kLookup2 >> 8)});
  page_d(0x0000);
  step.push_back(0x6B);  // RTL
  cart.put(0x83F000, step.data(), step.size());
  return cart.build();
}

// What frame f finds: one page of each team freed in turn, the frame record
// and the lookup's argument, team 2's borrowed player in and out of the
// window, the formations and team flags.
void before(int f) {
  uint8_t *w = g_cpu.wram;
  pages(w);
  free_outside(w, f % 11);
  free_inactive(w, 11 + (f * 3) % 11);
  const uint16_t borrowed = get16(w, 0x08F4);  // team 2's player-change object's page
  if (f % 3 == 0) put16(w, borrowed + 0x1E, 1);
  put16(w, kFrameChoice, kFrames[f % 4]);
  put16(w, kLookupArg, (uint16_t)(f % 20));
  put16(w, 0x0DA6, (uint16_t)(f % 16));
  put16(w, 0x0EA6, (uint16_t)((f * 5) % 16));
  put16(w, 0x0DD0, f & 1 ? 0x4000 : 0x0000);
  put16(w, 0x0ED0, f & 2 ? 0xFFFF : 0xBFFF);
  put16(w, 0x08E4, kFrames[(f + 1) % 4]);
}

// What the two runs set besides the native block sites.
frame_compare::Options options() {
  frame_compare::Options opt;
  opt.after_reset = [] {
    uint8_t *w = g_cpu.wram;
    borrowers(w);
    lineups(w);
    formation_rows(w);
    pitch(w);
  };
  opt.before = before;
  return opt;
}

TEST(PassesFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrameCount, options());
  const frame_compare::Run i = run_frames(rom, false, kFrameCount, options());
  frame_compare::expect_healthy(n, kFrameCount);
  frame_compare::expect_healthy(i, kFrameCount);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  for (uint32_t entry : {0x03DF33u, 0x03DCB0u, 0x03DB1Bu, 0x03DC0Fu, 0x03DB9Fu, 0x03DBA4u, 0x03DBCBu})
    EXPECT_EQ(at(entry), kFrameCount) << std::hex << entry;
  EXPECT_EQ(at(0x03DC5D), 2 * kFrameCount);
  EXPECT_EQ(at(0x03DBE3), 2 * kFrameCount);  // also reached from $83:DBCB
  EXPECT_EQ(at(0x03DF92), 2 * kFrameCount);
  // Team 2's borrowed player out of the window every third frame: no
  // re-upload then.
  EXPECT_EQ(at(0x03DC1B), kFrameCount / 3);
  EXPECT_EQ(get16(n.wram, 0x0EF6), (kFrameCount - 1) & 2 ? 0 : 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
