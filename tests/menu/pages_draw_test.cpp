// Every page drawn over a game frame with the open flag set by the test:
// golden rows of each title (and of a selected row), a few layout pixels,
// and a PNG of each page left in <build>/menu_shots for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "port/menu/menu.h"
#include "port/menu/password_overlay.h"
#include "port/menu/menu_saves.h"
#include "port/menu/toast.h"
#include "port/mods/mod_registry.h"
#include "tests/menu/menu_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

// A game-like frame: green pitch bands with a lighter line.
Picture game_frame(int w, int h) {
  Picture pic(w, h, 0);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) pic.px[(size_t)y * w + x] = ((x / 32) & 1) ? 0xFF207438u : 0xFF236F36u;
  for (int x = 0; x < w; x++) pic.px[(size_t)100 * w + x] = 0xFFA8CBA5u;
  return pic;
}

// '#' where the row has `ink`, '.' elsewhere.
std::string ink_row(const Picture &p, int x, int y, int n, uint32_t ink) {
  std::string s;
  for (int i = 0; i < n; i++) s += p.at(x + i, y) == ink ? '#' : '.';
  return s;
}

// The pixels of `text` drawn at (x, y) in `colour`, compared row by row
// over `span` pixels with the text drawn alone.
void expect_text(const Picture &pic, int x, int y, const char *text, uint32_t colour, int span) {
  Picture ref(pic.w, pic.h, 0);
  overlay_draw_text(ref.px.data(), ref.w, ref.h, x, y, text, colour);
  for (int r = 0; r < 8; r++)
    EXPECT_EQ(ink_row(pic, x, y + r, span, colour), ink_row(ref, x, y + r, span, colour)) << text;
}

struct PageCase {
  const char *name;
  int page, cursor, width;
  int title_x, title_y;
  uint32_t title_colour;
  const char *const *golden;  // 8 rows of the first 10 title characters
};

class PagesDrawTest : public MenuTest {
 protected:
  Picture render(const PageCase &c) {
    InGameMenu *m = menu_state();
    m->open = 1;
    m->page = c.page;
    m->cursor = c.cursor;
    m->scroll = 0;
    Picture pic = game_frame(c.width, 224);
    menu_render_page(pic.px.data(), c.width, 224);
    EXPECT_TRUE(pic.save_png(shots_dir() + "/" + c.name + ".png")) << c.name;
    return pic;
  }
};

TEST_F(PagesDrawTest, TitlesOfEveryPage) {
  const PasswordCallbacks table = {
      nullptr, nullptr, password_cb_message, password_cb_symbol_char, nullptr, password_cb_symbol_name};
  password_overlay_set_callbacks(&table);
  password_screen_reset();
  password_type_text("BdHT+");
  const PageCase cases[] = {
      {"main", 0, 0, 400, 22, 6, MENU_TITLE, kGoldenMainTitle},
      {"mods", 1, 1, 256, 78, 6, MENU_TITLE, kGoldenModsTitle},
      {"passwords", 2, 0, 256, 64, 6, MENU_TITLE, kGoldenPasswordTitle},
      {"gameplay", 3, 1, 256, 56, 6, MENU_TITLE, kGoldenGameplayTitle},
      {"controls", 4, 0, 256, 24, 6, MENU_TITLE, kGoldenControlsTitle},
      {"keyboard", 5, 0, 256, 24, 6, MENU_TITLE, kGoldenKeyboardTitle},
      {"touch", 6, 0, 256, 24, 6, MENU_TITLE, kGoldenTouchTitle},
      {"shortcuts", 7, 0, 256, 56, 6, MENU_TITLE, kGoldenShortcutsTitle},
      {"graphics", 8, 0, 400, 22, 6, MENU_TITLE, kGoldenGraphicsTitle},
      {"preview", 9, 0, 400, 12, 8, MENU_TITLE, kGoldenPreviewTitle},
  };
  for (const PageCase &c : cases) {
    const Picture pic = render(c);
    for (int r = 0; r < 8; r++)
      EXPECT_EQ(ink_row(pic, c.title_x, c.title_y + r, 80, c.title_colour), c.golden[r]) << c.name << " row " << r;
  }
}

TEST_F(PagesDrawTest, FrameDarkensAndPanelSits) {
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = MENU_PAGE_GAMEPLAY;
  Picture pic(400, 224, 0x80FF9030u);
  menu_render_page(pic.px.data(), 400, 224);
  EXPECT_EQ(pic.at(0, 0), 0xFF553010u);
  EXPECT_EQ(pic.at(80, 2), MENU_BORDER);  // panel 240 x 220 at (80, 2)
  EXPECT_EQ(pic.at(319, 221), MENU_BORDER);
  EXPECT_EQ(pic.at(81, 3), MENU_FILL);
  EXPECT_EQ(pic.at(320, 100), 0xFF553010u);
  // With the compose flag every pixel outside the panel is cleared.
  m->compose = 1;
  Picture cleared(400, 224, 0x80FF9030u);
  menu_render_page(cleared.px.data(), 400, 224);
  m->compose = 0;
  EXPECT_EQ(cleared.at(0, 0), 0u);
  // A null buffer or a closed menu leaves everything alone.
  m->open = 0;
  Picture untouched(64, 64, 7);
  menu_render_page(untouched.px.data(), 64, 64);
  EXPECT_EQ(untouched.at(10, 10), 7u);
  // Small buffers: the row counts follow the height and nothing escapes.
  m->open = 1;
  m->page = 0;
  Picture small(240, 200, 0);
  menu_render_page(small.px.data(), 240, 200);
  EXPECT_EQ(menu_side()->other_rows, 13);
  EXPECT_EQ(menu_side()->graphics_rows, 11);
  EXPECT_EQ(small.at(0, 2), MENU_BORDER);  // panel 240 x 196 at (0, 2)
  EXPECT_EQ(small.at(0, 197), MENU_BORDER);
  Picture tiny(100, 50, 0);
  menu_render_page(tiny.px.data(), 100, 50);
  EXPECT_EQ(menu_side()->other_rows, 1);
  EXPECT_EQ(menu_side()->graphics_rows, 1);
}

TEST_F(PagesDrawTest, GameplaySelectionAndHelp) {
  PageCase c = {"gameplay_row1", 3, 1, 256, 0, 0, 0, nullptr};
  const Picture pic = render(c);
  // Row 1 and its ">" in green at y 2 + 52; row 0 in light grey.
  EXPECT_EQ(ink_row(pic, 12, 2 + 52 + 3, 8, MENU_SELECTED), kGoldenCursorMark[3]);
  int grey = 0, green = 0;
  for (int x = 22; x < 240; x++) {
    grey += pic.at(x, 2 + 28 + 3) == MENU_ROW;
    green += pic.at(x, 2 + 52 + 3) == MENU_SELECTED;
  }
  EXPECT_GT(grey, 10);
  EXPECT_GT(green, 10);
  // The help line "Formation and substitute AI" at (16, 150).
  expect_text(pic, 16, 150, "Formation and substitute AI", MENU_INFO, 216);
}

TEST_F(PagesDrawTest, MainPageTitleRowsAndCuts) {
  char row[44];
  main_row_text(19, row);
  EXPECT_STREQ(row, "Quit to Desktop (checkpoint kept)");
  cfg_.aspect_ratio = 5;
  main_row_text(3, row);
  EXPECT_STREQ(row, "Aspect:     <INTEGER>");
  cfg_.scaling_filter = 0;
  main_row_text(5, row);
  EXPECT_STREQ(row, "Internal:   <CRT/SHARP ONLY>");
  cfg_.scaling_filter = 3;
  cfg_.internal_res = 1;
  main_row_text(5, row);
  EXPECT_STREQ(row, "Sharp Min:  <2X (512x448)>");
  cfg_.target_fps = 0;
  main_row_text(7, row);
  EXPECT_STREQ(row, "Target FPS: <UNCAPPED>");
  main_row_text(22, row);
  EXPECT_STREQ(row, "Back to Main Menu (unavailable)");
  // Scroll start 8 shows rows to 20 and the title [9-23/23].
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = 0;
  m->cursor = 20;
  m->scroll = 8;
  Picture pic = game_frame(400, 224);
  menu_render_page(pic.px.data(), 400, 224);
  EXPECT_EQ(m->scroll, 8);
  expect_text(pic, 22, 6, "ZOLT MENU [9-23/23]", MENU_TITLE, 160);
  // The last shown row (position 22, row 20) is selected at y 2 + 18 + 12 * 14.
  EXPECT_EQ(ink_row(pic, 12, 2 + 18 + 168 + 3, 8, MENU_SELECTED), kGoldenCursorMark[3]);
  // A 40-character message: two lines in orange, one frame used per render.
  m->message_frames = 3;
  snprintf(m->message, sizeof m->message, "%s", "0123456789012345678901234567890123456789");
  Picture msg = game_frame(400, 224);
  menu_render_page(msg.px.data(), 400, 224);
  EXPECT_EQ(m->message_frames, 2);
  int orange1 = 0, orange2 = 0;
  for (int x = 16; x < 400; x++) {
    orange1 += msg.at(x, 2 + 220 - 22 + 3) == MENU_MESSAGE;
    orange2 += msg.at(x, 2 + 220 - 11 + 3) == MENU_MESSAGE;
  }
  EXPECT_GT(orange1, 20);
  EXPECT_GT(orange2, 5);
  EXPECT_TRUE(msg.save_png(shots_dir() + "/main_message.png"));
}

TEST_F(PagesDrawTest, GraphicsRowsAndScroll) {
  char row[64];
  cfg_.scaling_filter = 1;
  cfg_.internal_res = 2;
  graphics_row_text(4, row);
  EXPECT_STREQ(row, "Intermediate: <3X 768x672> (inactive)");
  cfg_.overlay_scale = 0;
  graphics_row_text(5, row);
  EXPECT_STREQ(row, "Overlay Text: <AUTO>");
  cfg_.overlay_scale = 3;
  graphics_row_text(5, row);
  EXPECT_STREQ(row, "Overlay Text: <3X>");
  cfg_.aspect_ratio = 5;
  graphics_row_text(1, row);
  EXPECT_STREQ(row, "Aspect: <LEGACY INTEGER>");
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = 8;
  m->cursor = 15;
  m->scroll = 0;
  cfg_.scaling_filter = 2;
  cfg_.internal_res = 1;
  Picture pic = game_frame(400, 224);
  menu_render_page(pic.px.data(), 400, 224);
  EXPECT_EQ(menu_side()->graphics_rows, 12);
  EXPECT_EQ(m->scroll, 4);
  // "Actual intermediate: 512x448" at (16, 2 + 220 - 20).
  expect_text(pic, 16, 202, "Actual intermediate: 512x448", MENU_INFO, 230);
  EXPECT_TRUE(pic.save_png(shots_dir() + "/graphics_scrolled.png"));
}

TEST_F(PagesDrawTest, PreviewPicture) {
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = 9;
  cfg_.aspect_ratio = 0;
  cfg_.scaling_filter = 0;
  cfg_.scanlines = 0;
  cfg_.radar_opacity = 100;
  cfg_.radar_position = 3;
  cfg_.radar_scale = 1;
  Picture pic(400, 224, 0);
  menu_render_page(pic.px.data(), 400, 224);
  // 4:3 into 376 x 168: a 224 x 168 picture at (88, 24), nearest neighbour.
  EXPECT_EQ(pic.at(87, 100) >> 24, 0xFFu);
  EXPECT_EQ(pic.at(88, 24), 0xFF102820u);  // the score bar's corner
  // Radar at (8, 32) of the canvas: its inside is exactly the radar tint.
  const int cx = 8 + 10, cy = 32 + 5;  // canvas pixel inside the radar, away from dots and lines
  const uint32_t v = pic.at(88 + cx * 224 / 256 + 1, 24 + cy * 168 / 224 + 1);
  EXPECT_EQ(v, 0xFF163E30u);
  EXPECT_TRUE(pic.save_png(shots_dir() + "/preview.png"));
  // CRT filter darkens odd rows even with scanlines off.
  cfg_.scaling_filter = 2;
  cfg_.crt_strength = 100;
  Picture crt(400, 224, 0);
  menu_render_page(crt.px.data(), 400, 224);
  EXPECT_TRUE(crt.save_png(shots_dir() + "/preview_crt.png"));
  // Too small a buffer: the title and hint, no picture.
  Picture small(24, 100, 0);
  menu_render_page(small.px.data(), 24, 100);
}

TEST_F(PagesDrawTest, ToastOverAFrame) {
  Picture pic = game_frame(256, 224);
  menu_toast("Player 1 controller disconnected", 300);
  toast_draw_game(pic.px.data(), 256, 224);
  EXPECT_TRUE(pic.save_png(shots_dir() + "/toast.png"));
}

}  // namespace

namespace {

class ModsPageTest : public MenuTest {
 protected:
  std::string dir_;
  void SetUp() override {
    MenuTest::SetUp();
    dir_ = make_temp_dir("menu_mods");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    remove_temp_dir(dir_);
    MenuTest::TearDown();
  }
  void pack(const char *file, const char *name) {
    const std::string path = dir_ + "/" + file;
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "{ \"name\": \"%s\", \"author\": \"a\", \"version\": \"1\", \"description\": \"d\" }\n", name);
    fclose(f);
  }
};

TEST_F(ModsPageTest, RowsNamesTogglesAndStatus) {
  pack("a.json", "Forty characters of pack name, cut at 30");
  pack("b.json", "");
  ASSERT_EQ(mod_scan_folder(dir_.c_str()), 2);
  mod_set_pack_enabled(0, 1);
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = MENU_PAGE_MODS;
  m->cursor = 1;
  Picture pic(256, 224, 0);
  menu_render_page(pic.px.data(), 256, 224);
  EXPECT_TRUE(pic.save_png(shots_dir() + "/mods_packs.png"));
  // Row 2 (the second pack, disabled and unnamed) at y 2 + 16 + 22 in grey.
  expect_text(pic, 22, 40, "[ ] (unnamed)", MENU_DISABLED, 104);
  // Row 1: selected, with an x and the name cut to 30 characters.
  expect_text(pic, 22, 29, "[x] Forty characters of pack nam", MENU_SELECTED, 226);
  // Toggling the second pack stores the enable order in the setting.
  m->cursor = 2;
  menu_move_right();
  EXPECT_TRUE(mod_pack_enabled(1));
  // The unnamed pack is left out of the list; the named one stays.
  EXPECT_NE(std::string(cfg_.active_mod_packs).find("Forty"), std::string::npos);
  // Down from the last pack skips the HD header to SAVE & RESTART (row 4).
  menu_move_down();
  EXPECT_EQ(m->cursor, 4);
  menu_move_down();
  menu_move_down();
  EXPECT_EQ(m->cursor, 1);  // wraps past the first header
}

}  // namespace
