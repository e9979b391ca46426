// The mode dispatcher, the mode switch and the pause on the canary-WRAM
// fixture: which handler a frame runs and with what, what a mode request
// leaves, when Start pauses and resumes and what the pause menu does.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/recomp_modes/modes_fixture.h"
#include "tests/recomp_pause_scene/pause_cart.h"

namespace {

class DispatcherTest : public ModesFixture {};

TEST_F(DispatcherTest, RequestTakesEffectOnTheNextFrame) {
  native(0, 0);
  cpu->a = 5;
  cpu->x = 0x1234;
  cpu->y = 0x5678;
  ASSERT_EQ(call_long(CODE_80B2F8_M0X0), 0u);
  EXPECT_EQ(cpu->a, 1);
  EXPECT_FALSE(cpu->flag_n);
  EXPECT_FALSE(cpu->flag_z);
  EXPECT_EQ(cpu->x, 0x1234);
  EXPECT_EQ(cpu->y, 0x5678);
  EXPECT_EQ(w16(kGameMode), 5);
  EXPECT_EQ(w16(kAttractCount), 1);
  EXPECT_EQ(w16(kSubmode), 0);
  EXPECT_EQ(w16(kModeTimer), 0);
  EXPECT_EQ(w16(kModeFrames), 0);
  expect_changes_within({{kAttractCount, kAttractCount + 1}, {kGameMode, kModeFrames + 1}});
  // The next frame: the pause toggle refuses (pending), the handler of
  // entry 5 runs with frames 1, in the interpreter at its address, with the
  // caller's linkage and X and Y as the dispatcher got them.
  set16(kPadPressedAny, 0x1000);
  bridges.clear();
  native(0, 0);
  cpu->x = 0x0042;
  cpu->y = 0x0077;
  ASSERT_EQ(call_long(CODE_80AF06_M0X0), 0u);
  ASSERT_EQ(targets('e'), std::vector<uint32_t>{handler_of(5)});
  const BridgeEvent &e = bridges.back();
  EXPECT_EQ(e.entry_s, kStartS - 3);
  EXPECT_EQ(e.size, 3);  // the entry kind: a long call's
  EXPECT_EQ(e.a, 0xC050);
  EXPECT_EQ(e.xr, 0x0042);
  EXPECT_EQ(e.y, 0x0077);
  EXPECT_EQ(e.m, 0);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(w16(kModeFrames), 1);
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(w16(0x0000), 0xC050);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(DispatcherTest, RequestsRestartLastOneWinsNextModeCounts) {
  struct Row {
    const char *what;
    uint16_t mode;
    std::vector<uint16_t> requests;  // $FFFF: the next mode ($80:B2F5)
    uint16_t want;
  };
  const Row rows[] = {{"the current mode again", 3, {3}, 3},
                      {"two requests", 3, {7, 12}, 12},
                      {"the next mode", 3, {0xFFFF}, 4},
                      {"the next mode after a request", 3, {20, 0xFFFF}, 21}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kGameMode, r.mode);
    for (uint16_t q : r.requests) {
      native(0, 0);
      cpu->a = 0xBEEF;
      if (q == 0xFFFF) {
        call_long(CODE_80B2F5_M0X0);
      } else {
        cpu->a = q;
        call_long(CODE_80B2F8_M0X0);
      }
      set16(kSubmode, 5);  // the handler's own state, wiped by the next request
      set16(kModeTimer, 6);
      set16(kModeFrames, 7);
    }
    EXPECT_EQ(w16(kGameMode), r.want);
    EXPECT_EQ(w16(kAttractCount), 1);
    TearDown();
  }
}

TEST_F(DispatcherTest, ByteSwitchStoresTheLowByteAndHandsOver) {
  set16(kGameMode, 0x12FF);
  native(1, 1);
  call_long(CODE_80B2F5_M1X1);
  EXPECT_EQ(w16(kGameMode), 0x1200);  // $FF + 1 wraps within the byte
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x80B2FCu);
  EXPECT_EQ(bridges[0].a & 0xFF, 1);
}

TEST_F(DispatcherTest, FrameCountingAndPausedFrames) {
  // $FFFF wraps to 0 on the next run.
  set16(kModeFrames, 0xFFFF);
  frame();
  EXPECT_EQ(w16(kModeFrames), 0);
  // A paused frame: neither the count nor $0000 changes, no handler runs.
  SetUp();
  set16(kPauseWord, 1);
  set16(0x0000, 0x5555);
  frame();
  EXPECT_EQ(w16(kModeFrames), 0x20);
  EXPECT_EQ(w16(0x0000), 0x5555);
  EXPECT_TRUE(targets('e').empty());
  // The frame whose Start ends the pause also runs the handler.
  SetUp();
  set16(kPauseWord, 1);
  set16(kPadPressedAny, 0x1000);
  frame();
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundResume});
  EXPECT_EQ(w16(kModeFrames), 0x21);
  EXPECT_EQ(targets('e'), std::vector<uint32_t>{handler_of(3)});
}

TEST_F(DispatcherTest, DemoCountdownOnlyFromTheFirstEntry) {
  // The countdown runs natively: its entry block shows each run, right
  // after the entry block of $80:AF02.
  std::vector<uint32_t> sites;
  const auto watch = [this, &sites] {
    on_block = [&sites](uint32_t site) { sites.push_back(site); };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  };
  watch();
  frame(false);
  EXPECT_EQ(std::count(sites.begin(), sites.end(), 0x24B481u), 0);
  SetUp();
  sites.clear();
  watch();
  set16(kPauseWord, 1);  // also while paused
  frame(true);
  EXPECT_EQ(std::count(sites.begin(), sites.end(), 0x24B481u), 1);
  ASSERT_GE(sites.size(), 2u);
  EXPECT_EQ(sites[0], 0x00AF02u);
  EXPECT_EQ(sites[1], 0x24B481u);
}

TEST_F(DispatcherTest, HandlersWithoutAWordVariantRunInTheInterpreter) {
  for (uint16_t h : {0xB146, 0xB2DA}) {
    SetUp();
    rom_word(0x80AF24 + 2 * 3, h);
    native(0, 0);
    cpu->x = 0x0011;
    call_long(CODE_80AF06_M0X0);
    ASSERT_EQ(targets('e'), std::vector<uint32_t>{0x800000u | h});
    EXPECT_EQ(bridges.back().entry_s, kStartS - 3);
    EXPECT_EQ(bridges.back().site, 0x00AF21u);
    EXPECT_EQ(bridges.back().xr, 0x0011);
    TearDown();
  }
}

// ---- Pause -------------------------------------------------------------------------------------

class PauseTest : public ModesFixture {
 protected:
  void SetUp() override {
    ModesFixture::SetUp();
    set16(kPauseMenuRow, 0x5A5A);
    set16(kReplayBlockFlag, 0);
    set16(kPauseIdleFrames, 0x0100);
    // The pause menu's lists and blocks, and a VRAM queue for what it draws
    // (the sprite window shadow tells an open menu from a closed one). The
    // recorder's block ($8B:A96F) runs natively and raises its flag.
    pause_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0048, 0x2000);
    set16(0x004A, 0x2400);
    set16(kShadowWobjsel, 0x0033);
    snapshot();
  }
};

TEST_F(PauseTest, StartInThePlayMode) {
  set16(kGameMode, kPlayMode);
  set16(kPadPressedAny, 0x1000);
  frame();
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundPause});
  EXPECT_EQ(w16(kPauseWord), 1);
  EXPECT_EQ(w16(kPauseMenuRow), 0);
  EXPECT_EQ(w16(kReplayBlockFlag), 1);
  EXPECT_EQ(w16(kPauseIdleFrames), 1);  // the paused step of the same frame found no input
  EXPECT_EQ(w16(kModeFrames), 0x20);
  EXPECT_TRUE(targets('e').empty());
  EXPECT_TRUE(targets('c').empty());  // the menu, the recorder's and the pre-step's entries are native
  EXPECT_EQ(w16(kShadowWobjsel), 0x00A0);  // the menu is open
}

TEST_F(PauseTest, StartAndAInOneFrameResumeAtOnce) {
  set16(kGameMode, kPlayMode);
  set16(kPadPressedAny, 0x1080);
  frame();
  EXPECT_EQ(queued(), (std::vector<uint8_t>{kSoundPause, kSoundResume}));
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(w16(kReplayBlockFlag), 0);  // the menu closed
  EXPECT_TRUE(targets('e').empty());    // no handler in that frame
  EXPECT_EQ(w16(kShadowWobjsel), 0x0020);  // opened and closed again
}

TEST_F(PauseTest, SecondRowLeavesPlayThroughModeTwenty) {
  set16(kGameMode, kPlayMode);
  set16(kPauseWord, 1);
  set16(kReplayBlockFlag, 1);
  set16(kPauseMenuRow, 0);
  set16(kPadPressedAny, 0x0400);  // Down
  frame();
  EXPECT_EQ(w16(kPauseMenuRow), 1);
  EXPECT_EQ(w16(0x001A), 0);  // the marks redrawn: the second position is the chosen one
  set16(kPadPressedAny, 0x0080);  // A
  set16(0x13C0, 0x0123);          // the camera x, which the native save keeps
  bridges.clear();
  frame();
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(w16(kGameMode), kModeAfterMenu);
  EXPECT_EQ(w16(kAttractCount), 1);
  EXPECT_EQ(w16(kReplayBlockFlag), 1);  // the recorder stays held
  EXPECT_TRUE(targets('c').empty());  // the paused-frame step and the save run natively
  EXPECT_EQ(w16(0xD77C), 0x0123);      // the match saved before the replay
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundResume});
  // Next frame: mode $14 runs, and Start cannot pause (pending).
  set16(kPadPressedAny, 0x1000);
  bridges.clear();
  frame();
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(targets('e'), std::vector<uint32_t>{handler_of(kModeAfterMenu)});
}

TEST_F(PauseTest, MenuInput) {
  struct Row {
    const char *what;
    uint16_t pressed, pad2_held, row, idle, hold;
    uint16_t want_row, want_idle, want_paused, want_block;
  };
  const Row rows[] = {
      {"Up and Down together toggle once", 0x0C00, 0, 0, 5, 0, 1, 5, 1, 1},
      {"Select held on pad 2 ignores A", 0x0080, 0x2000, 0, 5, 0, 0, 5, 1, 1},
      {"Select held on pad 2 ignores Down", 0x0400, 0x2000, 0, 5, 0, 0, 5, 1, 1},
      {"idle counts", 0x0100, 0, 1, 5, 0, 1, 6, 1, 1},
      {"idle stops at $FFFD", 0, 0, 1, 0xFFFD, 0, 1, 0xFFFD, 1, 1},
      {"A before Up: first row resumes", 0x0880, 0, 0, 5, 0, 0, 5, 0, 0},
      {"first row with play held keeps the block", 0x0080, 0, 0, 5, 3, 0, 5, 0, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kGameMode, kPlayMode);
    set16(kPauseWord, 1);
    set16(kReplayBlockFlag, 1);
    set16(kPadPressedAny, r.pressed);
    set16(kPadHeld + 2, r.pad2_held);
    set16(kPauseMenuRow, r.row);
    set16(kPauseIdleFrames, r.idle);
    set16(kPlayHoldWord, r.hold);
    frame();
    EXPECT_EQ(w16(kPauseMenuRow), r.want_row);
    EXPECT_EQ(w16(kPauseIdleFrames), r.want_idle);
    EXPECT_EQ(w16(kPauseWord), r.want_paused);
    EXPECT_EQ(w16(kReplayBlockFlag), r.want_block);
    TearDown();
  }
}

TEST_F(PauseTest, NoPauseWhileBlockedOrDim) {
  struct Row {
    const char *what;
    uint16_t addr, value;
  };
  const Row rows[] = {{"a fade", kShadowRegisters, 0x0E},
                      {"the blank delay", kBlankDelayCounter, 1},
                      {"a goal sequence", kGoalSequenceWord, 1},
                      {"the attract demo", kMatchCueWord, 1},
                      {"a new mode's first frame", kAttractCount, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kGameMode, kPlayMode);
    set16(kPadPressedAny, 0x1000);
    set16(r.addr, r.value);
    frame();
    EXPECT_EQ(w16(kPauseWord), 0);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(targets('e'), std::vector<uint32_t>{handler_of(kPlayMode)});
    TearDown();
  }
}

TEST_F(PauseTest, OtherModesPauseWithoutAMenu) {
  set16(kPadPressedAny, 0x1000);
  frame();
  EXPECT_EQ(w16(kPauseWord), 1);
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundPause});
  EXPECT_EQ(w16(kReplayBlockFlag), 0);
  EXPECT_TRUE(targets('c').empty());
  // A, Up and Down do nothing; the idle count stays.
  for (uint16_t pressed : {0x0080, 0x0C00, 0x0000}) {
    set16(kPadPressedAny, pressed);
    frame();
    EXPECT_EQ(w16(kPauseWord), 1);
    EXPECT_EQ(w16(kPauseIdleFrames), 0);
    EXPECT_EQ(w16(kPauseMenuRow), 0x5A5A);
  }
  set16(kPadPressedAny, 0x1000);
  frame();
  EXPECT_EQ(w16(kPauseWord), 0);
  EXPECT_EQ(queued(), (std::vector<uint8_t>{kSoundPause, kSoundResume}));
  EXPECT_TRUE(targets('c').empty());
}

}  // namespace
