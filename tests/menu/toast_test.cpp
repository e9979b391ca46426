// The overlay font drawing and the toasts: clipping, line splitting, the box
// and its darkening, the colours, the countdown, and the output-size
// placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"
#include "port/menu/toast.h"
#include "port/mods/mod_registry.h"
#include "tests/menu/menu_test_util.h"

namespace {

TEST(OverlayText, GlyphClipsPerPixelOnEverySide) {
  Picture pic(16, 8, 0);
  // 'H' has both outer columns set: at x = -3 only its columns 3..7 land.
  overlay_draw_glyph(pic.px.data(), 16, 8, -3, 0, 'H', 0xFFFFFFFFu);
  Picture ref(16, 8, 0);
  overlay_draw_glyph(ref.px.data(), 16, 8, 5, 0, 'H', 0xFFFFFFFFu);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 5; x++) EXPECT_EQ(pic.at(x, y), ref.at(x + 8, y)) << x << "," << y;
  // Wholly outside: nothing written (the guard pixels around stay).
  std::vector<uint32_t> guarded(16 * 10, 0x12345678u);
  uint32_t *inner = guarded.data() + 16;
  overlay_draw_glyph(inner, 16, 8, 0, -8, 'H', 0xFFFFFFFFu);
  overlay_draw_glyph(inner, 16, 8, 0, 8, 'H', 0xFFFFFFFFu);
  overlay_draw_glyph(inner, 16, 8, 16, 0, 'H', 0xFFFFFFFFu);
  for (uint32_t v : guarded) EXPECT_EQ(v, 0x12345678u);
  // At width - 2 only columns 0 and 1.
  Picture edge(16, 8, 0);
  overlay_draw_glyph(edge.px.data(), 16, 8, 14, 0, 'H', 0xFFFFFFFFu);
  for (int y = 0; y < 8; y++) {
    EXPECT_EQ(edge.at(14, y), ref.at(5, y));
    EXPECT_EQ(edge.at(15, y), ref.at(6, y));
  }
}

TEST(OverlayText, ControlAndHighBytesAreBlankCellsThatAdvance) {
  Picture a(40, 8, 0), b(40, 8, 0);
  overlay_draw_text(a.px.data(), 40, 8, 0, 0, "A\tB", 0xFF00FF00u);
  overlay_draw_text(b.px.data(), 40, 8, 0, 0, "A", 0xFF00FF00u);
  overlay_draw_text(b.px.data(), 40, 8, 16, 0, "B", 0xFF00FF00u);
  EXPECT_EQ(a.px, b.px);
  Picture c(40, 8, 0);
  overlay_draw_text(c.px.data(), 40, 8, 0, 0,
                    "A\xE9"
                    "B",
                    0xFF00FF00u);
  EXPECT_EQ(c.px, b.px);
  Picture d(40, 8, 0);
  overlay_draw_text(d.px.data(), 40, 8, 0, 0,
                    "A\x7F"
                    "B",
                    0xFF00FF00u);
  EXPECT_EQ(d.px, b.px);
  // Second colour wins where both set bits; the background stays between.
  Picture e(40, 8, 0xFF111111u);
  overlay_draw_text(e.px.data(), 40, 8, 0, 0, "AB", 0xFFFF0000u);
  overlay_draw_text(e.px.data(), 40, 8, 0, 0, "AB", 0xFF0000FFu);
  for (uint32_t v : e.px) EXPECT_TRUE(v == 0xFF0000FFu || v == 0xFF111111u);
  overlay_draw_text(e.px.data(), 40, 8, 0, 0, nullptr, 0);  // draws nothing, no crash
}

class ToastTest : public MenuTest {};

TEST_F(ToastTest, PostingCutsAndNullChangesNothing) {
  const std::string long_text(120, 'x');
  menu_toast(long_text.c_str(), 300);
  EXPECT_EQ(std::string(toast_text()), std::string(95, 'x'));
  EXPECT_EQ(menu_state()->message[0], '\0');  // menu closed: no message line
  menu_toast(nullptr, 10);
  EXPECT_EQ(toast_frames(), 300);
  menu_state()->open = 1;
  menu_toast(long_text.c_str(), 77);
  EXPECT_EQ(std::string(menu_state()->message), std::string(63, 'x'));
  EXPECT_EQ(menu_state()->message_frames, 77);
}

TEST_F(ToastTest, TickCountsDownAndExpiredToastDrawsNothing) {
  menu_toast("A", 2);
  EXPECT_TRUE(toast_active());
  toast_tick();
  toast_tick();
  EXPECT_FALSE(toast_active());
  Picture pic(256, 224, 0xFF8040C0u);
  toast_draw_game(pic.px.data(), 256, 224);
  for (uint32_t v : pic.px) EXPECT_EQ(v, 0xFF8040C0u);
}

// The golden rows below were taken from a render and checked by eye: the
// glyph strokes of "Player 1" and "disconn" ('#' text, '.' box).
TEST_F(ToastTest, TwoLineToastSplitsAtTheBlankAndDrawsTheBox) {
  Picture pic(256, 224, 0xFF8040C0u);
  menu_toast("Player 1 controller disconnected", 300);
  toast_draw_game(pic.px.data(), 256, 224);
  EXPECT_EQ(toast_frames(), 299);
  const uint32_t dark = 0xFF201030u, green = 0xFF88FF88u;
  // Box: x 46..209, rows 194..217.
  EXPECT_EQ(pic.at(45, 200), 0xFF8040C0u);
  EXPECT_EQ(pic.at(46, 194), dark);
  EXPECT_EQ(pic.at(209, 217), dark);
  EXPECT_EQ(pic.at(210, 200), 0xFF8040C0u);
  EXPECT_EQ(pic.at(100, 193), 0xFF8040C0u);
  EXPECT_EQ(pic.at(100, 218), 0xFF8040C0u);
  // Line 1 "Player 1 controller" from (52, 197), line 2 "disconnected" at (52, 206).
  for (int r = 0; r < 8; r++) {
    EXPECT_EQ(pic.row_text(52, 197 + r, 64, green, dark), kPlayerRows[r]) << "line 1 row " << r;
    EXPECT_EQ(pic.row_text(52, 206 + r, 56, green, dark), kDisconnRows[r]) << "line 2 row " << r;
  }
}

TEST_F(ToastTest, SplitsLongerTextsAndCutsTheSecondLine) {
  Picture pic(256, 224, 0xFF000000u);
  menu_toast("Legacy save: mods unchecked. Confirm again.", 300);
  toast_draw_game(pic.px.data(), 256, 224);
  // "Legacy save: mods unchecked." is 28 characters: box from x 10.
  EXPECT_EQ(pic.at(9, 210), 0xFF000000u);
  EXPECT_NE(pic.at(10, 210), 0u);
  Picture a(256, 224, 0), b(256, 224, 0);
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  menu_toast((forty + "e").c_str(), 10);
  toast_draw_game(a.px.data(), 256, 224);
  // Drawn by hand: first 30 on line 1, the other 11 on line 2 (box width 30 cells).
  for (uint32_t &v : b.px) v = 0;
  const int x0 = (256 - 240 - 12) / 2 < 3 ? 2 : (256 - 240 - 12) / 2;
  menu_fill_rect(b.px.data(), 256, 224, x0, 200 - 6, x0 + 252, 218, 0xFF000000u);
  overlay_draw_text(b.px.data(), 256, 224, x0 + 6, 197, forty.substr(0, 30).c_str(), 0xFF88FF88u);
  overlay_draw_text(b.px.data(), 256, 224, x0 + 6, 206, (forty.substr(30) + "e").c_str(), 0xFF88FF88u);
  EXPECT_EQ(a.px, b.px);
}

TEST_F(ToastTest, OneLineBoxDarkensAQuarter) {
  Picture pic(256, 224, 0xFF8040C0u);
  menu_toast("State Saved: Slot 1", 10);
  toast_draw_game(pic.px.data(), 256, 224);
  EXPECT_EQ(pic.at(128, 202), 0xFF8040C0u);
  EXPECT_EQ(pic.at(128, 203), 0xFF201030u);
  EXPECT_EQ(pic.at(128, 217), 0xFF201030u);
  EXPECT_EQ(pic.at(128, 218), 0xFF8040C0u);
}

TEST_F(ToastTest, ColourFollowsTheModStatus) {
  menu_toast("State Saved: Slot 3", 10);
  EXPECT_EQ(toast_colour(), 0xFF88FF88u);
  mod_status_counters()->warnings = 2;
  EXPECT_EQ(toast_colour(), 0xFFFFAA00u);
  mod_status_counters()->failures = 1;
  EXPECT_EQ(toast_colour(), 0xFFFF5555u);
  Picture pic(256, 224, 0);
  toast_draw_game(pic.px.data(), 256, 224);
  int red = 0;
  for (uint32_t v : pic.px) red += v == 0xFFFF5555u;
  EXPECT_GT(red, 50);
}

TEST_F(ToastTest, OutputDrawingIsPlacedLikeThePanelAndKeepsItsFrames) {
  menu_toast("Campaign autosaved", 5);
  std::vector<uint32_t> out(1280 * 720, 0);
  toast_draw_output(out.data(), 1280, 720);
  EXPECT_EQ(toast_frames(), 5);
  // Page 400 x 224 at scale 2 from (240, 272): the box is page rows 203..217,
  // output rows 678..707.
  auto at = [&](int x, int y) { return out[(size_t)y * 1280 + x]; };
  EXPECT_EQ(at(640, 677), 0u);
  EXPECT_EQ(at(640, 678) >> 24, 0xFFu);
  EXPECT_EQ(at(640, 707) >> 24, 0xFFu);
  EXPECT_EQ(at(640, 708), 0u);
  EXPECT_EQ(at(100, 690), 0u);  // outside the box: untouched
  toast_draw_game(out.data(), 1280, 720);
  EXPECT_EQ(toast_frames(), 4);
}

// The output drawing as one plain loop: the toast drawn into a cleared page,
// every page pixel enlarged and clipped. The drawing of the shell must give
// this picture byte for byte while it touches only its rectangle.
void reference_toast_output(uint32_t *buf, int32_t width, int32_t height) {
  const OverlayPlacement pl = menu_overlay_placement(width, height);
  if (pl.PW <= 0 || pl.PH <= 0 || toast_frames() <= 0) return;
  std::vector<uint32_t> page((size_t)pl.PW * pl.PH, 0);
  const std::string text = toast_text();
  const int32_t frames = toast_frames();
  toast_draw_game(page.data(), pl.PW, pl.PH);
  menu_toast(text.c_str(), frames);
  const int64_t X = pl.L + (pl.AW - (int64_t)pl.s * pl.PW) / 2;
  const int64_t Y = (int64_t)height - (int64_t)pl.s * pl.PH - pl.B;
  for (int32_t row = 0; row < pl.PH; row++)
    for (int32_t col = 0; col < pl.PW; col++) {
      const uint32_t v = page[(size_t)row * pl.PW + col];
      if (!(v >> 24)) continue;
      for (int32_t dy = 0; dy < pl.s; dy++)
        for (int32_t dx = 0; dx < pl.s; dx++) {
          const int64_t oy = Y + (int64_t)pl.s * row + dy, ox = X + (int64_t)pl.s * col + dx;
          if (oy >= 0 && oy < height && ox >= 0 && ox < width) buf[oy * width + ox] = v;
        }
    }
}

TEST_F(ToastTest, OutputDrawingMatchesThePlainLoopAndStaysInItsRectangle) {
  const char *const texts[] = {
      "Campaign autosaved", "X",
      "Loaded 3 mod packs (2 teams, 1 stadium); 1 warning: the kit of team 7 has no away colours",
      "A-very-long-word-without-any-blank-that-cannot-be-split-at-a-blank-anywhere-at-all-in-it"};
  struct Size {
    int32_t w, h;
  } const sizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}, {640, 360}, {401, 225},
                     {300, 100},  {100, 40},    {17, 9},      {1, 1},     {2561, 1441}};
  struct Layout {
    int32_t left, top, right, bottom, scale;
  } const layouts[] = {{0, 0, 0, 0, 0}, {13, 7, 5, 11, 0}, {0, 0, 0, 0, 3}, {200, 0, 0, 300, 2}};
  for (const Layout &l : layouts) {
    menu_set_margins(l.left, l.top, l.right, l.bottom);
    menu_settings()->overlay_scale = l.scale;
    for (const Size &z : sizes)
      for (const char *text : texts) {
        menu_toast(text, 7);
        const std::string where = std::to_string(z.w) + "x" + std::to_string(z.h) + " margins " +
                                  std::to_string(l.left) + " scale " + std::to_string(l.scale) + " '" + text + "'";
        // A background that every pixel the drawing skips keeps.
        std::vector<uint32_t> want((size_t)z.w * z.h), got;
        for (size_t i = 0; i < want.size(); i++) want[i] = (uint32_t)(i * 2654435761u) & 0x00FFFFFFu;
        got = want;
        const std::vector<uint32_t> before = want;
        reference_toast_output(want.data(), z.w, z.h);
        toast_draw_output(got.data(), z.w, z.h);
        ASSERT_EQ(got, want) << where;
        EXPECT_EQ(toast_frames(), 7) << where;
        ToastRect r;
        const bool any = toast_output_rect(z.w, z.h, &r);
        bool changed = false;
        for (int32_t y = 0; y < z.h; y++)
          for (int32_t x = 0; x < z.w; x++) {
            if (got[(size_t)y * z.w + x] == before[(size_t)y * z.w + x]) continue;
            changed = true;
            ASSERT_TRUE(x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) << where << " at " << x << "," << y;
          }
        EXPECT_EQ(any, changed) << where;
      }
  }
  menu_set_margins(0, 0, 0, 0);
  // No toast: nothing to draw and no rectangle.
  menu_toast("gone", 0);
  ToastRect r;
  EXPECT_FALSE(toast_output_rect(1280, 720, &r));
  EXPECT_EQ(r.w * r.h, 0);
}

}  // namespace
