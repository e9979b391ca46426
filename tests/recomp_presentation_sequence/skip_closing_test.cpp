// The Start-button skip and steps 12 to 17 on the canary-WRAM fixture: a
// press taken once, the answers by step, the wave's end jump repeated, the
// cut to step 16 with and without the screen switch and which placed words
// it overwrites; the entry loop's delays, the closing loop's passes and
// blink, the closing blink after a skip, and the last step's state switch.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation_sequence/presentation_sequence.h"
#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kChannel6 = 0x0040, kChannel8 = 0x0080;
constexpr RecompFn kLateSteps[] = {bank_0B_D43C_M0X0, bank_0B_D4B5_M0X0, bank_0B_D4DE_M0X0,
                                   bank_0B_D50C_M0X0, bank_0B_D54E_M0X0, bank_0B_D580_M0X0};

class SkipClosingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    rom_word(0x818172 + 6, kChannel6);
    rom_word(0x818172 + 8, kChannel8);
    for (uint32_t k = 0x11A0; k < 0x11E0; k++) set8(k, 0);
    set16(0x0048, 0x1C00);
    set8(0x004E, 0);
    set8(0x004F, 0);
    set16(0x00F8, 0);
    set16(0x19B6, 0);
    set16(0x0058, 0x00C0);
    snapshot();
  }
  uint32_t skip_check() {
    native(0, 0);
    cpu->pb = 0x8B;
    return call_near(bank_0B_D59C_M0X0);
  }
  uint32_t step(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  // One frame of whichever of steps 12-17 the step number selects.
  void late_frame() {
    const uint16_t n = w16(0x0034);
    ASSERT_TRUE(n >= 12 && n <= 17) << n;
    ASSERT_EQ(step(kLateSteps[n - 12]), 0u);
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (uint8_t i = 0; i < w8(0x004F); i++) v.push_back(w8(0xE680 + i));
    return v;
  }
  // An object with no byte-stream sequence, moving by one pixel a frame.
  void mover(uint16_t base, uint16_t delay) {
    set16(base + 0x06, 0);
    set16(base + 0x08, 0x0040);
    set16(base + 0x22, 0);
    set16(base + 0x24, 0x0001);
    set16(base + 0x18, 0);
    set16(base + 0x3E, delay);
  }
};

// The first frame with bit $1000 of the pad word sets the flag and queues
// the two cues; later calls, even with the bit set again, only answer by
// the step: 0 (N clear) before step 8.
TEST_F(SkipClosingTest, PressIsTakenOnce) {
  set16(0x0034, 3);
  set16(0x00F8, 0x0800);  // another button: nothing
  ASSERT_EQ(skip_check(), 0u);
  EXPECT_EQ(cpu->a, 0xFFFF);
  EXPECT_TRUE(cpu->flag_n);
  EXPECT_EQ(w16(0x19B6), 0);
  set16(0x00F8, 0x1000);
  for (uint16_t n : {3, 3, 5, 7}) {
    SCOPED_TRACE(n);
    set16(0x0034, n);
    ASSERT_EQ(skip_check(), 0u);
    EXPECT_EQ(cpu->a, 0x0000);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_EQ(w16(0x19B6), 1);
    EXPECT_EQ(w16(0x0034), n);
  }
  EXPECT_EQ(sounds(), (std::vector<uint8_t>{0x3D, 0x11}));
}

// During step 8 every call jumps the wave to its end, flips the selector
// and hides the trio again; the step number stays 8.
TEST_F(SkipClosingTest, WaveStepCallsRepeatTheEndJump) {
  set16(0x0034, 8);
  set16(0x19B6, 1);
  set8(0xEF00, 0);
  for (uint8_t want : {1, 0}) {
    for (uint16_t base : {0x0400, 0x0440, 0x0480}) set16(base, 0xEE00);
    set16(0x19A2, 0x0010);
    ASSERT_EQ(skip_check(), 0u);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_EQ(w8(0xEF00), want);
    EXPECT_EQ(w16(0x19A2), 0x00E8);
    for (uint16_t base : {0x0400, 0x0440, 0x0480}) EXPECT_EQ(w16(base), 0) << base;
    EXPECT_EQ(w16(0x0034), 8);
  }
}

// From steps 9-15 the check cuts to step 16 with the closing object shown;
// only a cut from steps 9-12 also switches the screen designation, the two
// channels and the palette and places the three objects from the table,
// of which the cut overwrites $0800's +$00, +$02, +$08 and $0840's +$08.
TEST_F(SkipClosingTest, CutToStepSixteen) {
  for (uint16_t from : {9, 12, 13, 15}) {
    SCOPED_TRACE(from);
    SetUp();
    set16(0x0034, from);
    set16(0x00F8, 0x1000);
    const uint16_t queue = w16(0x0048);
    ASSERT_EQ(skip_check(), 0u);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_EQ(cpu->a, 0x0010);
    EXPECT_EQ(cpu->x, 0x0800);
    EXPECT_EQ(w16(0x0034), 16);
    EXPECT_EQ(w16(0x19B4), 0x0060);
    EXPECT_EQ(w16(0x0800), 0xEDD5);
    EXPECT_EQ(w16(0x0802), 0x0600);
    EXPECT_EQ(w16(0x0808), 0x0080);
    EXPECT_EQ(w16(0x0848), 0x0080);
    const bool screen = from <= 12;
    EXPECT_EQ(w16(0x0058), screen ? 0x0000 : 0x00C0);
    EXPECT_EQ(w16(0x1EBE), screen ? 0x0013 : 0xA5A5);
    EXPECT_EQ(w16(0x1EC2), screen ? 0x0013 : 0xA5A5);
    EXPECT_EQ(w16(0x1EDE), screen ? 0x0000 : 0xA5A5);
    EXPECT_EQ(w16(0x11A0), screen ? 0x0003 : 0x0000);  // script $8694
    EXPECT_EQ(w16(0x0048) != queue, screen);            // the text at $F617
    if (!screen) {
      EXPECT_TRUE(unchanged(0x07C0, 0x07CD));
      EXPECT_TRUE(unchanged(0x0400, 0x0401));
      continue;
    }
    const auto &r = presentation_cart::kClosingRecords;
    EXPECT_EQ(w16(0x0400), 0);
    EXPECT_EQ(w16(0x07C4), 0xA000);
    EXPECT_EQ(w16(0x07C0), r[0][0]);
    EXPECT_EQ(w16(0x07C8), r[0][1]);
    EXPECT_EQ(w16(0x07CC), r[0][2]);
    EXPECT_EQ(w16(0x07C2), r[0][3]);
    EXPECT_EQ(w16(0x080C), r[1][2]);
    EXPECT_EQ(w16(0x0840), r[2][0]);
    EXPECT_EQ(w16(0x084C), r[2][2]);
    EXPECT_EQ(w16(0x0842), r[2][3]);
  }
}

struct DelayCase {
  uint16_t delay, after;
  bool moved;
};

// Step 12's entry loop over the fourteen records: a delay of 17 or more is
// only counted down, 16 to 1 also animate and move the record, 0 leaves it
// alone. The test is d - 17 read as a sign, so a delay of $8011 or more
// counts as below 17.
TEST_F(SkipClosingTest, EntryLoopByDelay) {
  const DelayCase kCases[] = {{17, 16, false}, {16, 15, true},      {1, 0, true},         {0, 0, false},
                              {40, 39, false}, {0x8010, 0x800F, false}, {0x8011, 0x8010, true}, {0xFFFF, 0xFFFE, true}};
  for (uint16_t first = 0; first < 14; first += 8) {
    SetUp();
    set16(0x0034, 12);
    set16(0x19B4, 5);
    for (int k = 0; k < 14; k++) mover((uint16_t)(0x0480 + 0x40 * k), 17);
    for (int k = 0; k < 8 && first + k < 14; k++) mover((uint16_t)(0x0480 + 0x40 * (first + k)), kCases[k].delay);
    ASSERT_EQ(step(bank_0B_D43C_M0X0), 0u);
    for (int k = 0; k < 8 && first + k < 14; k++) {
      const uint16_t base = (uint16_t)(0x0480 + 0x40 * (first + k));
      SCOPED_TRACE(kCases[k].delay);
      EXPECT_EQ(w16(base + 0x3E), kCases[k].after);
      EXPECT_EQ(w16(base + 0x08), kCases[k].moved ? 0x0041 : 0x0040);
    }
    EXPECT_EQ(w16(0x19B4), 4);
    EXPECT_EQ(w16(0x0034), 12);
    EXPECT_EQ(w16(0x0010), 0xFFFF);
  }
}

// On the frame the timer runs out only the end runs: no record is visited,
// the closing text is queued and the two closing objects are placed.
TEST_F(SkipClosingTest, EntryEndRunsAlone) {
  set16(0x0034, 12);
  set16(0x19B4, 1);
  for (int k = 0; k < 14; k++) mover((uint16_t)(0x0480 + 0x40 * k), 16);
  const uint16_t queue = w16(0x0048);
  ASSERT_EQ(step(bank_0B_D43C_M0X0), 0u);
  for (int k = 0; k < 14; k++) EXPECT_EQ(w16(0x0480 + 0x40 * k + 0x3E), 16) << k;
  EXPECT_NE(w16(0x0048), queue);
  EXPECT_EQ(w16(0x0800), 0xEDD5);
  EXPECT_EQ(w16(0x0802), 0x0600);
  EXPECT_EQ(w16(0x0808), presentation_cart::kPlacement80.x);
  EXPECT_EQ(w16(0x080C), presentation_cart::kPlacement80.y);
  EXPECT_EQ(w16(0x0840), 0xEE12);
  EXPECT_EQ(w16(0x0842), 0x0600);
  EXPECT_EQ(w16(0x0848), presentation_cart::kPlacement88.x);
  EXPECT_EQ(w16(0x19B0), 5);
  EXPECT_EQ(w16(0x19B4), 0x0030);
  EXPECT_EQ(w16(0x0034), 13);
}

// The closing loop as step 12 leaves it: six passes of 48 + 192 + 49
// frames; in each pass $0840 stops moving sideways after step 13, and $0800
// is hidden for 8 of every 32 frames of step 14 and placed again by step
// 15. After the sixth pass the fade starts and step 17 follows.
TEST_F(SkipClosingTest, ClosingLoopRunsSixPasses) {
  set16(0x0034, 12);
  set16(0x19B4, 1);
  ASSERT_NO_FATAL_FAILURE(late_frame());
  int frames = 0, hidden = 0, blink_frames = 0;
  while (w16(0x0034) != 17 && frames < 4000) {
    const bool blinking = w16(0x0034) == 14;
    ASSERT_NO_FATAL_FAILURE(late_frame());
    frames++;
    if (blinking && w16(0x0034) == 14) {
      blink_frames++;
      hidden += w16(0x0800) == 0;
    }
    if (w16(0x0034) == 14) {
      EXPECT_EQ(w16(0x0864), 0);
    }
  }
  EXPECT_EQ(frames, 6 * (48 + 192 + 49));
  EXPECT_EQ(blink_frames, 6 * 191);
  EXPECT_EQ(hidden, 6 * 5 * 8);
  EXPECT_EQ(w16(0x19B0), 0xFFFF);
  EXPECT_EQ(w16(0x19B4), 0x0020);
  EXPECT_EQ(w16(0x11A0), 0x0008);  // palette operation 8 in slot 0
}

struct PassCase {
  uint16_t passes, step_after, timer_after;
};

// Step 15's decision: a pass counter of 0 ends the loop, 1 goes back once
// more with $0800 placed again.
TEST_F(SkipClosingTest, LastPassDecision) {
  const PassCase kCases[] = {{0, 17, 0x0020}, {1, 13, 0x0030}};
  for (const PassCase &c : kCases) {
    SCOPED_TRACE(c.passes);
    SetUp();
    set16(0x0034, 15);
    set16(0x19B4, 0);
    set16(0x19B0, c.passes);
    ASSERT_EQ(step(bank_0B_D50C_M0X0), 0u);
    EXPECT_EQ(w16(0x0034), c.step_after);
    EXPECT_EQ(w16(0x19B4), c.timer_after);
    EXPECT_EQ(w16(0x19B0), (uint16_t)(c.passes - 1));
    EXPECT_EQ(w16(0x11A0), c.step_after == 17 ? 0x0008 : 0x0000);
    if (c.step_after == 13) {
      EXPECT_EQ(w16(0x0808), presentation_cart::kPlacement80.x);
      EXPECT_EQ(w16(0x0802), 0x0600);
    }
  }
}

// Step 16 after a cut: 96 frames of blinking (shown 2 of every 8), then
// the wait for the countdown, then the fade and step 17; entered with both
// counters at 0 it fades at once.
TEST_F(SkipClosingTest, ClosingBlinkWaitsForTheCountdown) {
  set16(0x0034, 16);
  set16(0x19B4, 0x0060);
  set16(0x19C0, 3);
  set16(0x0800, 0xEDD5);
  int shown = 0;
  for (int n = 0; n < 96; n++) {
    ASSERT_EQ(step(bank_0B_D54E_M0X0), 0u);
    shown += w16(0x0800) != 0;
  }
  EXPECT_EQ(shown, 12 * 2);
  EXPECT_EQ(w16(0x19B4), 0);
  for (int n = 0; n < 3; n++) ASSERT_EQ(step(bank_0B_D54E_M0X0), 0u);
  EXPECT_EQ(w16(0x0034), 16);
  set16(0x19C0, 0);
  ASSERT_EQ(step(bank_0B_D54E_M0X0), 0u);
  EXPECT_EQ(w16(0x0034), 17);
  EXPECT_EQ(w16(0x19B4), 0x0020);
  EXPECT_EQ(w16(0x11A0), 0x0008);
}

// Step 17 waits 33 frames after the fade's $20 and switches to top-level
// state 5 when the skip flag is set, else 3.
TEST_F(SkipClosingTest, LastStepSwitchesByTheSkipFlag) {
  for (uint16_t skip : {0, 1}) {
    SCOPED_TRACE(skip);
    SetUp();
    set16(0x0034, 17);
    set16(0x19B4, 0x0020);
    set16(0x19B6, skip);
    int frames = 0;
    while (w16(0x0034) == 17 && frames < 100) {
      ASSERT_EQ(step(bank_0B_D580_M0X0), 0u);
      frames++;
    }
    EXPECT_EQ(frames, 33);
    EXPECT_EQ(w16(0x0032), skip ? 5 : 3);
    EXPECT_EQ(w16(0x0064), 0x0050);
    EXPECT_EQ(w16(0x0036), 0);
    EXPECT_EQ(w16(0x0044), 0);
    EXPECT_EQ(w16(0x0068), 0);
  }
}

}  // namespace
