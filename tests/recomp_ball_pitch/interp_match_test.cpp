// The ball update against the pitch, the stop word's setter, the 8-bit
// match-event countdown entry and the bounce sounds against the interpreter
// on the same bytes (the fixture: tests/support/interp_match.h), on the
// reading's image and on one whose code operands a stadium profile has
// rewritten.
#include <vector>

#include "tests/recomp_ball_height/height_cart.h"
#include "tests/recomp_ball_pitch/pitch_cart.h"
#include "tests/recomp_commentary_b/commentary_b_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
const std::vector<Case> &patched_cases();

// Stand-ins for the callees of other packages, each leaving a mark in work
// RAM, while their own code is not on the cartridge.
void put_stand_ins(CartBuilder &cart) {
  struct StandIn {
    uint32_t at;
    std::vector<uint8_t> bytes;
  };
  const StandIn stand_ins[] = {
      {0x83A07C, {0xAD, 0x00, 0x1F, 0x4A, 0x60}},  // stadium layout: LDA $1F00; LSR A (carry); RTS
      {0x86D75B, {0xEE, 0x02, 0x1F, 0x6B}},        // "Throw In": INC $1F02; RTL
      {0x838BAB, {0xEE, 0x04, 0x1F, 0x60}},        // pitch-bounds pass: INC $1F04; RTS
      {0x838DDC, {0xEE, 0x06, 0x1F, 0x60}},        // end-line exit step
      {0x838D08, {0xEE, 0x08, 0x1F, 0x60}},        // back to the frame's start
      {0x83909E, {0xEE, 0x0A, 0x1F, 0x60}},        // y velocity halved
      {0x838C51, {0xEE, 0x0C, 0x1F, 0x60}},        // x velocity rebound
      {0x83A900, {0xEE, 0x0E, 0x1F, 0x60}},        // direction mirrored
      {0x838726, {0xEE, 0x10, 0x1F, 0x6B}},        // the move made again (JSL)
  };
  for (const StandIn &s : stand_ins)
    if (!all_readings().covered(s.at)) cart.put(s.at, s.bytes.data(), s.bytes.size());
  // With the layout collisions' readings: the layout table, every base
  // layout to $83:A09C.
  if (all_readings().covered(0x83A07C))
    for (uint32_t k = 0; k < 8; k++) cart.put(0x83A08C + 2 * k, {0x9C, 0xA0});
  // What the pitch-bounds pass (native, a neighbour) calls further: the
  // velocity and direction steps and the net animation starts return at
  // once.
  for (uint32_t at : {0x839011u, 0x839073u, 0x8390B3u, 0x8390CBu, 0x839FE9u, 0x83A000u, 0x83A90Eu})
    if (!all_readings().covered(at)) cart.put(at, {0x60});
  for (uint32_t at : {0x8394A4u, 0x86D98Cu})
    if (!all_readings().covered(at)) cart.put(at, {0x6B});
  // The end-line exit step's callees of other packages, and its tables.
  height_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                   [](uint32_t at) { return all_readings().covered(at); });
  // What the goal follow-up (native, a neighbour) calls further.
  commentary_b_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return all_readings().covered(at); });
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_stand_ins(cart); }
};

// A stadium profile's image: the far-post limit word at $83:8B28 is the
// pitch length OR 8 of a shorter profile pitch, the far zone's depth at
// $83:8EBA has another low byte.
class PatchedImageTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_stand_ins(cart);
    cart.put(0x838B28, {0xE8, 0x05});  // $05E8 = $05E0 | 8
    cart.put(0x838EBA, {0x9C});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(PatchedImageTest, NativeReadsTheRewrittenOperands) {
  for (const Case &c : patched_cases()) check(c);
}

// With a 16-bit accumulator $83:8EAE has no native form: the interpreter
// runs its bytes in both runs; they set the countdown $048C to 480 and
// change nothing else but A, the flags and the stack page.
TEST_F(InterpMatchTest, SixteenBitCountdownRunsInTheInterpreter) {
  const Case c{"8EAE 16-bit", 0x838EAE, 0, 0, 0x1234, 0x0400, 0, [](uint8_t *w) { put16(w, 0x048C, 0x0005); }};
  ASSERT_NE(start_case(c, rom, false), 0u);
  const std::vector<uint8_t> before(g_cpu.wram, g_cpu.wram + kWramSize);
  const Snapshot i = run(c, false, {0x038EAE});
  const Snapshot n = run(c, true, {0x038EAE});
  EXPECT_TRUE(n.rec.sites.empty());
  EXPECT_EQ(i.a, 0x01E0);
  EXPECT_EQ(n.a, i.a);
  EXPECT_EQ(n.p, i.p);
  EXPECT_EQ(get16(i.wram.data(), 0x048C), 0x01E0);
  EXPECT_TRUE(n.wram == i.wram);
  for (uint32_t k = 0; k < kWramSize; k++) {
    if (k == 0x048C || k == 0x048D || (k >= 0x0100 && k < 0x0200)) continue;
    if (i.wram[k] != before[k]) ADD_FAILURE() << "WRAM $" << std::hex << k << " changed";
  }
}

// The zone test $83:8EB5, whose opening this program's countdown reading
// runs into, has its cases with the end-line exit step (tests/recomp_ball_height).
TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  expect_every_variant_has_a_case(cases(), {0x038EB5});
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_ball_pitch/cases.inc"
}  // namespace
