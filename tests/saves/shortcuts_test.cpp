// Match shortcuts over a fake machine whose state is its work RAM: the
// bookkeeping's captures, the rules written before the set-up snapshot,
// and the refusals of each action.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/config/config.h"
#include "port/saves/match_shortcuts.h"
#include "port/saves/save_favorite.h"
#include "saves_fixture.h"
#include "tests/support/bytes.h"

namespace {

// Shared by every test in the file. shortcuts_init is handed the raw data pointer, so the vector
// must keep its size; SetUp zeroes it in place instead of assigning a new one.
std::vector<uint8_t> g_wram(0x20000);
int g_restores = 0;
bool g_fail_restore = false;

// A snapshot is "SLTR" and the work RAM (the favourite's validator wants the magic).
size_t capture(uint8_t *buf, size_t cap) {
  // A snapshot takes 0x20000 + 4 = 131076 bytes. Zero is the answer for a buffer that cannot hold
  // it all, and nothing is written then.
  if (cap < g_wram.size() + 4) return 0;
  memcpy(buf, "SLTR", 4);
  memcpy(buf + 4, g_wram.data(), g_wram.size());
  return g_wram.size() + 4;
}
bool restore(const uint8_t *bytes, size_t size) {
  // Both refusals come before the copy, so a failed restore leaves the memory as it was and
  // g_restores does not count it.
  if (g_fail_restore || size != g_wram.size() + 4) return false;
  memcpy(g_wram.data(), bytes + 4, g_wram.size());
  g_restores++;
  return true;
}

// The leading :: is needed: inside this namespace the two-argument name hides the global helper
// that takes the memory vector.
void put16(uint32_t a, uint16_t v) { ::put16(g_wram, a, v); }
uint16_t get16(uint32_t a) { return ::get16(g_wram, a); }

int g_menu_calls = 0;
bool menu_return(void) {
  g_menu_calls++;
  return true;
}

class ShortcutsTest : public SavesTest {
 protected:
  // Settings are reset before their address is handed over. The tests change the object after
  // shortcuts_init and expect the next frame to follow, so it has to outlive every call made in
  // the test.
  void SetUp() override {
    SavesTest::SetUp();
    std::fill(g_wram.begin(), g_wram.end(), 0);
    g_restores = 0;
    g_fail_restore = false;
    g_menu_calls = 0;
    settings = NativeConfig();
    shortcuts_init(g_wram.data(), &settings, capture, restore);
    shortcuts_set_main_menu_callback(nullptr);
  }
  void main_menu() {
    put16(0x0032, 6);
    put16(0x0070, 12);
    put16(0x1538, 0x9D72);
    g_wram[0x153A] = 0xA4;
  }
  // Builds on whatever memory holds and wipes the two main menu values at 0x1538 and 0x153A. A
  // campaign word of 0 stands for an exhibition; 0x0004 is used for a cup match.
  void setup(uint16_t campaign = 0) {
    put16(0x0032, 6);
    put16(0x0070, 15);
    put16(0x0072, 0);
    put16(0x1648, campaign);
    put16(0x1538, 0);
    g_wram[0x153A] = 0;
  }
  // Call it after setup(): the word at 0x0032 is left as it was. The match keeps its campaign word
  // at 0xDE07, not 0x1648, so a cup match needs the same value in both calls.
  void kickoff(uint16_t campaign = 0) {
    put16(0x0070, 8);
    put16(0x00A8, 0);
    put16(0xDE07, campaign);
  }
  NativeConfig settings;
};

TEST_F(ShortcutsTest, BookkeepingCapturesSetupThenKickoff) {
  main_menu();
  EXPECT_EQ(shortcuts_frame(true), 0);
  EXPECT_TRUE(shortcuts_at_main_menu());
  setup();
  settings.match_preset = 2;  // CASUAL
  // shortcuts_frame returns 0 for no capture, 1 for a set-up snapshot and 2 for a kickoff
  // snapshot. The preset was changed just before, so the rules are read at this frame and not at
  // initialisation.
  EXPECT_EQ(shortcuts_frame(true), 1);
  EXPECT_EQ(shortcuts_frame(true), 0);  // once per visit
  // Addresses and expected words run in parallel: at i = 4 the word at 0x1E4A must be 1. Memory
  // starts zeroed, so the eight ones show that the preset was written.
  const uint32_t rules[12] = {0x1E5A, 0x1F88, 0x1E54, 0x1F9C, 0x1E4A, 0x1F92,
                              0x1E50, 0x1F98, 0x1E52, 0x1F9A, 0x1E64, 0x1FE0};
  const uint16_t casual[12] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 12; i++) EXPECT_EQ(get16(rules[i]), casual[i]) << std::hex << rules[i];
  EXPECT_TRUE(shortcut_setup_available());
  EXPECT_FALSE(shortcut_rematch_available());
  kickoff();
  EXPECT_EQ(shortcuts_frame(true), 2);
  EXPECT_EQ(shortcuts_frame(true), 0);
  EXPECT_TRUE(shortcut_rematch_available());
  EXPECT_TRUE(shortcut_restart_match_available());
  EXPECT_TRUE(shortcut_mark_drill_available());
  EXPECT_TRUE(shortcut_back_to_main_menu_available());
}

TEST_F(ShortcutsTest, CustomRulesAreClamped) {
  settings.match_preset = 3;
  settings.match_duration = 7;
  settings.match_difficulty = -1;
  settings.match_offside = 5;
  setup();
  ASSERT_EQ(shortcuts_frame(true), 1);
  // None of the raw values 7, -1 and 5 may reach the game: the words come out as 2, 0 and 1.
  EXPECT_EQ(get16(0x1E5A), 2);
  EXPECT_EQ(get16(0x1F9C), 0);
  EXPECT_EQ(get16(0x1E4A), 1);
  EXPECT_EQ(get16(0x1E50), 0);
  // ORIGINAL writes nothing.
  shortcuts_clear_all();
  settings.match_preset = 0;
  // The 9 is a marker that neither preset above produces. If it survives the set-up capture, the
  // rules were left alone.
  put16(0x1E5A, 9);
  // A frame at the main menu ends the earlier set-up visit, so the next setup() counts as a new
  // one and is captured again.
  main_menu();
  shortcuts_frame(true);
  setup();
  ASSERT_EQ(shortcuts_frame(true), 1);
  EXPECT_EQ(get16(0x1E5A), 9);
}

TEST_F(ShortcutsTest, UnhealthyFramesCaptureNothingAndRestoresWait) {
  setup();
  // The unhealthy frame must not use up the visit: the healthy frame after it still returns 1.
  EXPECT_EQ(shortcuts_frame(false), 0);
  EXPECT_FALSE(shortcut_setup_available());
  ASSERT_EQ(shortcuts_frame(true), 1);
  kickoff();
  ASSERT_EQ(shortcuts_frame(true), 2);
  put16(0x0010, 77);
  ASSERT_TRUE(shortcut_mark_drill(true));
  // Set-up, kickoff and drill snapshots exist by now, so the rematch, drill and match refusals
  // below come from the unhealthy frame and not from an empty slot.
  shortcuts_frame(false);
  struct Case {
    const char *name;
    bool (*action)(void);
    const char *message;
  } cases[] = {
      {"rematch", shortcut_instant_rematch, "Wait for a healthy exhibition frame"},
      {"drill", shortcut_restart_drill, "Wait for a healthy exhibition frame"},
      {"restart match", shortcut_restart_match, "Wait for a healthy match frame"},
      {"rules", shortcut_start_with_rules, "Wait for a healthy exhibition frame"},
      {"save favourite", shortcut_save_favorite, "Wait for a healthy exhibition frame"},
      {"play favourite", shortcut_play_favorite, "Wait for a healthy frame before playing favorite"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(c.action()) << c.name;
    EXPECT_STREQ(shortcuts_message(), c.message) << c.name;
  }
  EXPECT_FALSE(shortcut_mark_drill(false));
  EXPECT_STREQ(shortcuts_message(), "Mark a drill during a live exhibition");
  EXPECT_EQ(g_restores, 0);
  // A healthy frame, one restore, and none more until the next healthy frame.
  shortcuts_frame(true);
  put16(0x0010, 99);
  ASSERT_TRUE(shortcut_restart_drill());
  EXPECT_EQ(get16(0x0010), 77);
  // The kickoff snapshot is still there, as the success after the next healthy frame shows. Only
  // the restore just made stands in the way.
  EXPECT_FALSE(shortcut_instant_rematch());
  EXPECT_STREQ(shortcuts_message(), "Wait for a healthy exhibition frame");
  shortcuts_frame(true);
  EXPECT_TRUE(shortcut_instant_rematch()) << shortcuts_message();
  EXPECT_EQ(g_restores, 2);
}

TEST_F(ShortcutsTest, RestartMatchFollowsTheRecordedCampaignWord) {
  setup(0x0004);  // a cup match's set-up
  shortcuts_frame(true);
  kickoff(0x0004);
  shortcuts_frame(true);
  EXPECT_TRUE(shortcut_restart_match_available());
  EXPECT_TRUE(shortcut_restart_match());
  shortcuts_frame(true);
  // The snapshot was recorded under 0x0004 while memory now says 0x0020, so the kickoff on hand
  // belongs to a different match and must not be loaded.
  put16(0xDE07, 0x0020);  // another competition's match
  EXPECT_FALSE(shortcut_restart_match());
  EXPECT_STREQ(shortcuts_message(), "No kickoff captured for this match");
  // Cup matches are no exhibition: no rematch.
  put16(0xDE07, 0x0004);
  EXPECT_FALSE(shortcut_instant_rematch());
  EXPECT_STREQ(shortcuts_message(), "No exhibition checkpoint captured yet");
}

TEST_F(ShortcutsTest, BackToMainMenu) {
  EXPECT_FALSE(shortcut_back_to_main_menu());
  EXPECT_STREQ(shortcuts_message(), "Visit the game main menu first");
  shortcuts_set_main_menu_callback(menu_return);
  // No main menu snapshot exists yet, so the callback does the work. The count of 1 must still
  // hold after the later restore, which shows that a snapshot is preferred to the callback.
  EXPECT_TRUE(shortcut_back_to_main_menu());
  EXPECT_EQ(g_menu_calls, 1);
  // With a boundary and a healthy frame the boundary is restored instead.
  main_menu();
  put16(0x0010, 5);
  shortcuts_frame(true);
  setup();
  shortcuts_frame(true);
  put16(0x0010, 50);
  ASSERT_TRUE(shortcut_back_to_main_menu());
  EXPECT_EQ(g_menu_calls, 1);
  EXPECT_EQ(get16(0x0010), 5);
  EXPECT_FALSE(shortcut_setup_available()) << "the match snapshots go, the boundary stays";
  shortcuts_set_main_menu_callback(nullptr);
  // The restore above used up the healthy frame and the callback is gone, so neither way back is
  // open although the snapshot remains.
  EXPECT_FALSE(shortcut_back_to_main_menu());
  EXPECT_STREQ(shortcuts_message(), "Wait for a healthy frame");
}

TEST_F(ShortcutsTest, FavouritePlaysOnlyAnExhibitionSetup) {
  setup();
  put16(0x0010, 10);
  ASSERT_EQ(shortcuts_frame(true), 1);
  ASSERT_TRUE(shortcut_save_favorite()) << shortcuts_message();
  kickoff();
  shortcuts_frame(true);
  put16(0x0010, 40);
  ASSERT_TRUE(shortcut_play_favorite()) << shortcuts_message();
  EXPECT_EQ(get16(0x0010), 10);
  EXPECT_EQ(get16(0x0070), 15);

  // A favourite made in the match itself: the state before comes back.
  shortcuts_frame(true);
  kickoff();
  put16(0x0010, 60);
  // Saved directly through favorite_save, since shortcut_save_favorite would store the set-up
  // snapshot. The file is a valid favourite whose state is a running match.
  std::vector<uint8_t> match(g_wram.size() + 4);
  capture(match.data(), match.size());
  ASSERT_TRUE(favorite_save(match.data(), match.size(), nullptr)) << save_message();
  put16(0x0010, 61);
  EXPECT_FALSE(shortcut_play_favorite());
  EXPECT_STREQ(shortcuts_message(), "Favorite is not an exhibition setup");
  // The favourite holds 60 and memory held 61 when it was played, so 61 shows that the rejected
  // state did not stay in memory.
  EXPECT_EQ(get16(0x0010), 61);

  // Not from the middle of a campaign.
  shortcuts_frame(true);
  put16(0xDE07, 4);
  EXPECT_FALSE(shortcut_play_favorite());
  EXPECT_STREQ(shortcuts_message(), "Play favorites from exhibition or title");
  EXPECT_FALSE(shortcut_save_favorite());
  EXPECT_STREQ(shortcuts_message(), "Start an exhibition before saving a favorite");
}

TEST_F(ShortcutsTest, FailedRestoreKeepsTheSlot) {
  setup();
  shortcuts_frame(true);
  kickoff();
  shortcuts_frame(true);
  g_fail_restore = true;
  EXPECT_FALSE(shortcut_instant_rematch());
  EXPECT_STREQ(shortcuts_message(), "Match snapshot restore failed");
  g_fail_restore = false;
  // No frame is run in between: the failed attempt keeps both the snapshot and the permission to
  // restore.
  EXPECT_TRUE(shortcut_instant_rematch());
  // No capture operation: nothing is taken.
  shortcuts_init(g_wram.data(), &settings, nullptr, restore);
  // The live flag is true, so the refusal can only come from the absent capture function.
  EXPECT_FALSE(shortcut_mark_drill(true));
  EXPECT_STREQ(shortcuts_message(), "Match snapshot unavailable");
}

}  // namespace
