// The squad-record and line-up set-up end to end: a synthetic cartridge's
// vertical-blank routine runs, each frame, a set-up step that takes the
// frame's random word, team numbers, pitch size, set index and competition
// word from its tables, moves one line-up entry, and calls the line-up
// reset, the record copy, the flag clear, the condition draw (or, in the
// competition state, its one-byte value), the fixed condition, the block
// clear, the upload limit, the pitch scale factors and the line-up save.
// A few frames run through the frame bridge with the package native and
// again all interpreted; work RAM, VRAM, colour memory and the ordered
// register writes (the divider's among them) must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_setup_squads/squads_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;
// Per frame (1-6; entry 0 unused).
const uint16_t kRandom[kFrames + 1] = {0, 0x0000, 0x0001, 0x49E4, 0xFFFF, 0x9C3B, 0x2A5F};
const uint16_t kTeam1[kFrames + 1] = {0, 0x0000, 0x0002, 0x000E, 0x0006, 0x0004, 0x000C};
const uint16_t kTeam2[kFrames + 1] = {0, 0x0002, 0x0008, 0x0000, 0x000A, 0x000E, 0x0006};
const uint16_t kLength[kFrames + 1] = {0, 0x0A00, 0x0C00, 0x1000, 0x0B40, 0x0040, 0x0E80};
const uint16_t kWidth[kFrames + 1] = {0, 0x0700, 0x0780, 0x0600, 0x0000, 0x0650, 0x0700};
const uint16_t kSet[kFrames + 1] = {0, 0, 3, 8, 15, 1, 2};
const uint16_t kCompetition[kFrames + 1] = {0, 0x0000, 0xFEFF, 0x0100, 0x0000, 0xFFFF, 0x0000};
const uint16_t kMove[kFrames + 1] = {0, 0x0025, 0x0013, 0x0080, 0x0001, 0x0031, 0x000A};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SQUAD FRAMES");
  frame_compare::put_readings(cart);
  const std::vector<uint8_t> squads = squads_cart::squad_table();
  cart.put(squads_cart::kSquadTable, squads.data(), squads.size());
  const std::vector<uint8_t> patterns = squads_cart::pattern_table();
  cart.put(squads_cart::kPatternTable, patterns.data(), patterns.size());
  const std::vector<uint8_t> limits = squads_cart::limit_table();
  cart.put(squads_cart::kLimitTable, limits.data(), limits.size());
  frame_compare::put_words(cart, 0x81F200, kRandom, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kTeam1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kTeam2, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kLength, kFrames + 1);
  frame_compare::put_words(cart, 0x81F300, kWidth, kFrames + 1);
  frame_compare::put_words(cart, 0x81F340, kSet, kFrames + 1);
  frame_compare::put_words(cart, 0x81F380, kCompetition, kFrames + 1);
  frame_compare::put_words(cart, 0x81F3C0, kMove, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the set-up step
                                   });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,              // INC $1F00: the frame
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x0A, 0xAA,                    // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x85, 0x78,  // LDA $F200,X; STA $78: the random word
      0xBD, 0x40, 0xF2, 0x8D, 0xA0, 0x0D,  // team 1's team number word
      0xBD, 0x80, 0xF2, 0x8D, 0xA0, 0x0E,  // team 2's
      0xBD, 0xC0, 0xF2, 0x8D, 0xA2, 0x12,  // the pitch length
      0xBD, 0x00, 0xF3, 0x8D, 0xA4, 0x12,  // the pitch width
      0xBD, 0x40, 0xF3, 0x8D, 0xE6, 0x11,  // the set index
      0xBD, 0x80, 0xF3, 0x8F, 0x07, 0xDE, 0x7E,  // the competition word
      0xBD, 0xC0, 0xF3, 0x48,        // LDA $F3C0,X; PHA: the moved entry
  };
  for (uint32_t t : {0x83C6E6u, 0x83C69Au, 0x83C67Au, 0x83C593u, 0x83C57Eu, 0x83C65Cu, 0x83C66Du, 0x83CB5Bu})
    append_jsl(step, t);
  const std::vector<uint8_t> tail = {
      0x68,                          // PLA
      0xE2, 0x20,                    // SEP #$20
      0x8F, 0x95, 0x3F, 0x7E,        // STA $7E:3F95: team 1's slot 5
      0xEB, 0x8F, 0xA6, 0x3F, 0x7E,  // XBA; STA $7E:3FA6: team 2's slot 2
      0xC2, 0x20,                    // REP #$20
      0x22, 0x04, 0xC7, 0x83,        // JSL $83:C704: the save
      0x6B,                          // RTL
  };
  step.insert(step.end(), tail.begin(), tail.end());
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A work RAM that is not all zeros, with the frame counter at 0.
void start_wram(uint8_t *w) {
  frame_compare::patterned_wram(w);
  put16(w, 0x1F00, 0);
  put16(w, 0x003C, 0);  // the frame bridge's busy word
}

TEST(SquadSetupFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  std::map<uint32_t, int> visited = frame_compare::visits(n);
  // The package ran natively: every entry, both teams' draws and the
  // competition path.
  for (uint32_t site : {0x03C6E6u, 0x03C69Au, 0x03C6AEu, 0x03C67Au, 0x03C593u, 0x03C5BAu, 0x03C579u, 0x03C57Eu,
                        0x03C65Cu, 0x03C66Du, 0x03CB5Bu, 0x03C704u})
    EXPECT_GT(visited[site], 0) << std::hex << site;
  frame_compare::Options plain;
  plain.wram = start_wram;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, plain);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  EXPECT_EQ(w16(0x1F00), kFrames);
  // The last frame: team numbers 6 and 3, length $0E80 (divisor $E8 = 232,
  // $5000 / 232 = 88, factor 5), width $0700 (factor 8), set index 2.
  EXPECT_EQ(w16(0x12A6), 5);
  EXPECT_EQ(w16(0x12A8), 8);
  EXPECT_EQ(w16(0x11E2), squads_cart::limit_table()[2]);
  EXPECT_EQ(n.wram[0x3E00 + 10 * 4 + 1], squads_cart::player(6, 4)[1]);
  EXPECT_EQ(n.wram[0x3EC8 + 10 * 19 + 6], squads_cart::player(3, 19)[6]);
  EXPECT_EQ(n.wram[0x3E08], 2);  // the fixed condition after the draw
  // The saved line-ups: the reset order with the frame's two moved entries.
  EXPECT_EQ(n.wram[0xD864 + 5], kMove[kFrames] & 0xFF);
  EXPECT_EQ(n.wram[0xD878 + 2], kMove[kFrames] >> 8);
  EXPECT_EQ(n.wram[0xD864 + 6], 6);
  frame_compare::expect_same(n, i);
}

}  // namespace
