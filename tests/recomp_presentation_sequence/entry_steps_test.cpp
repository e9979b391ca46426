// Steps 8 to 11 on the canary-WRAM fixture: the wave step's end at the
// phase $E8 and what it switches then, a skip that ends it at once, and
// the object entries' frame counts, single-frame moves and what a pending
// skip leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation_sequence/presentation_sequence.h"
#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kChannel6 = 0x0040, kChannel8 = 0x0080;  // channel-bit table entries 6 and 8

class EntryStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    rom_word(0x818172 + 6, kChannel6);
    rom_word(0x818172 + 8, kChannel8);
    for (uint32_t k = 0x11A0; k < 0x11E0; k++) set8(k, 0);  // the four palette slots free
    set16(0x0048, 0x1C00);                                    // the VRAM queue's write offset
    set8(0x004E, 0);                                          // the sound ring empty
    set8(0x004F, 0);
    set16(0x00F8, 0);
    set16(0x19B6, 0);
    set16(0x0058, 0x00C0);
    snapshot();
  }
  uint32_t step(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  // The sound commands queued since the ring was emptied.
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (uint8_t i = 0; i < w8(0x004F); i++) v.push_back(w8(0xE680 + i));
    return v;
  }
  // Runs `fn` once a frame until it moves the step number on; the frames.
  int frames_of(RecompFn fn, uint16_t step_number) {
    set16(0x0034, step_number);
    for (int n = 1; n <= 1000; n++) {
      EXPECT_EQ(step(fn), 0u);
      if (w16(0x0034) != step_number) return n;
    }
    return -1;
  }
};

struct PhaseCase {
  uint16_t phase;  // on entry; the wave step adds 3 first
  bool reveals;
};

// The step waits while the phase after its wave step, minus $E8, is
// negative: $E5 + 3 = $E8 reveals, $E4 + 3 does not; past $8000 above $E8
// the difference is negative again, and a phase that wraps to 0 waits.
TEST_F(EntryStepsTest, WaveStepRevealsFromPhaseE8) {
  const PhaseCase kCases[] = {{0x00E4, false}, {0x00E5, true}, {0x00F0, true},
                              {0x80E5, false}, {0x7FFF, true}, {0xFFFD, false}};
  for (const PhaseCase &c : kCases) {
    SCOPED_TRACE(c.phase);
    SetUp();
    set16(0x0034, 8);
    set16(0x19A2, c.phase);
    set16(0x0556, 9);  // the palette sequence's countdown
    ASSERT_EQ(step(bank_0B_D31B_M0X0), 0u);
    EXPECT_EQ(w16(0x19A2), (uint16_t)(c.phase + 3));
    EXPECT_EQ(w16(0x0556), 8);  // the trio ran
    EXPECT_EQ(w16(0x0034), c.reveals ? 9 : 8);
    if (!c.reveals) {
      EXPECT_TRUE(unchanged(0x19B0, 0x19B1));
      EXPECT_TRUE(sounds().empty());
      continue;
    }
    EXPECT_EQ(w16(0x0400), 0xED58);
    EXPECT_EQ(w16(0x0402), 0x0C00);  // over the 0 the placement leaves
    EXPECT_EQ(w16(0x0408), presentation_cart::kPlacement0.x);
    EXPECT_EQ(w16(0x040C), presentation_cart::kPlacement0.y);
    EXPECT_EQ(w16(0x0424), 0x0001);  // vx $0180: 1.5
    EXPECT_EQ(w16(0x0422), 0x8000);
    EXPECT_EQ(w16(0x0058), kChannel8);  // entry 6 off, entry 8 on
    EXPECT_EQ(w16(0x1EC0), 0);
    EXPECT_EQ(w16(0x1EC4), 0);
    EXPECT_EQ(w16(0x1EDE), 0x0072);
    EXPECT_EQ(sounds(), (std::vector<uint8_t>{0x36}));
    EXPECT_EQ(w16(0x19C0), 0x00C0);
    EXPECT_EQ(w16(0x19B0), 0x0020);
    EXPECT_EQ(w16(0x19B4), 0x0014);
  }
}

// A pending skip ends the wave at once: the skip check jumps the phase to
// $E8 and hides the trio, the step runs neither the trio nor its own wave
// step, and still places $0400, switches channels and colour maths, plays
// its cue and loads the timers. A fresh press also queues the skip's cues.
TEST_F(EntryStepsTest, SkipRevealsInTheSameFrame) {
  for (bool fresh : {false, true}) {
    SCOPED_TRACE(fresh);
    SetUp();
    set16(0x0034, 8);
    set16(0x19A2, 0x0040);
    set16(0x0556, 9);
    set8(0xEF00, 0);
    if (fresh) set16(0x00F8, 0x1000);
    else set16(0x19B6, 1);
    ASSERT_EQ(step(bank_0B_D31B_M0X0), 0u);
    EXPECT_EQ(w16(0x19A2), 0x00E8);
    EXPECT_EQ(w8(0xEF00), 1);      // one build by the end jump
    EXPECT_EQ(w16(0x0556), 9);     // the trio did not run
    EXPECT_EQ(w16(0x0440), 0);
    EXPECT_EQ(w16(0x0480), 0);
    EXPECT_EQ(w16(0x0400), 0xED58);
    EXPECT_EQ(w16(0x0034), 9);
    EXPECT_EQ(w16(0x19B6), 1);
    EXPECT_EQ(w16(0x19C0), 0x00C0);
    EXPECT_EQ(w16(0x0058), kChannel8);
    EXPECT_EQ(sounds(), fresh ? (std::vector<uint8_t>{0x3D, 0x11, 0x36}) : (std::vector<uint8_t>{0x36}));
  }
}

// Steps 9, 10 and 11 as the wave step leaves them: 32 + 20, 16 + 20 and 16
// frames. Step 9 sets $19B8 in the frame its delay goes from 2 to 1 and
// moves $0400 in its last 20 frames, step 10 moves $0440; each ends with
// its palette script and screen settings.
TEST_F(EntryStepsTest, EntryStepsTakeTheirFrames) {
  set16(0x19B0, 0x0020);
  set16(0x19B4, 0x0014);
  set16(0x19B8, 0);
  for (uint16_t base : {0x0400, 0x0440}) {
    set16(base + 0x06, 0);
    set16(base + 0x08, 0x0010);
    set16(base + 0x0A, 0);
    set16(base + 0x0C, 0x0070);
    set16(base + 0x22, 0);
    set16(base + 0x24, 0x0002);
    set16(base + 0x26, 0x8000);
    set16(base + 0x28, 0x0000);
  }
  set16(0x0034, 9);
  for (int n = 1; n <= 30; n++) ASSERT_EQ(step(bank_0B_D37C_M0X0), 0u);
  EXPECT_EQ(w16(0x19B0), 2);
  EXPECT_EQ(w16(0x19B8), 0);
  ASSERT_EQ(step(bank_0B_D37C_M0X0), 0u);
  EXPECT_EQ(w16(0x19B0), 1);
  EXPECT_EQ(w16(0x19B8), 1);
  EXPECT_EQ(w16(0x0408), 0x0010);  // not moved in the delay
  EXPECT_EQ(frames_of(bank_0B_D37C_M0X0, 9) + 31, 52);
  EXPECT_EQ(w16(0x0408), 0x0010 + 20 * 2);
  EXPECT_EQ(w16(0x040C), 0x0070 + 10);
  EXPECT_EQ(w16(0x11A0), 0x0003);  // script $868C in the first free slot
  EXPECT_EQ(w16(0x19B0), 0x0010);
  EXPECT_EQ(w16(0x19B4), 0x0014);

  EXPECT_EQ(frames_of(bank_0B_D3BD_M0X0, 10), 36);
  EXPECT_EQ(w16(0x0448), 0x0010 + 20 * 2);
  EXPECT_EQ(w16(0x0408), 0x0010 + 20 * 2);  // $0400 no longer moves
  EXPECT_EQ(w16(0x1EC0), 0x0001);
  EXPECT_EQ(w16(0x1EC4), 0x0001);
  EXPECT_EQ(w16(0x11B0), 0x0003);  // script $8694 in the next free slot
  EXPECT_EQ(w16(0x19B4), 0x0010);

  EXPECT_EQ(frames_of(bank_0B_D3F3_M0X0, 11), 16);
  EXPECT_EQ(w16(0x0058), 0x00C0 & ~kChannel8);
  EXPECT_EQ(w16(0x1EBE), 0x0013);
  EXPECT_EQ(w16(0x1EC2), 0x0013);
  EXPECT_EQ(w16(0x1EC0), 0);
  EXPECT_EQ(w16(0x1EC4), 0);
  EXPECT_EQ(w16(0x1EDE), 0);
  EXPECT_EQ(w16(0x0404), 0xA000);
  EXPECT_EQ(w16(0x19B4), 0x0020);
  EXPECT_EQ(w16(0x0034), 12);
}

struct OneFrameCase {
  RecompFn fn;
  uint16_t number, base;
};

// With no delay left and a timer of 1, steps 9 and 10 move their object
// once and finish in that frame.
TEST_F(EntryStepsTest, TimerOfOneMovesOnceAndFinishes) {
  const OneFrameCase kCases[] = {{bank_0B_D37C_M0X0, 9, 0x0400}, {bank_0B_D3BD_M0X0, 10, 0x0440}};
  for (const OneFrameCase &c : kCases) {
    SCOPED_TRACE(c.number);
    SetUp();
    set16(0x19B0, 0);
    set16(0x19B4, 1);
    set16(c.base + 0x06, 0);
    set16(c.base + 0x08, 0x0100);
    set16(c.base + 0x22, 0);
    set16(c.base + 0x24, 0x0003);
    set16(0x0034, c.number);
    ASSERT_EQ(step(c.fn), 0u);
    EXPECT_EQ(w16(0x0034), c.number + 1);
    EXPECT_EQ(w16(c.base + 0x08), 0x0103);
  }
}

// While a skip is pending the entry steps leave their counters and the
// objects they move alone (the skip check itself cuts to step 16).
TEST_F(EntryStepsTest, PendingSkipLeavesTheEntryStepsAlone) {
  const OneFrameCase kCases[] = {
      {bank_0B_D37C_M0X0, 9, 0x0400}, {bank_0B_D3BD_M0X0, 10, 0x0440}, {bank_0B_D3F3_M0X0, 11, 0x0400}};
  for (const OneFrameCase &c : kCases) {
    SCOPED_TRACE(c.number);
    SetUp();
    set16(0x19B6, 1);
    set16(0x19B0, 0);
    set16(0x19B4, 1);
    set16(0x0034, c.number);
    snapshot();
    ASSERT_EQ(step(c.fn), 0u);
    EXPECT_EQ(w16(0x0034), 16);
    EXPECT_EQ(w16(0x19B4), 0x0060);
    EXPECT_TRUE(unchanged(0x19B0, 0x19B1));
    EXPECT_TRUE(unchanged(0x19B8, 0x19B9));
    EXPECT_TRUE(unchanged(c.base + 0x06, c.base + 0x0D));
    EXPECT_TRUE(unchanged(0x0404, 0x0405));
  }
}

}  // namespace
