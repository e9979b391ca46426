// Menu navigation and actions: cursor tables of every page, each action's
// effect on the settings, when the settings file is written, and clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "port/menu/menu.h"
#include "port/menu/menu_input.h"
#include "port/menu/password_overlay.h"
#include "port/menu/toast.h"
#include "port/saves/save_slots.h"
#include "tests/menu/menu_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

class NavTest : public MenuTest {};

TEST_F(NavTest, MainPageMovesInDisplayOrderAndWraps) {
  open(0, 0);
  // Row numbers differ from places on screen: 21 and 22 come right after 0, so row n from 1 to 20
  // sits at position n + 2 and row 20 is last.
  const int downs[] = {21, 22, 1, 2};
  for (int expect : downs) {
    menu_move_down();
    EXPECT_EQ(menu_state()->cursor, expect);
  }
  open(0, 0);
  menu_move_up();
  EXPECT_EQ(menu_state()->cursor, 20);
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 0);
  // Fifteen rows visible: row 12 is position 14; row 13 (position 15) scrolls by one.
  open(0, 12);
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 13);
  // The window of 15 shows positions 0 to 14, so position 15 fits only when the first visible
  // position is 1.
  EXPECT_EQ(menu_state()->scroll, 1);
}

TEST_F(NavTest, ClosedMenuIgnoresKeysButMovementWithdrawsTheLegacyWarning) {
  menu_side()->pending_legacy_slot = 3;
  menu_state()->cursor = 0;
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 0);
  // The key withdraws the warning although the closed menu ignores it otherwise. The false results
  // below tell the caller that nothing was consumed.
  EXPECT_EQ(menu_side()->pending_legacy_slot, -2);
  EXPECT_FALSE(menu_activate());
  EXPECT_FALSE(menu_back());
  EXPECT_FALSE(menu_click_row(10, 10, 400, 224));
}

TEST_F(NavTest, TargetFpsAndVolumeSteps) {
  open(0, 7);
  cfg_.target_fps = 60;
  // The choices form a ring, 60, 120, 144, 165, 240, 0, that wraps both ways.
  const int rights[] = {120, 144, 165, 240, 0, 60};
  for (int expect : rights) {
    menu_move_right();
    EXPECT_EQ(cfg_.target_fps, expect);
  }
  menu_move_left();
  EXPECT_EQ(cfg_.target_fps, 0);
  // 75 is not in the ring and is treated like 60, its first entry: right gives 120 and left gives
  // 0.
  cfg_.target_fps = 75;
  menu_move_right();
  EXPECT_EQ(cfg_.target_fps, 120);
  cfg_.target_fps = 75;
  menu_move_left();
  EXPECT_EQ(cfg_.target_fps, 0);

  open(0, 11);
  // Volume moves in steps of 10, and a step that would leave 0 to 100 is refused, not cut short:
  // 95 stays 95 instead of becoming 100.
  cfg_.master_volume = 95;
  menu_move_right();
  EXPECT_EQ(cfg_.master_volume, 95);
  menu_move_left();
  EXPECT_EQ(cfg_.master_volume, 85);
  cfg_.master_volume = 5;
  menu_move_left();
  EXPECT_EQ(cfg_.master_volume, 5);
}

TEST_F(NavTest, MainRowsChangeTheirSettingAndOnlyDisplayRowsSave) {
  struct Case {
    // `d` is the key pressed on the row: below 0 is left, otherwise right.
    int row, d;
    std::function<void(NativeConfig &)> before;
    std::function<bool(const NativeConfig &)> after;
    bool saves;
  } cases[] = {
      {3, -1, [](NativeConfig &c) { c.aspect_ratio = 0; }, [](const NativeConfig &c) { return c.aspect_ratio == 7; },
       true},
      {4, +1, [](NativeConfig &c) { c.true_widescreen = 0; },
       [](const NativeConfig &c) { return c.true_widescreen == 1; }, true},
      {5, +1,
       [](NativeConfig &c) {
         // With filter 0 the internal resolution is locked: the value stays at 1, though the key
         // press still saves the settings.
         c.scaling_filter = 0;
         c.internal_res = 1;
       },
       [](const NativeConfig &c) { return c.internal_res == 1; }, true},
      {5, -1,
       [](NativeConfig &c) {
         // Filter 2 unlocks it, and left from 0 wraps to 5, the highest value.
         c.scaling_filter = 2;
         c.internal_res = 0;
       },
       [](const NativeConfig &c) { return c.internal_res == 5; }, true},
      {6, +1, [](NativeConfig &c) { c.scaling_filter = 3; },
       [](const NativeConfig &c) { return c.scaling_filter == 0; }, true},
      {8, +1, [](NativeConfig &c) { c.vsync = 1; }, [](const NativeConfig &c) { return c.vsync == 0; }, true},
      {11, -1, [](NativeConfig &c) { c.master_volume = 50; },
       [](const NativeConfig &c) { return c.master_volume == 40; }, false},
      {13, +1, [](NativeConfig &c) { c.debug_unhooked_code = 0; },
       [](const NativeConfig &c) { return c.debug_unhooked_code == 1; }, false},
  };
  for (const Case &c : cases) {
    open(0, c.row);
    c.before(cfg_);
    g_saves = 0;
    if (c.d < 0) menu_move_left();
    else menu_move_right();
    EXPECT_TRUE(c.after(cfg_)) << "row " << c.row;
    EXPECT_EQ(g_saves, c.saves ? 1 : 0) << "row " << c.row;
  }
  // Rows 9 and 10 step the same slot number, which runs from 0 to 7. open() leaves it alone, so
  // the second step continues from 7 and wraps to 0.
  open(0, 9);
  menu_move_left();
  EXPECT_EQ(menu_state()->save_slot, 7);
  open(0, 10);
  menu_move_right();
  EXPECT_EQ(menu_state()->save_slot, 0);
}

TEST_F(NavTest, FailedSettingsWriteIsReported) {
  g_save_fails = true;
  open(0, 6);
  menu_move_left();
  EXPECT_STREQ(toast_text(), "Settings could not be saved");
  EXPECT_EQ(toast_frames(), 240);
  // Also on the graphics, gameplay and shortcuts pages.
  for (int page : {8, 3, 7}) {
    // The old toast is wiped first, or its text would satisfy the next check even if this page
    // reported nothing.
    menu_toast("", 0);
    open(page, page == 7 ? 5 : 0);
    menu_move_right();
    EXPECT_STREQ(toast_text(), "Settings could not be saved") << "page " << page;
  }
}

TEST_F(NavTest, PageOpeningRowsAndBackTable) {
  // Going back lands on a row that leads to the page: page 9 returns to page 8, row 15, and page 8
  // to main row 20. Rows 2 and 14 both open page 1, but it returns to row 2.
  struct Case {
    int page, cursor;
    bool activate;  // else back
    int page_after, cursor_after;
  } cases[] = {
      {0, 1, true, 4, 0},   {0, 17, true, 3, 0},  {0, 20, true, 8, 0},  {0, 16, true, 2, 16}, {0, 2, true, 1, 1},
      {0, 14, true, 1, 1},  {3, 4, true, 0, 17},  {3, 2, true, 7, 0},   {9, 0, false, 8, 15}, {8, 5, false, 0, 20},
      {1, 1, false, 0, 2},  {3, 1, false, 0, 17}, {2, 3, false, 0, 16}, {7, 4, false, 3, 2},  {4, 3, false, 0, 1},
      {5, 2, false, 4, 16}, {6, 1, false, 4, 17}, {9, 0, true, 8, 15},  {8, 21, true, 0, 20},
  };
  for (const Case &c : cases) {
    open(c.page, c.cursor);
    // A on row 4 of page 3, on row 21 of page 8 and on page 9 does the same as Back, so those
    // cases end on the same rows.
    if (c.activate) EXPECT_TRUE(menu_activate());
    else EXPECT_TRUE(menu_back());
    EXPECT_EQ(menu_state()->page, c.page_after) << c.page << "/" << c.cursor;
    EXPECT_EQ(menu_state()->cursor, c.cursor_after) << c.page << "/" << c.cursor;
    EXPECT_TRUE(menu_is_open());
  }
  // The main page has no page above it, so Back closes the menu, and so does A on row 0.
  open(0, 0);
  menu_back();
  EXPECT_FALSE(menu_is_open());
  open(0, 0);
  menu_activate();
  EXPECT_FALSE(menu_is_open());
}

TEST_F(NavTest, GraphicsRowsChangeTheirSetting) {
  struct Case {
    int row, d;
    std::function<void(NativeConfig &)> before;
    // Values wrap at the ends of their lists, which need not start at 0: radar scale runs from 1
    // to 3, and opacity goes from 100 right to 25 and left to 75.
    std::function<bool(const NativeConfig &)> after;
  } cases[] = {
      {0, -1, [](NativeConfig &c) { c.output_resolution = 0; },
       [](const NativeConfig &c) { return c.output_resolution == 4; }},
      {1, +1, [](NativeConfig &c) { c.aspect_ratio = 7; }, [](const NativeConfig &c) { return c.aspect_ratio == 0; }},
      {2, +1, [](NativeConfig &c) { c.integer_scaling = 0; },
       [](const NativeConfig &c) { return c.integer_scaling == 1; }},
      {3, -1, [](NativeConfig &c) { c.scaling_filter = 0; },
       [](const NativeConfig &c) { return c.scaling_filter == 3; }},
      {4, +1,
       [](NativeConfig &c) {
         // Filter 1 locks the internal resolution as filter 0 does on the main page: 2 stays 2.
         c.scaling_filter = 1;
         c.internal_res = 2;
       },
       [](const NativeConfig &c) { return c.internal_res == 2; }},
      {4, +1,
       [](NativeConfig &c) {
         c.scaling_filter = 3;
         c.internal_res = 5;
       },
       [](const NativeConfig &c) { return c.internal_res == 0; }},
      {5, -1, [](NativeConfig &c) { c.overlay_scale = 0; }, [](const NativeConfig &c) { return c.overlay_scale == 4; }},
      {6, +1, [](NativeConfig &c) { c.color_boost = 0; }, [](const NativeConfig &c) { return c.color_boost == 1; }},
      {7, +1, [](NativeConfig &c) { c.ball_shadow = 1; }, [](const NativeConfig &c) { return c.ball_shadow == 0; }},
      {8, +1, [](NativeConfig &c) { c.player_markers = 0; },
       [](const NativeConfig &c) { return c.player_markers == 1; }},
      {9, +1, [](NativeConfig &c) { c.player_names = 0; }, [](const NativeConfig &c) { return c.player_names == 1; }},
      {10, +1, [](NativeConfig &c) { c.radar_scale = 3; }, [](const NativeConfig &c) { return c.radar_scale == 1; }},
      {10, -1, [](NativeConfig &c) { c.radar_scale = 1; }, [](const NativeConfig &c) { return c.radar_scale == 3; }},
      {11, +1, [](NativeConfig &c) { c.hud_scale = 1; }, [](const NativeConfig &c) { return c.hud_scale == 2; }},
      {12, -1, [](NativeConfig &c) { c.radar_position = 0; },
       [](const NativeConfig &c) { return c.radar_position == 4; }},
      {13, +1, [](NativeConfig &c) { c.radar_opacity = 100; },
       [](const NativeConfig &c) { return c.radar_opacity == 25; }},
      {13, -1, [](NativeConfig &c) { c.radar_opacity = 100; },
       [](const NativeConfig &c) { return c.radar_opacity == 75; }},
      {17, +1, [](NativeConfig &c) { c.enhanced_running_animation = 0; },
       [](const NativeConfig &c) { return c.enhanced_running_animation == 1; }},
      {18, -1, [](NativeConfig &c) { c.crt_strength = 0; },
       [](const NativeConfig &c) { return c.crt_strength == 100; }},
      {18, +1, [](NativeConfig &c) { c.crt_strength = 100; },
       [](const NativeConfig &c) { return c.crt_strength == 0; }},
      {19, -1, [](NativeConfig &c) { c.camera_mode = 0; }, [](const NativeConfig &c) { return c.camera_mode == 2; }},
      {20, +1, [](NativeConfig &c) { c.widescreen_menus = 0; },
       [](const NativeConfig &c) { return c.widescreen_menus == 1; }},
  };
  for (const Case &c : cases) {
    open(8, c.row);
    c.before(cfg_);
    g_saves = 0;
    if (c.d < 0) menu_move_left();
    else menu_move_right();
    EXPECT_TRUE(c.after(cfg_)) << "row " << c.row << " d " << c.d;
    // Each graphics row saves once, even the locked one whose value does not move.
    EXPECT_EQ(g_saves, 1) << "row " << c.row;
  }
}

TEST_F(NavTest, GraphicsPresetsResetAndPreview) {
  open(8, 14);
  cfg_.color_boost = 1;  // matches no preset
  cfg_.ball_shadow = 0;
  cfg_.scaling_filter = 1;
  // 3 is the answer when no preset matches. From there right goes on to 0 and left to 2, so the
  // row steps through it like a fourth choice.
  ASSERT_EQ(config_detect_graphics_preset(&cfg_), 3);
  menu_move_right();
  EXPECT_EQ(config_detect_graphics_preset(&cfg_), 0);
  // Changing one setting by hand leaves the preset, so the step left starts from 3 again.
  cfg_.color_boost = !cfg_.color_boost;
  ASSERT_EQ(config_detect_graphics_preset(&cfg_), 3);
  menu_move_left();
  EXPECT_EQ(config_detect_graphics_preset(&cfg_), 2);
  // Row 16 resets the graphics settings; the three below are moved off 0 first so that the reset
  // shows.
  open(8, 16);
  cfg_.internal_res = 3;
  cfg_.camera_mode = 2;
  cfg_.scanlines = 1;
  menu_activate();
  EXPECT_EQ(cfg_.internal_res, 0);
  EXPECT_EQ(cfg_.camera_mode, 0);
  EXPECT_EQ(cfg_.scanlines, 0);
  EXPECT_EQ(config_detect_graphics_preset(&cfg_), 0);
  // Preview, then back: row 15 selected and visible with 12 rows shown.
  open(8, 15);
  // With 12 rows shown, row 15 is the bottom one once the list is scrolled by 15 - 12 + 1 = 4.
  menu_side()->graphics_rows = 12;
  g_saves = 0;
  menu_activate();
  EXPECT_EQ(menu_state()->page, 9);
  EXPECT_EQ(g_saves, 0);
  menu_back();
  EXPECT_EQ(menu_state()->page, 8);
  EXPECT_EQ(menu_state()->cursor, 15);
  EXPECT_EQ(menu_state()->scroll, 4);
}

TEST_F(NavTest, GameplayRowsFlipRunTheOptionsCallbackAndSave) {
  static int calls = 0;
  // The lambda below captures nothing, so it counts in a static, which keeps its value when the
  // test is repeated in one process; hence the reset.
  calls = 0;
  menu_set_options_callback([] { calls++; });
  open(3, 0);
  menu_move_right();
  EXPECT_EQ(cfg_.gameplay_goalkeeper_ai, 1);
  EXPECT_EQ(g_saves, 1);
  EXPECT_EQ(calls, 1);
  menu_state()->cursor = 3;
  menu_activate();  // options callback before the action and after the flip
  EXPECT_EQ(cfg_.gameplay_bug_fixes, 1);
  EXPECT_EQ(calls, 3);
  menu_move_down();
  // From row 3 to 4 and then round to 0: the page has five rows.
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 0);
  // Main-page display rows run no options callback on A.
  open(0, 4);
  calls = 0;
  menu_activate();
  EXPECT_EQ(calls, 0);
  // Row 17 opens the gameplay page and does run the callback, once.
  open(0, 17);
  menu_activate();
  EXPECT_EQ(calls, 1);
}

TEST_F(NavTest, ModsPageWithoutPacksSkipsBothHeaders) {
  open(0, 2);
  menu_activate();
  ASSERT_EQ(menu_state()->page, 1);
  EXPECT_EQ(menu_state()->cursor, 1);  // the HD header when there are no packs
  menu_move_down();
  // Rows 0 and 1 are headers. The cursor may start on one, but moving down reaches only 2 and 3.
  EXPECT_EQ(menu_state()->cursor, 2);
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 3);
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 2);  // wraps past both headers
  menu_move_down();
  menu_activate();  // Back
  EXPECT_EQ(menu_state()->page, 0);
  EXPECT_EQ(menu_state()->cursor, 2);
}

TEST_F(NavTest, SaveStateRowSavesTheSelectedSlotAndStaysOpen) {
  TempDir dir("menu_saves");
  ASSERT_TRUE(dir.ok());
  // Saving writes real files, so they are sent to a temporary folder.
  ASSERT_TRUE(save_set_folder(dir.c_str()));
  open(0, 9);
  menu_move_right();  // slot 2
  // Marked valid so that the last check can see saving discard the cached slot information, which
  // describes the slot's old contents.
  menu_state()->slot_info_valid = 1;
  menu_activate();
  EXPECT_TRUE(menu_is_open());
  // Slots count from 0 inside and from 1 on screen: one step right from 0 is index 1, shown as 2.
  EXPECT_STREQ(toast_text(), "State Saved: Slot 2");
  EXPECT_EQ(toast_frames(), 120);
  EXPECT_STREQ(menu_state()->message, "State Saved: Slot 2");
  EXPECT_EQ(menu_state()->slot_info_valid, 0);
}

TEST_F(NavTest, ClicksMapToRows) {
  // Main page on a 400 x 224 panel: content box 384 x 220 at (8, 2); rows
  // 12 high from y 20. The Aspect row is display position 5.
  open(0, 0);
  cfg_.aspect_ratio = 0;
  // Box top 2, heading 18, five rows of 12 and 3 pixels into the row: 83.
  const int aspect_y = 2 + 18 + 12 * 5 + 3;
  // The right quarter of the 384-pixel box begins at 288, so 300 steps right and 40 acts as A.
  EXPECT_TRUE(menu_click_row(8 + 300, aspect_y, 400, 224));  // right quarter: Right
  EXPECT_EQ(menu_state()->cursor, 3);
  EXPECT_EQ(cfg_.aspect_ratio, 1);
  EXPECT_TRUE(menu_click_row(8 + 40, aspect_y, 400, 224));  // left part: A, which is Right too
  EXPECT_EQ(cfg_.aspect_ratio, 2);
  // Graphics page: a click in the bottom 22 pixels goes back.
  open(8, 0);
  // 217 lies in the band from 200 to 222 at the foot of the box.
  EXPECT_TRUE(menu_click_row(200, 2 + 220 - 5, 400, 224));
  EXPECT_EQ(menu_state()->page, 0);
  // Gameplay page: row 1 from y 2 + 52.
  open(3, 0);
  // Gameplay rows are 24 high: row 0 starts at 30 and row 1 at 54, so the click falls 5 pixels
  // into row 1.
  EXPECT_TRUE(menu_click_row(100, 2 + 28 + 24 + 5, 256, 224));
  EXPECT_EQ(menu_state()->cursor, 1);
  EXPECT_EQ(cfg_.gameplay_player_ai, 1);
  // Outside the content box: closes.
  open(3, 0);
  // x 2 is left of the box, which starts at 8. The click that closes the menu still counts as
  // handled.
  EXPECT_TRUE(menu_click_row(2, 100, 256, 224));
  EXPECT_FALSE(menu_is_open());
}

TEST_F(NavTest, PasswordPageRoutesKeysAndResults) {
  open(0, 16);
  menu_activate();
  ASSERT_EQ(menu_state()->page, 2);
  EXPECT_STREQ(password_overlay_message(), "Choose keys or type a password.");
  menu_move_up();  // top-left symbol -> Delete
  EXPECT_EQ(password_cursor(), 64);
  menu_move_down();
  EXPECT_EQ(password_cursor(), 0);
  // Left wraps within the row of eight keys, from 0 to 7, and does not go to Delete.
  menu_move_left();
  EXPECT_EQ(password_cursor(), 7);
  menu_activate();  // adds the key
  int32_t n = 0;
  password_keys(&n);
  EXPECT_EQ(n, 1);
  // Result 2 stands for an accepted password: the menu closes by itself and the toast says what
  // follows.
  menu_password_result(2);
  EXPECT_FALSE(menu_is_open());
  EXPECT_STREQ(toast_text(), "Password accepted; restoring campaign");
}

}  // namespace

namespace {

class InputRoutingTest : public MenuTest {};

TEST_F(InputRoutingTest, KeyAndButtonTables) {
  // SDL scancodes: W 26, S 22, A 4, D 7, arrows 82 81 80 79, X 27, Return 40,
  // Space 44, Z 29, Backspace 42, Escape 41, Q 20.
  struct KeyCase {
    // The page is part of a key's meaning: Escape (41) is the open hook on page 0, goes back on
    // page 8 and does nothing on page 2. There W and X do nothing either, because letters belong
    // to the typed password.
    int32_t scancode, page;
    MenuOp op;
  } keys[] = {
      {26, 0, MENU_OP_UP},
      {82, 3, MENU_OP_UP},
      {22, 0, MENU_OP_DOWN},
      {81, 8, MENU_OP_DOWN},
      {4, 0, MENU_OP_LEFT},
      {80, 0, MENU_OP_LEFT},
      {7, 0, MENU_OP_RIGHT},
      {79, 0, MENU_OP_RIGHT},
      {27, 0, MENU_OP_ACTIVATE},
      {40, 0, MENU_OP_ACTIVATE},
      {44, 0, MENU_OP_ACTIVATE},
      {29, 0, MENU_OP_BACK},
      {42, 0, MENU_OP_BACK},
      {41, 0, MENU_OP_OPEN_HOOK},
      {41, 8, MENU_OP_BACK},
      {20, 0, MENU_OP_NONE},
      // The password page: arrows, Return and its own Backspace only.
      {82, 2, MENU_OP_UP},
      {26, 2, MENU_OP_NONE},
      {27, 2, MENU_OP_NONE},
      {40, 2, MENU_OP_ACTIVATE},
      {42, 2, MENU_OP_PASSWORD_BACKSPACE},
      {41, 2, MENU_OP_NONE},
  };
  for (const KeyCase &k : keys) EXPECT_EQ(menu_key_op(k.scancode, k.page), k.op) << k.scancode << " on " << k.page;
  // Controller: A activates, B and Back go back, the D-pad moves; Guide (5)
  // and Start (6) do nothing here.
  const MenuOp buttons[] = {MENU_OP_ACTIVATE, MENU_OP_BACK, MENU_OP_NONE, MENU_OP_NONE, MENU_OP_BACK,
                            MENU_OP_NONE,     MENU_OP_NONE, MENU_OP_NONE, MENU_OP_NONE, MENU_OP_NONE,
                            MENU_OP_NONE,     MENU_OP_UP,   MENU_OP_DOWN, MENU_OP_LEFT, MENU_OP_RIGHT};
  // The index is the button number; 11 to 14 are the D-pad.
  for (int b = 0; b < 15; b++) EXPECT_EQ(menu_button_op(b), buttons[b]) << "button " << b;
}

TEST_F(InputRoutingTest, ClosedMenuTakesNothingAndEscapeOnTheMainPageKeepsItOpen) {
  EXPECT_FALSE(menu_handle_key(26));
  EXPECT_FALSE(menu_handle_button(0));
  EXPECT_FALSE(menu_handle_text("B"));
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = 0;
  // Escape on page 0 maps to the open hook and not to Back, so it is consumed and the menu stays
  // open.
  EXPECT_TRUE(menu_handle_key(41));
  EXPECT_TRUE(menu_is_open());
  EXPECT_TRUE(menu_handle_key(22));
  EXPECT_EQ(m->cursor, 21);
  // A pending key capture takes the key; Escape cancels it through Back.
  m->page = 5;
  m->cursor = 0;
  menu_activate();
  ASSERT_TRUE(menu_capturing_input());
  // The key that goes back elsewhere only ends the capture here, and page 5 stays.
  EXPECT_TRUE(menu_handle_key(41));
  EXPECT_FALSE(menu_capturing_input());
  EXPECT_EQ(m->page, 5);
}

}  // namespace

namespace {

// At namespace level because the host's lambdas capture nothing.
int g_restarts = 0, g_quits = 0;

class RestartTest : public MenuTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first, since it installs the host that is copied here. The copy keeps
    // the settings and the counting save function and gains a restart and a quit.
    MenuTest::SetUp();
    g_restarts = g_quits = 0;
    MenuHost host = *menu_host();
    host.restart = [] { g_restarts++; };
    host.quit = [] { g_quits++; };
    menu_set_host(&host);
  }
};

// Restarting after a failed settings write would start the new program
// without the change; the failure is shown and the program stays.
TEST_F(RestartTest, SaveAndRestartOnlyAfterTheSettingsAreWritten) {
  open(0, 18);
  menu_activate();
  EXPECT_EQ(g_restarts, 1);
  g_save_fails = true;
  open(0, 18);
  menu_activate();
  // Still 1: the failed write stopped the second restart.
  EXPECT_EQ(g_restarts, 1);
  EXPECT_STREQ(toast_text(), "Settings could not be saved");
  // Quitting goes on (the shutdown writes the settings once more) but the
  // failure is shown.
  menu_toast("", 0);
  open(0, 19);
  menu_activate();
  EXPECT_EQ(g_quits, 1);
  EXPECT_STREQ(toast_text(), "Settings could not be saved");
}

}  // namespace
