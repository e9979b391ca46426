// Overlay drawing on a software renderer over a memory surface: the
// primitives, the 8 x 8 text, baked text, PNG textures, the touch controls
// and the quit dialog's scaling.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>

#include "app/input/touch_overlay.h"
#include "app/overlay/baked_font.h"
#include "app/overlay/embedded_assets.h"
#include "app/overlay/font8x8.h"
#include "app/overlay/overlay_draw.h"
#include "platform/platform.h"
#include "tests/support/row_names.h"

namespace {

class Canvas : public ::testing::Test {
 protected:
  void open(int w, int h) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    ren_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(ren_, nullptr) << SDL_GetError();
    clear(0, 0, 0);
  }
  void SetUp() override { open(256, 160); }
  void TearDown() override { close(); }
  void close() {
    if (ren_) {
      quit_dialog_release();
      SDL_DestroyRenderer(ren_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    ren_ = nullptr;
    surface_ = nullptr;
  }
  void clear(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ren_, r, g, b, 255);
    SDL_RenderClear(ren_);
    SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
  }
  uint32_t px(int x, int y) {
    SDL_RenderFlush(ren_);
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const uint8_t *row = (const uint8_t *)surface_->pixels + y * surface_->pitch;
    return ((const uint32_t *)row)[x] & 0xFFFFFF;
  }
  bool set(int x, int y) { return px(x, y) != 0; }
  int count_set() {
    int n = 0;
    for (int y = 0; y < surface_->h; y++)
      for (int x = 0; x < surface_->w; x++) n += set(x, y);
    return n;
  }

  SDL_Surface *surface_ = nullptr;
  SDL_Renderer *ren_ = nullptr;
};

TEST_F(Canvas, RoundedRectRadiusIsHalvedToFit) {
  // Radius 20 on 30 x 100 works as radius 15.
  draw_rounded_rect(ren_, 10, 10, 30, 100, 20, 255, 255, 255, 255, 1);
  // Top row: the corner arc reaches B = floor(sqrt(29 * 1)) = 5 from x + 15.
  EXPECT_TRUE(set(10 + 10, 10));
  EXPECT_FALSE(set(10 + 9, 10));
  EXPECT_TRUE(set(10, 10 + 15));  // the side strip starts below the corner
  EXPECT_FALSE(set(10, 10));
  EXPECT_TRUE(set(25, 60));
}

TEST_F(Canvas, RoundedRectSmallRadiusHasSquareCorners) {
  for (int radius : {0, 1}) {
    clear(0, 0, 0);
    draw_rounded_rect(ren_, 20, 20, 12, 8, radius, 255, 255, 255, 255, 1);
    // The right-hand corner lines end one pixel past the edge, on the top
    // and the bottom row.
    EXPECT_EQ(count_set(), 12 * 8 + 2) << radius;
    EXPECT_TRUE(set(20, 20));
    EXPECT_TRUE(set(31, 27));
    EXPECT_FALSE(set(19, 20));
    EXPECT_FALSE(set(20, 28));
  }
}

TEST_F(Canvas, RoundedRectOutlineStaysOnItsEdge) {
  draw_rounded_rect(ren_, 10, 10, 60, 40, 10, 255, 255, 255, 255, 0);
  EXPECT_TRUE(set(40, 10));
  EXPECT_TRUE(set(40, 49));
  EXPECT_TRUE(set(10, 30));
  EXPECT_TRUE(set(69, 30));
  EXPECT_FALSE(set(40, 30));  // hollow
  EXPECT_FALSE(set(10, 10));  // rounded corner
  int corner = 0;             // the arc passes through the corner's square
  for (int y = 10; y < 18; y++)
    for (int x = 10; x < 18; x++) corner += set(x, y);
  EXPECT_GT(corner, 4);
}

TEST_F(Canvas, TriangleRowsAndFlatTriangle) {
  draw_triangle(ren_, 5, 50, 40, 50, 90, 50, 255, 255, 255, 255);
  EXPECT_EQ(count_set(), 0);
  draw_triangle(ren_, 0, 0, 10, 0, 0, 10, 255, 255, 255, 255);
  for (int y = 0; y < 10; y++) EXPECT_TRUE(set(0, y)) << y;
  EXPECT_FALSE(set(0, 10));
  EXPECT_TRUE(set(10, 0));
  EXPECT_FALSE(set(11, 0));
  EXPECT_TRUE(set(1, 9));
  EXPECT_FALSE(set(2, 9));
}

TEST_F(Canvas, CircleThicknessDrawsRingsDownToZero) {
  draw_circle(ren_, 50, 50, 5, 10, 255, 255, 255, 255);
  EXPECT_TRUE(set(50, 50));  // radius 0 ring
  EXPECT_TRUE(set(55, 50));
  EXPECT_FALSE(set(56, 50));
  EXPECT_TRUE(set(50, 45));
  clear(0, 0, 0);
  draw_circle(ren_, 50, 50, 5, 0, 255, 255, 255, 255);
  draw_circle(ren_, 50, 50, 5, -3, 255, 255, 255, 255);
  EXPECT_EQ(count_set(), 0);
  draw_circle(ren_, 50, 50, 5, 1, 255, 255, 255, 255);
  EXPECT_FALSE(set(50, 50));
  EXPECT_TRUE(set(45, 50));
}

TEST_F(Canvas, OutlinedTextCellsAndShadow) {
  draw_outlined_text(ren_, "AB", 100, 50, 2, 0, 255);
  int minx = 999, maxx = -1, miny = 999, maxy = -1;
  for (int y = 0; y < 160; y++)
    for (int x = 0; x < 256; x++)
      if (px(x, y) == 0xFFFF00) {  // text pass: (255, 255, blue 0)
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
      }
  EXPECT_GE(minx, 84);
  EXPECT_LE(maxx, 115);
  EXPECT_EQ(miny, 42);
  EXPECT_LE(maxy, 57);
  // "A" row 0 is 0x18: columns 3 and 4, so x 90..93 on rows 42..43.
  EXPECT_EQ(px(90, 42), 0xFFFF00u);
  EXPECT_EQ(px(93, 43), 0xFFFF00u);
  EXPECT_EQ(px(89, 42), 0u);
  // Its shadow, shifted by the scale, shows where the text does not cover.
  // Row 6 of "A" (columns 1, 2, 5, 6) casts its shadow on the empty row 7.
  EXPECT_EQ(px(88, 56), 0u);  // black shadow over black
  clear(255, 255, 255);
  draw_outlined_text(ren_, "AB", 100, 50, 2, 0, 255);
  const uint32_t shadow = px(88, 56);
  EXPECT_LT(shadow & 0xFF, 0x40u);
}

TEST_F(Canvas, OutlinedTextHighBytesDrawAsSpaces) {
  draw_outlined_text(ren_, "\xC8\x01", 100, 50, 2, 255, 255);
  EXPECT_EQ(count_set(), 0);
  draw_outlined_text(ren_, "", 100, 50, 2, 255, 255);
  draw_outlined_text(ren_, nullptr, 100, 50, 2, 255, 255);
  EXPECT_EQ(count_set(), 0);
  EXPECT_EQ(font8x8_glyph('A')[0], 0x18);
  EXPECT_EQ(font8x8_glyph('A')[4], 0x7E);
  EXPECT_EQ(font8x8_glyph(200), font8x8_glyph(' '));
}

TEST_F(Canvas, BakedTextSkipsControlAndHighBytesWithoutGaps) {
  BakedFont f;
  font_bake(&f, ren_, 28.0f);
  ASSERT_NE(f.texture, nullptr);
  EXPECT_EQ(f.pixel_height, 28.0f);
  EXPECT_GT(font_text_width(&f, "W"), font_text_width(&f, "i"));
  EXPECT_EQ(font_text_width(&f, "A\tB\n\xC8"), font_text_width(&f, "AB"));
  font_draw_text(ren_, &f, "AB", 10, 10, 0xFFFFFF);
  std::vector<uint32_t> plain;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 120; x++) plain.push_back(px(x, y));
  clear(0, 0, 0);
  font_draw_text(ren_, &f, "A\t\nB\xC8", 10, 10, 0xFFFFFF);
  size_t i = 0, differ = 0;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 120; x++) differ += plain[i++] != px(x, y);
  EXPECT_EQ(differ, 0u);
  font_release(&f);
}

TEST_F(Canvas, BakedTextColourIsRedInTheLowByte) {
  BakedFont f;
  font_bake(&f, ren_, 44.0f);
  font_draw_text(ren_, &f, "I", 20, 20, 0x40D6FF);
  int gold = 0;
  for (int y = 0; y < 100; y++)
    for (int x = 0; x < 100; x++) gold += px(x, y) == 0xFFD640;
  EXPECT_GT(gold, 50);  // the solid stem of the I
  font_release(&f);
}

TEST_F(Canvas, PngTexturesFromEmbeddedImages) {
  int32_t w = 0, h = 0;
  SDL_Texture *t = texture_from_png(ren_, embedded_title_png, (int32_t)embedded_title_png_size, &w, &h);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(w, 2171);
  EXPECT_EQ(h, 724);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(t, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
  SDL_DestroyTexture(t);
  t = texture_from_png(ren_, embedded_select_icon_png, (int32_t)embedded_select_icon_png_size, &w, &h);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(w, 236);
  EXPECT_EQ(h, 240);
  SDL_DestroyTexture(t);
  const uint8_t junk[64] = {0x89, 'P', 'N', 'G'};
  EXPECT_EQ(texture_from_png(ren_, junk, sizeof junk, &w, &h), nullptr);
  EXPECT_EQ(texture_from_png(ren_, nullptr, 0, &w, &h), nullptr);
}

struct DialogScale {
  int w, h;
  // A point inside the box near its left edge and one just outside it.
  int in_x, in_y, out_x, out_y;
};
void PrintTo(const DialogScale &c, std::ostream *os) {
  *os << c.w << " x " << c.h << " (inside " << c.in_x << ", " << c.in_y << "; outside " << c.out_x << ", " << c.out_y
      << ")";
}

class QuitDialogScale : public Canvas, public ::testing::WithParamInterface<DialogScale> {};

TEST_P(QuitDialogScale, BoxSitsOnTheScaledCanvas) {
  const DialogScale &c = GetParam();
  open(c.w, c.h);
  clear(255, 255, 255);
  quit_dialog(ren_, 0);
  // Dimmed white outside: 255 * 135 / 255; the box: mostly (6, 8, 16).
  EXPECT_NEAR((int)(px(c.out_x, c.out_y) & 0xFF), 135, 2);
  EXPECT_LT((int)(px(c.in_x, c.in_y) & 0xFF), 40);
  float sx = 0, sy = 0;
  SDL_RenderGetScale(ren_, &sx, &sy);
  EXPECT_EQ(sx, 1.0f);
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(ren_, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);  // as it was before
}

INSTANTIATE_TEST_SUITE_P(Outputs, QuitDialogScale,
                         ::testing::Values(
                             // 1280 x 720: box (360, 260) 560 x 200.
                             DialogScale{1280, 720, 364, 264, 355, 264},
                             // 2560 x 1440 at scale 2: box (720, 520).
                             DialogScale{2560, 1440, 726, 526, 712, 526},
                             // 1000 x 1000 at 0.78125 on a 1280 x 1280 canvas: box (281, 422).
                             DialogScale{1000, 1000, 285, 426, 276, 426}),
                         [](const ::testing::TestParamInfo<DialogScale> &i) {
                           return row_name_f("output_%dx%d", i.param.w, i.param.h);
                         });

TEST_F(Canvas, QuitDialogHighlightsTheSelection) {
  open(1280, 720);
  auto gold_in = [&](int x0, int x1) {
    int n = 0;
    for (int y = 378; y < 420; y++)
      for (int x = x0; x < x1; x++) n += px(x, y) == 0xFFD640;
    return n;
  };
  quit_dialog(ren_, 1);  // YES centred on 530, NO on 750
  EXPECT_GT(gold_in(490, 570), 20);
  EXPECT_EQ(gold_in(720, 790), 0);
  clear(0, 0, 0);
  quit_dialog(ren_, 0);
  EXPECT_EQ(gold_in(490, 570), 0);
  EXPECT_GT(gold_in(720, 790), 20);
  quit_dialog(nullptr, 0);  // nothing to draw on
}

TEST_F(Canvas, TouchControlsDrawOnlyWhileEnabled) {
  open(640, 360);
  touch_set_enabled(0);
  touch_overlay_draw(ren_, 640, 360);
  EXPECT_EQ(count_set(), 0);
  touch_set_enabled(1);
  touch_apply_settings(nullptr, nullptr, nullptr);
  touch_set_window_size(640, 360);
  touch_overlay_draw(ren_, 640, 360);
  int32_t cx = 0, cy = 0;
  TouchControl *c = nullptr;
  touch_controls_for_drawing(&c);
  cx = c[1].x + c[1].width / 2 + 8;
  cy = c[1].y + c[1].height / 2 + 8;
  const uint32_t a = px(cx, cy);                 // inside the A disc, beside its label
  EXPECT_GT((a >> 16) & 0xFF, (a >> 8) & 0xFF);  // red over black
  const uint32_t before = a;
  TouchPoint p = {1, 1, c[1].x + c[1].width / 2, c[1].y + c[1].height / 2};
  touch_update_points(&p, 1);
  clear(0, 0, 0);
  touch_overlay_draw(ren_, 640, 360);
  EXPECT_GT((px(cx, cy) >> 16) & 0xFF, (before >> 16) & 0xFF);  // pressed: brighter
  touch_update_points(nullptr, 0);
  touch_set_enabled(0);
}

// Pictures for a person to look at: the quit dialog and the touch controls
// (a finger dragging the D-pad down-right and one on A) at 1280 x 720.
TEST_F(Canvas, PicturesOfTheDialogAndTheTouchControls) {
  const std::string dir = std::string(BRELVAR_BINARY_DIR) + "/launcher_shots";
  plat_mkdir_p(dir.c_str());
  open(1280, 720);
  clear(40, 90, 50);
  quit_dialog(ren_, 1);
  SDL_RenderFlush(ren_);
  EXPECT_EQ(SDL_SaveBMP(surface_, (dir + "/quit_dialog.bmp").c_str()), 0);

  clear(40, 90, 50);
  touch_set_enabled(1);
  touch_apply_settings(nullptr, nullptr, nullptr);
  touch_set_window_size(1280, 720);
  TouchPoint fingers[2] = {{1, 1, 153 + 60, 567 + 60}, {1, 2, 1190, 522}};
  touch_update_points(fingers, 2);
  ASSERT_EQ(touch_buttons(), 0x1A0);
  touch_overlay_draw(ren_, 1280, 720);
  SDL_RenderFlush(ren_);
  EXPECT_EQ(SDL_SaveBMP(surface_, (dir + "/touch_overlay.bmp").c_str()), 0);
  // The pressed direction (Right+Down) lights a blue wedge from the centre.
  const uint32_t wedge = px(183, 597), across = px(123, 597);
  EXPECT_GT((int)(wedge & 0xFF), (int)((wedge >> 16) & 0xFF) + 100);
  EXPECT_LT((int)(across & 0xFF), 100);
  touch_update_points(nullptr, 0);
  touch_set_enabled(0);
}

}  // namespace
