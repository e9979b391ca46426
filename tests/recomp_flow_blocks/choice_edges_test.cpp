// The kick-off choice states on the canary-WRAM fixture: the chooser by the
// toss, the computer's first and second choices, the two ends of state 24,
// the blink's count and its one-frame lag, the move's dependence on the flow
// step's carry, the confirmation by word and by byte, and the frame on which
// each timed state advances. The routines of other packages run as recorded
// bridges (the colour rotation as a recorded hand-over).
#include <gtest/gtest.h>

#include <vector>

#include "recomp/prematch_flow/flow_blocks.h"
#include "tests/recomp_flow_blocks/choice_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class ChoiceEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    choice_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return true; });
    set16(0x0072, 0x0013);
    for (uint16_t a = 0x19A0; a < 0x19E0; a += 2) set16(a, 0);
    for (uint16_t a : {0x0DA4, 0x0EA4, 0x0078, 0x003A, 0x0056, 0x10A0, 0x10D0}) set16(a, 0);
    // The flow step runs natively: at rest in the last sub-step, its VRAM
    // delay far from running out, the window step only, no flow script.
    set16(0x19A6, 0x0008);
    set16(0x19CC, 0x0040);
    set16(0x1E4C, 0x0001);
    fill(0x1FF00, 0x1FF35, 0);
    snapshot();
  }
  uint32_t run(RecompFn fn, int m = 0) {
    native(m, m);
    cpu->pb = 0x83;
    return call_long(fn);
  }
  bool called(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if ((b.target & 0x7FFFFF) == (target & 0x7FFFFF)) return true;
    return false;
  }
};

// State 22's set-up: the chooser keeps its side when the call matched the
// outcome and passes to the other side otherwise; a computer-controlled
// chooser's pick is the word of $81:ABE1 at 2 x (match word AND 3), a pad
// chooser's stays 0.
TEST_F(ChoiceEdgesTest, ChoiceScreenChooserAndComputerPick) {
  struct Row {
    uint16_t call, outcome, chooser, home, away, match;
    uint16_t chooser_after, computer;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 0, 3, 0, 0},       {1, 1, 2, 0, 0, 3, 2, 0},      {1, 0, 0, 0, 0, 3, 2, 0},
      {0, 1, 2, 0, 0, 3, 0, 0},       {0, 0, 0, 2, 0, 0x1230, 0, 1}, {0, 0, 0, 2, 0, 0x0005, 0, 2},
      {1, 0, 0, 0, 0x8003, 2, 2, 0},  {1, 0, 0, 0, 0x8003, 7, 2, 2}, {0, 0, 2, 0x0002, 0, 1, 2, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.call << r.outcome << r.chooser << " " << r.home << " " << r.away << " "
                                    << r.match);
    set16(0x19A0, 0);  // the 33rd frame
    set16(0x19AC, r.call);
    set16(0x19B8, r.outcome);
    set16(0x19B0, r.chooser);
    set16(0x0DA4, r.home);
    set16(0x0EA4, r.away);
    set16(0x0078, r.match);
    set16(0x19C2, 0x5555);
    set16(0x0072, 0x0016);
    EXPECT_EQ(run(bank_03_B623_M0X0), 0u);
    EXPECT_EQ(w16(0x19B0), r.chooser_after);
    EXPECT_EQ(w16(0x19C2), r.computer);
    EXPECT_EQ(w16(0x0072), 0x0017);
    EXPECT_EQ(w16(0x19C8), 0);
    EXPECT_EQ(w16(0x19C4), 0);
    EXPECT_EQ(w16(0x19C6), 1);
    EXPECT_EQ(w16(0x19BA), 0);
    for (uint16_t flag : {0x19BC, 0x19BE, 0x19C0}) EXPECT_EQ(w16(flag), 0);
    EXPECT_EQ(w16(0x0600), 0x56AE);
    EXPECT_EQ(w16(0x0700), 0x56C0);
    EXPECT_EQ(w16(0x0800), 0x56DC);
    EXPECT_EQ(w16(0x1B98), choice_cart::kPointerX[r.chooser_after / 2]);
    EXPECT_EQ(w16(0x1B90), choice_cart::kPointerSprite[r.chooser_after / 2]);
  }
}

// The end of state 24's blink: option 0 starts the second choice for the
// other side with the computer's pick 1 or 2 by bit 0 of the match word;
// option 1 or 2 ends the choice (state 27), and the second-choice flag is 1
// either way.
TEST_F(ChoiceEdgesTest, EndOfTheFirstBlink) {
  struct Row {
    uint16_t word, match, chooser;
    uint16_t submode, chooser_after, computer, word_after;
  };
  const Row rows[] = {{0, 0x0000, 0, 0x19, 2, 1, 1}, {0, 0x0003, 2, 0x19, 0, 2, 1}, {0, 0x0002, 2, 0x19, 0, 1, 1},
                      {1, 0x0001, 0, 0x1B, 0, 0x4444, 1}, {2, 0x0000, 2, 0x1B, 2, 0x4444, 2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.word << " " << r.match << " " << r.chooser);
    set16(0x0072, 0x0018);
    set16(0x19A0, 0);  // the 49th frame
    set16(0x19BA, 0);
    set16(0x19C8, r.word);
    set16(0x0078, r.match);
    set16(0x19B0, r.chooser);
    set16(0x19C2, 0x4444);
    set16(0x19BC + 2 * r.word, 1);  // the chosen option hidden by the blink
    for (uint16_t a : {0x051E, 0x101E, 0x04BE, 0x0600, 0x0700, 0x0800, 0x1B90}) set16(a, 0x1111);
    set16(0x003A, 4);  // the colour rotation's frame: colours 172-175 move down one place
    for (int k = 0; k < 4; k++) set16(0x2D58 + 2 * k, (uint16_t)(0x0100 + k));
    EXPECT_EQ(run(bank_03_B75A_M0X0), 0u);
    for (int k = 0; k < 4; k++) EXPECT_EQ(w16(0x2D58 + 2 * k), 0x0100 + (k + 1) % 4);
    EXPECT_EQ(w16(0x0072), r.submode);
    EXPECT_EQ(w16(0x19BA), 1);
    EXPECT_EQ(w16(0x19BC + 2 * r.word), 0);  // shown
    EXPECT_EQ(w16(0x19B0), r.chooser_after);
    EXPECT_EQ(w16(0x19C2), r.computer);
    EXPECT_EQ(w16(0x19C8), r.word_after);
    const bool ended = r.submode == 0x1B;
    for (uint16_t a : {0x051E, 0x101E, 0x04BE}) EXPECT_EQ(w16(a), ended ? 0 : 0x1111);
    if (ended) {
      for (uint16_t a : {0x0600, 0x0700, 0x0800, 0x1B90}) EXPECT_EQ(w16(a), 0);
      EXPECT_EQ(w16(0x19A8), 60);
    } else {
      EXPECT_EQ(w16(0x1B98), choice_cart::kPointerX[r.chooser_after / 2]);
      EXPECT_EQ(w16(0x1B90), choice_cart::kPointerSprite[r.chooser_after / 2]);
    }
  }
}

// A 48-frame blink flips the chosen option's hide flag on the 12 frames
// whose counter AND 3 is 0, so it ends shown; the sprite word follows the
// flag one frame late (the sprite words are built before the flip). For a
// computer chooser the computer's pick blinks, else the choice word.
TEST_F(ChoiceEdgesTest, BlinkCountAndLag) {
  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer);
    set16(0x19B0, 2);
    set16(0x0EA4, computer ? 0x0002 : 0);
    set16(0x19C8, 2);
    set16(0x19C2, 1);
    const int option = computer ? 1 : 2;
    const uint16_t flag = (uint16_t)(0x19BC + 2 * option), sprite = (uint16_t)(0x0600 + 0x100 * option);
    for (uint16_t a : {0x19BC, 0x19BE, 0x19C0}) set16(a, 0);
    set16(0x0072, 0x0018);
    set16(0x19A0, 48);
    int flips = 0;
    uint16_t last = 0;
    for (int f = 0; f < 48; f++) {
      set16(0x003A, (uint16_t)(0x0101 + f));
      EXPECT_EQ(run(bank_03_B75A_M0X0), 0u);
      // This frame's sprite word shows the flag as it stood before the flip.
      EXPECT_EQ(w16(sprite) == 0, last != 0) << f;
      if (w16(flag) != last) flips++;
      EXPECT_EQ(w16(flag) != last, ((0x0101 + f) & 3) == 0) << f;
      last = w16(flag);
    }
    EXPECT_EQ(flips, 12);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(w16(0x0072), 0x0018);
  }
}

// State 20 adds the carry the flow step returns with: clear, as the flow
// step's record walk leaves it (its last ASL of the record index), the
// object moves exactly 4 right and 3 up.
TEST_F(ChoiceEdgesTest, MoveAddsTheFlowStepsCarry) {
  set16(0x19A6, 0x0008);  // the flow step at rest, no flow script
  set16(0x19CC, 0x0040);
  set16(0x1E4C, 0x0001);
  fill(0x1FF00, 0x1FF35, 0);
  set16(0x0608, 0x0040);
  set16(0x060C, 0x0002);
  set16(0x19A0, 5);
  EXPECT_EQ(run(bank_03_B5DC_M0X0), 0u);
  EXPECT_EQ(w16(0x0608), 0x0044);
  EXPECT_EQ(w16(0x060C), 0xFFFF);  // y falls by 3, modulo 65536
}

// The confirmation counts the whole word in the 16-bit state and only its
// low byte with 8-bit registers.
TEST_F(ChoiceEdgesTest, ConfirmationByWordAndByByte) {
  // The team-control choice runs natively: its entries are counted.
  int applied = 0;
  on_block = [&applied](uint32_t site) { applied += site == 0x03BF54; };
  stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  for (int m : {0, 1}) {
    SCOPED_TRACE(m);
    applied = 0;
    set16(0x0072, 0x0017);
    set16(0x19C4, 0x0100);
    bridges.clear();
    EXPECT_EQ(run(m ? bank_03_B72B_M1X1 : bank_03_B72B_M0X0, m), 0u);
    EXPECT_EQ(called(0x83BF54) || applied > 0, m == 0);
    EXPECT_EQ(w16(0x0072), m == 0 ? 0x0018 : 0x0017);
    if (m == 0) {
      EXPECT_EQ(w16(0x19A0), 48);
    }
  }
}

// Timers count down by DEC and end on bit 15: loaded with n, a state
// advances on its (n + 1)-th frame, and loads the next state's timer.
TEST_F(ChoiceEdgesTest, TimedStatesAdvanceOnTheirFrame) {
  struct Row {
    RecompFn fn;
    uint16_t submode, timer, next_timer;
  };
  const Row rows[] = {{bank_03_B5C4_M0X0, 0x13, 96, 15},
                      {bank_03_B5DC_M0X0, 0x14, 15, 96},
                      {bank_03_B5FF_M0X0, 0x15, 96, 32},
                      {bank_03_B623_M0X0, 0x16, 32, 0xFFFF},
                      {bank_03_B7F8_M0X0, 0x1A, 48, 0xFFFF}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.submode);
    set16(0x0072, r.submode);
    set16(0x19A0, r.timer);
    set16(0x19B4, 3);
    int frames = 0;
    while (w16(0x0072) == r.submode && frames < 200) {
      set16(0x003A, (uint16_t)frames);
      EXPECT_EQ(run(r.fn), 0u);
      frames++;
    }
    EXPECT_EQ(frames, r.timer + 1);
    EXPECT_EQ(w16(0x0072), r.submode == 0x1A ? 0x1B : r.submode + 1);
    if (r.next_timer != 0xFFFF) {
      EXPECT_EQ(w16(0x19A0), r.next_timer);
    }
    if (r.submode == 0x15) {
      EXPECT_EQ(w16(0x19B4), 4);
      EXPECT_EQ(w16(0x10A2), 3);
    }
  }
}

}  // namespace
