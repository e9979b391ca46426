// The marker tiles, booking refresh, goal-scorer line and goal list end to
// end: a synthetic cartridge whose vertical-blank routine sends the queued
// transfers of the previous frame ($80:8D5E), then queues the panels'
// marker pairs, refreshes a booked player's marks, writes the goal-scorer
// line into the panel box and draws one line of the goal list (a new record
// and line each frame). The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/recomp.h"
#include "tests/recomp_team_panels/marks_goals_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("GOAL LINE FRAMES");
  frame_compare::put_readings(cart);
  marks_goals_cart::put(cart, frame_compare::covered);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}, 0x81), 0x81, 0x80F000);  // with the pad reading
  skeleton::put_vblank(cart, {
                                 0x22, 0x5E, 0x8D, 0x80,        // JSL $80:8D5E: last frame's transfers
                                 0xAD, 0x02, 0x1F,              // LDA $1F02: the scene is set
                                 0xF0, 0x2A,                    // BEQ past the body
                                 0x22, 0x59, 0xCC, 0x80,        // JSL $80:CC59 marker pairs
                                 0x22, 0x38, 0xCD, 0x80,        // JSL $80:CD38 booking refresh
                                 0xF4, 0x8B, 0x8B, 0xAB, 0xAB,  // PEA $8B8B; PLB; PLB: the panel sequence's bank
                                 0x9C, 0xA4, 0x15,              // STZ $15A4: a goal
                                 0x22, 0x32, 0xC9, 0x80,        // JSL $80:C932 goal-scorer line
                                 0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                                 0xAD, 0x00, 0x1F,              // LDA $1F00: the record
                                 0x29, 0x01, 0x00, 0xA8,        // AND #1; TAY: the line
                                 0xAD, 0x00, 0x1F,              // LDA $1F00
                                 0x22, 0xAE, 0xCD, 0x80,        // JSL $80:CDAE goal line
                                 0xEE, 0x00, 0x1F,              // INC $1F00
                             });
  return cart.build();
}

// The match: names in both squad blocks, a booked player of team 1 on the
// right-hand panel, a team-2 scorer with two goals in the list, goal
// records of both sides (one an own goal).
void scene(uint8_t *w) {
  for (int k = 0; k < 320; k++) w[0xD478 + k] = (uint8_t)(0x68 + k % 0x34);
  put16(w, 0x0DA4, 0x8000);
  put16(w, 0x0EA4, 0x0000);
  put16(w, 0x00C4, 0x0700);  // booked: team 1, slot 3, roster 4, flags $11
  put16(w, 0x0700 + 0x68, 3);
  put16(w, 0x0700 + 0x9A, 0x0D00);
  w[0x3F90 + 3] = 0x04;
  w[0x3E00 + 10 * 4 + 7] = 0x11;
  put16(w, 0x14FA, 0x1100);  // scorer: team 2, slot 8, roster 9
  put16(w, 0x1100 + 0x68, 8);
  put16(w, 0x1100 + 0x9A, 0x0E00);
  w[0x3FA4 + 8] = 0x09;
  put16(w, 0x3FB8, 3);
  w[0x3FBA] = 0x89;
  w[0x3FBB] = 0x09;
  w[0x3FBC] = 0x89;
  const uint8_t records[4] = {0x03, 0x89, 0x45, 0xC1};
  for (int n = 0; n < 4; n++) w[0xD60C + 5 * n] = records[n];
  w[0x1F02] = 1;
}

// Native entries of the four routines the frame calls.
int g_entries = 0;
void count_entries(const char *name, int32_t) {
  for (const char *entry : {"CODE_80CC59_M0X0", "CODE_80CD38_M0X0", "CODE_80C932_M0X0", "CODE_80CDAE_M0X0"})
    if (strcmp(name, entry) == 0) g_entries++;
}
void leave(int32_t) {}

TEST(MarksGoalsFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 5;
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Run runs[2];
  int entries[2] = {0, 0};
  for (int native = 1; native >= 0; native--) {
    g_entries = 0;
    runs[native] = frame_compare::run(rom, native, kFrames, nullptr, [&](int frame) {
      if (frame != 0) return;
      scene(g_cpu.wram);
      recomp_set_frame_observers(count_entries, leave);  // after the runtime's own
    });
    recomp_set_frame_observers(nullptr, nullptr);
    entries[native] = g_entries;
  }
  frame_compare::expect_same(runs[1], runs[0]);
  EXPECT_EQ(entries[1], 4 * (kFrames - 1));  // the four entries ran natively each frame after the first
  EXPECT_EQ(entries[0], 0);
  const frame_compare::Run &n = runs[1];
  // The routines did their work: the marker pair, the booked player's marks
  // (one plus one) on the right-hand panel, the goal count 2 and the caption,
  // and the goal list's last line wiped and named.
  EXPECT_EQ(n.vram[0x5B42], 0x20B0);
  EXPECT_EQ(n.vram[0x5B57], 0x20B3);
  EXPECT_EQ(n.vram[0x5B5B], 0x24D1);
  EXPECT_EQ(n.vram[0x5B5C], 0x24D1);
  EXPECT_EQ(n.vram[0x5B5D], 0x0000);  // the third cell blank
  const uint32_t map = 0x1F000;
  EXPECT_EQ(get16(n.wram, map + 0x1E8), 0x2000 | marks_goals_cart::digit_upper(2));
  EXPECT_EQ(get16(n.wram, map + 0x1EC), 0x2040);
  EXPECT_EQ(n.wram[0x15B4], 1);
  EXPECT_EQ(n.wram[0x1F00], kFrames - 1);
}

}  // namespace
