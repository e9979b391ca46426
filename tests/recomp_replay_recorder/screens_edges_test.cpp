// The replay player's screens on the canary-WRAM fixture: Start honoured
// only during playback (the closing screen then runs in the same frame),
// the playback screen's controls (the first press only hands control over,
// the pause toggle, turns while paused and while running, the slow-motion
// countdown), the hold screen's last frame and the closing screen's choice
// of the next mode. The frame step and the scene tail are stopped at their
// first block: what the screen decided is in place by then.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/action_replay/action_replay.h"
#include "tests/recomp_replay_recorder/playback_world.h"
#include "tests/support/game_fixture.h"

namespace {

using playback_world::Play;

class ScreensEdgesTest : public GameFixture {
 protected:
  std::vector<uint32_t> reached;
  void SetUp() override {
    GameFixture::SetUp();
    playback_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    const uint16_t screens[9] = {0xAB77, 0xABC6, 0xAC0C, 0xAC27, 0xAC83, 0xAC99, 0xACB3, 0xADD3, 0xADD3};
    for (int k = 0; k < 9; k++) rom_word(0x8BAB65 + 2 * k, screens[k]);
    reached.clear();
    on_block = [this](uint32_t site) {
      if (site == 0x0BAD77 || site == 0x0BAD7A || site == 0x0BADD3 || site == 0x0BACB3 || site == 0x0BAC99)
        reached.push_back(site);
    };
  }
  void play(const Play &p, uint16_t pressed, uint16_t held) {
    playback_world::put_play(wram.data(), p);
    set16(0x00F8, pressed);
    for (int k = 0; k < 4; k++) set16(0x0020 + 2 * k, k == 2 ? held : 0);
    set16(0x003A, 0x0021);
    set16(0x18BA, 0);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
  }
  uint32_t run(RecompFn fn, uint32_t stop) {
    native(0, 0);
    cpu->pb = 0x8B;
    stop_at_block(stop, 1);
    return call_long(fn);
  }
};

// Start is looked at only in playback; there it ends the replay and the
// closing screen runs in the same frame.
TEST_F(ScreensEdgesTest, StartEndsTheReplayOnlyDuringPlayback) {
  for (uint16_t submode : {5, 6, 7}) {
    SCOPED_TRACE(submode);
    SetUp();
    play(Play{}, 0x1000, 0);
    set16(0x0072, submode);
    run(CODE_8BAB42_M0X0, submode == 5 ? 0x0BAC99 : 0x0BADD3);  // stopped where the screen starts
    if (submode == 6) {
      EXPECT_EQ(w16(0x0072), 7);
      EXPECT_EQ(w16(0x18B6), 0x0040);
      EXPECT_EQ(w16(0x11A0), 0x0008);  // the fade-out
    } else {
      EXPECT_EQ(w16(0x0072), submode);
      EXPECT_EQ(w16(0x18B6), 0x0011);
    }
    EXPECT_EQ(reached.empty() ? 0u : reached.back(), submode == 5 ? 0x0BAC99u : 0x0BADD3u);
    TearDown();
  }
}

// One frame of the playback screen: the state after it and whether it
// drew a frame with step ($8B:AD77) or only ran the scene tail ($8B:AD7A).
TEST_F(ScreensEdgesTest, PlaybackControls) {
  struct Row {
    const char *name;
    uint16_t user, paused, direction, slow, pressed, held;
    uint16_t user_after, paused_after, direction_after, slow_after;
    uint32_t ends_at;  // 0: returned without a frame
  };
  const Row rows[] = {
      {"automatic, no press", 0, 0, 0, 5, 0, 0, 0, 0, 0, 5, 0x0BAD77},
      {"automatic, B: control, paused, no frame", 0, 0, 0, 5, 0x8000, 0, 1, 1, 0, 5, 0},
      {"automatic, Y and A together: only control", 0, 0, 0, 5, 0x4080, 0, 1, 1, 0, 5, 0},
      {"paused, X resumes and runs", 1, 1, 0, 5, 0x0040, 0, 1, 0, 0, 5, 0x0BAD77},
      {"running, Y pauses: no button held", 1, 0, 0, 5, 0x4000, 0, 1, 1, 0, 5, 0x0BAD7A},
      {"paused, B held turns backward", 1, 1, 0, 5, 0, 0x8000, 1, 1, 1, 2, 0x0BAD77},
      {"paused, B and A held: backward", 1, 1, 0, 5, 0, 0x8080, 1, 1, 1, 2, 0x0BAD77},
      {"paused, A held forward counts down", 1, 1, 0, 2, 0, 0x0080, 1, 1, 0, 1, 0x0BAD7A},
      {"paused, A held forward, count out", 1, 1, 0, 0, 0, 0x0080, 1, 1, 0, 2, 0x0BAD77},
      {"paused, A held turns forward at once", 1, 1, 1, 5, 0, 0x0080, 1, 1, 0, 2, 0x0BAD77},
      {"paused, nothing held", 1, 1, 1, 5, 0, 0, 1, 1, 1, 5, 0x0BAD7A},
      {"running, B and A pressed turn backward", 1, 0, 0, 5, 0x8080, 0, 1, 0, 1, 5, 0x0BAD77},
      {"running, A turns forward", 1, 0, 1, 5, 0x0080, 0, 1, 0, 0, 5, 0x0BAD77},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Play p;
    p.user = r.user;
    p.direction = r.direction;
    play(p, r.pressed, r.held);
    set16(0x18B2, r.paused);
    set16(0x18B8, r.slow);
    run(bank_0B_ACB3_M0X0, r.ends_at ? r.ends_at : 0xFFFFFFFF);
    EXPECT_EQ(w16(0x18B4), r.user_after);
    EXPECT_EQ(w16(0x18B2), r.paused_after);
    EXPECT_EQ(w16(0x18AE), r.direction_after);
    EXPECT_EQ(w16(0x18B8), r.slow_after);
    if (r.ends_at) {
      EXPECT_EQ(reached.empty() ? 0u : reached.back(), r.ends_at);
    } else {
      EXPECT_TRUE(std::find(reached.begin(), reached.end(), 0x0BAD77u) == reached.end());
      EXPECT_TRUE(std::find(reached.begin(), reached.end(), 0x0BAD7Au) == reached.end());
    }
    TearDown();
  }
}

// The hold screen draws the frame while its countdown stays at 0 or above
// and, on the frame it passes on, draws nothing.
TEST_F(ScreensEdgesTest, HoldScreenPassesOnWithoutAFrame) {
  for (uint16_t count : {1, 0}) {
    SCOPED_TRACE(count);
    SetUp();
    play(Play{}, 0, 0);
    set16(0x0072, 5);
    set16(0x18B6, count);
    run(bank_0B_AC99_M0X0, 0x0BAD7A);
    EXPECT_EQ(w16(0x0072), count ? 5 : 6);
    EXPECT_EQ(w16(0x18B6), (uint16_t)(count - 1));
    EXPECT_EQ(std::find(reached.begin(), reached.end(), 0x0BAD7Au) != reached.end(), count != 0);
    TearDown();
  }
}

// The closing screen's next mode by the match word $00C0, $1E64, $00A8 and
// the home team's bit $4000 (the away team's word plays no part).
TEST_F(ScreensEdgesTest, ClosingScreenChoosesTheNextMode) {
  struct Row {
    const char *name;
    uint16_t c0, goal, a8, home, away;
    uint16_t mode;
    bool sound;
  };
  const Row rows[] = {
      {"7, $1E64 = 0, $00A8 = 2", 7, 0, 2, 0, 0, 0x12, false},
      {"7, $1E64 = 0, $00A8 = 1, home flag", 7, 0, 1, 0x4000, 0, 0x0B, true},
      {"7, $1E64 = 0, $00A8 = 1", 7, 0, 1, 0, 0, 0x01, false},
      {"8, $1E64 set, home flag", 8, 1, 5, 0x4000, 0, 0x0B, true},
      {"8, $1E64 set, away flag only", 8, 1, 5, 0, 0x4000, 0x01, false},
      {"6, every flag", 6, 0, 5, 0x4000, 0x4000, 0x18, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    play(Play{}, 0, 0);
    set16(0x0072, 7);
    set16(0x18B6, 0);
    set16(0x00C0, r.c0);
    set16(0x1E64, r.goal);
    set16(0x00A8, r.a8);
    set16(0x0DD0, r.home);
    set16(0x0ED0, r.away);
    set16(0x1408, 0x5555);
    set8(0x004E, 0x10);
    set8(0x004F, 0x10);
    run(bank_0B_ADD3_M0X0, 0xFFFFFFFF);
    EXPECT_EQ(w16(0x0070), r.mode);
    EXPECT_EQ(w16(0x0072), 0);
    EXPECT_EQ(w16(0x1408), r.sound ? 1 : 0x5555);
    EXPECT_EQ(w8(0x004F), r.sound ? 0x11 : 0x10);
    TearDown();
  }
}

}  // namespace
