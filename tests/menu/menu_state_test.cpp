// Menu state and lifecycle: reset, closing, size reports, margins, the
// overlay placement, the composition and the pointer mapping.
#include <gtest/gtest.h>

#include <vector>

#include "port/menu/menu.h"
#include "port/menu/toast.h"
#include "tests/menu/menu_test_util.h"

namespace {

class MenuStateTest : public MenuTest {};

// Keeps counting from test to test, so a test that reads it has to clear it first.
int g_closes = 0;
void count_close(void) { g_closes++; }

TEST_F(MenuStateTest, ClosedMenuComposesToTransparent) {
  // A nonzero fill, so a pixel that composing leaves untouched fails the check.
  std::vector<uint32_t> out(1920 * 1080, 0x12345678u);
  menu_compose(out.data(), 1920, 1080);
  for (uint32_t v : out) ASSERT_EQ(v, 0u);
}

TEST_F(MenuStateTest, MarginsAndSizes) {
  menu_set_margins(-5, 3, 0, -1);
  const InGameMenu *m = menu_state();
  EXPECT_EQ(m->margin_left, 0);
  EXPECT_EQ(m->margin_top, 3);
  EXPECT_EQ(m->margin_right, 0);
  EXPECT_EQ(m->margin_bottom, 0);
  menu_set_margins(0, 0, 0, 0);
  // The result tells whether the output size changed: from the fixture's 0 x 0 to 1280 x 720 it
  // does, with a new game width alone it does not. A game width of 0 is taken as 256.
  EXPECT_TRUE(menu_set_output_sizes(1280, 720, 0, 224));
  EXPECT_EQ(menu_side()->game_w, 256);
  EXPECT_FALSE(menu_set_output_sizes(1280, 720, 304, 224));
  EXPECT_EQ(menu_side()->game_w, 304);
  EXPECT_EQ(m->output_w, 1280);
}

TEST_F(MenuStateTest, PlacementTable) {
  // A set overlay_scale is lowered until the page fits: 5 becomes 3, since 400 x 3 = 1200 fits in
  // 1280 and 400 x 4 = 1600 does not. The page is then centred: (1280 - 1200) / 2 = 40.
  struct Case {
    int page, w, h, overlay_scale, PW, PH, s, X, Y;
  } cases[] = {
      {0, 1280, 720, 0, 400, 224, 2, 240, 136},
      {3, 1280, 720, 0, 256, 224, 2, 384, 136},
      {0, 300, 200, 0, 300, 200, 1, 0, 0},
      {0, 1280, 720, 5, 400, 224, 3, 40, 24},
  };
  for (const Case &c : cases) {
    menu_state()->page = c.page;
    cfg_.overlay_scale = c.overlay_scale;
    const OverlayPlacement p = menu_overlay_placement(c.w, c.h);
    EXPECT_EQ(p.PW, c.PW) << c.page << " " << c.w;
    EXPECT_EQ(p.PH, c.PH) << c.page << " " << c.w;
    EXPECT_EQ(p.s, c.s) << c.page << " " << c.w;
    EXPECT_EQ(p.X, c.X) << c.page << " " << c.w;
    EXPECT_EQ(p.Y, c.Y) << c.page << " " << c.w;
  }
}

TEST_F(MenuStateTest, CaptureFlagsAndClose) {
  InGameMenu *m = menu_state();
  m->page = 5;
  menu_side()->capture_row = 2;
  // A pending capture row counts only while the menu is open, whereas the page check below ignores
  // the open flag.
  EXPECT_FALSE(menu_capturing_input());
  EXPECT_TRUE(menu_on_controls_page());
  m->open = 1;
  EXPECT_TRUE(menu_capturing_input());
  g_closes = 0;
  menu_set_close_callback(count_close);
  menu_close();
  EXPECT_EQ(g_closes, 1);
  EXPECT_FALSE(menu_is_open());
  EXPECT_EQ(menu_side()->capture_row, -1);
  menu_side()->pending_legacy_slot = 3;
  menu_close();  // already closed: the callback still runs
  EXPECT_EQ(g_closes, 2);
  // -2 means that no legacy slot is waiting; closing withdraws the warning.
  EXPECT_EQ(menu_side()->pending_legacy_slot, -2);
}

TEST_F(MenuStateTest, PreselectWithoutAutosaveChangesNothing) {
  InGameMenu *m = menu_state();
  // Off row 0, so that a cursor sent back to the start would show.
  m->cursor = 4;
  EXPECT_FALSE(menu_preselect_campaign());
  EXPECT_EQ(m->cursor, 4);
}

TEST_F(MenuStateTest, ComposeDimsAndScalesTheOpenPanelWithoutEatingMessageTime) {
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = MENU_PAGE_GAMEPLAY;
  m->message_frames = 9;
  std::vector<uint32_t> out(1280 * 720, 0);
  menu_compose(out.data(), 1280, 720);
  // Drawing must not count the message time down, or composing more often would make messages
  // vanish sooner.
  EXPECT_EQ(m->message_frames, 9);
  EXPECT_EQ(m->compose, 0);
  auto at = [&](int x, int y) { return out[(size_t)y * 1280 + x]; };
  EXPECT_EQ(at(0, 0), 0xAA000000u);  // dimming outside the page
  // Page 256 x 224 at (384, 136) scale 2; the panel 240 x 220 sits at page
  // (8, 2): its border starts at output (400, 140).
  EXPECT_EQ(at(400, 140), MENU_BORDER);
  EXPECT_EQ(at(401, 141), MENU_BORDER);
  // One page pixel is two output pixels here, so the border covers 400 and 401 and the fill starts
  // at 402.
  EXPECT_EQ(at(402, 142), MENU_FILL);
  EXPECT_EQ(at(399, 140), 0xAA000000u);  // cleared page pixels leave the dimming
}

TEST_F(MenuStateTest, PointerOutsideClosesAndZeroSizeIsIgnored) {
  InGameMenu *m = menu_state();
  m->open = 1;
  // With a height of 0 the click cannot be mapped, so it is neither consumed nor taken as outside
  // the page.
  EXPECT_FALSE(menu_pointer_click(10, 10, 1280, 0));
  EXPECT_TRUE(menu_is_open());
  EXPECT_TRUE(menu_pointer_click(5, 5, 1280, 720));
  EXPECT_FALSE(menu_is_open());
  EXPECT_FALSE(menu_pointer_click(640, 360, 1280, 720));  // closed: not consumed
}

TEST_F(MenuStateTest, ResetKeepsCallbacksAndTakesTheSchema) {
  cfg_.pad[0].schema = 3;
  menu_set_close_callback(count_close);
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = 8;
  m->cursor = 5;
  m->save_slot = 6;
  menu_reset();
  EXPECT_EQ(m->open, 0);
  EXPECT_EQ(m->page, 0);
  EXPECT_EQ(m->cursor, 0);
  EXPECT_EQ(m->save_slot, 0);
  EXPECT_EQ(m->p1_schema, 0);
  // The reset leaves the callback in place, which is why the fixture clears both callbacks by
  // hand.
  EXPECT_EQ(m->close_callback, count_close);
}

}  // namespace
