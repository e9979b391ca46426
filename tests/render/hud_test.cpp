// The match overlay on small WRAM images: every expected pixel is worked out
// here from the rules (colours, geometry, blending), not from the overlay's
// code; damaged WRAM must never write outside the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "port/render/font8x8.h"
#include "port/render/hud.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "tests/support/bytes.h"

namespace {

constexpr uint32_t kGrey = 0x00404040;
constexpr uint32_t kGuard = 0xA5A5A5A5;
constexpr int kGuardPixels = 4096;

uint32_t argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

struct Hud : ::testing::Test {
  std::vector<uint8_t> wram = std::vector<uint8_t>(0x20000, 0);
  std::vector<uint32_t> buf;
  int32_t w = 0, h = 0;
  RenderOptions o{};

  void SetUp() override {
    put16(0x0032, 6);
    put16(0x0070, 8);
    put16(0x12A2, 2048);
    put16(0x12A4, 512);
    frame(256, 224);
    o.hud_scale = 1;
  }
  void put16(uint32_t a, uint16_t v) { ::put16(wram, a, v); }
  void frame(int32_t width, int32_t height) {
    w = width;
    h = height;
    buf.assign((size_t)w * h + 2 * kGuardPixels, kGuard);
    for (int32_t i = 0; i < w * h; i++) buf[kGuardPixels + i] = kGrey;
  }
  uint32_t *px() { return buf.data() + kGuardPixels; }
  uint32_t at(int32_t x, int32_t y) { return px()[(size_t)y * w + x]; }
  void draw(int32_t extra = 0) { hud_draw(px(), w, h, extra, wram.data(), &o); }
  bool guards_intact() {
    for (int i = 0; i < kGuardPixels; i++)
      if (buf[i] != kGuard || buf[buf.size() - 1 - i] != kGuard) return false;
    return true;
  }
  int changed() {
    int n = 0;
    for (int32_t i = 0; i < w * h; i++) n += px()[i] != kGrey;
    return n;
  }
  // An object page with screen position, height, pitch position, team and index.
  void object(uint32_t page, int16_t x, int16_t y, int16_t height, uint16_t team = 0x0D00, uint16_t index = 0) {
    put16(page, 0x8000);
    put16(page + 0x08, (uint16_t)x);
    put16(page + 0x0C, (uint16_t)y);
    put16(page + 0x10, (uint16_t)height);
    wram[page + 0x30] = 1;
    put16(page + 0x9A, team);
    put16(page + 0x68, index);
  }
  void controller(int k, uint16_t page) { put16(0x1ACC + 0x30u * k, page); }
};

TEST_F(Hud, NothingOutsidePlay) {
  o.ball_shadow = 1;
  o.radar_scale = 2;
  o.player_markers = 1;
  object(0x0400, 100, 100, 20);
  for (uint16_t mode : {7, 9, 0x13}) {
    put16(0x0070, mode);
    draw();
    EXPECT_EQ(changed(), 0) << mode;
  }
  put16(0x0070, 8);
  put16(0x0032, 5);
  draw();
  EXPECT_EQ(changed(), 0);
}

TEST_F(Hud, RadarGeometry) {
  const struct {
    int32_t width, height, scale, position;
    HudRect want;
    bool exists;
  } cases[] = {
      {256, 200, 3, 0, {14, 32, 228, 160}, true},  // 240 x 168 fits the width, not the height
      {256, 224, 2, 0, {48, 104, 160, 112}, true},
      {256, 224, 2, 3, {8, 32, 160, 112}, true},
      {256, 224, 2, 4, {88, 32, 160, 112}, true},
      {256, 224, 2, 1, {8, 104, 160, 112}, true},
      {398, 224, 9, 2, {150, 48, 240, 168}, true},  // scale limited to 3
      {256, 224, 1, 0, {}, false},
      {20, 224, 2, 0, {}, false},  // 4 columns left
      {256, 39, 2, 0, {}, false},
  };
  for (const auto &k : cases) {
    RenderOptions s{};
    s.radar_scale = k.scale;
    s.radar_position = k.position;
    HudRect r{};
    ASSERT_EQ(hud_radar_geometry(k.width, k.height, &s, &r), k.exists) << k.width << "x" << k.height;
    if (!k.exists) continue;
    EXPECT_EQ(r.x, k.want.x);
    EXPECT_EQ(r.y, k.want.y);
    EXPECT_EQ(r.w, k.want.w);
    EXPECT_EQ(r.h, k.want.h);
  }
}

// Radar at the bottom centre of a 256 x 224 frame: 160 x 112 at (48, 104).
TEST_F(Hud, RadarPixels) {
  o.radar_scale = 2;
  for (int opacity : {100, 10, 50}) {
    SCOPED_TRACE(opacity);
    frame(256, 224);
    o.radar_opacity = opacity;
    // Ball in the middle of the pitch, one player of each team.
    object(0x0400, 0, 0, 0);
    put16(0x0400 + 0x2A, 1024);
    put16(0x0400 + 0x2C, 256);
    object(0x0600, 0, 0, 0, 0x0D00, 3);
    put16(0x0600 + 0x2A, 0);
    put16(0x0600 + 0x2C, 0);
    object(0x0700, 0, 0, 0, 0x0E00, 10);
    put16(0x0700 + 0x2A, 2048);
    put16(0x0700 + 0x2C, 512);
    draw();
    const uint32_t border = argb(160, 200, 176);
    const int j = opacity == 10 ? 75 : opacity;
    auto blend = [&](int c, int k) { return (uint32_t)(((100 - j) * c + k * j + 50) / 100); };
    const uint32_t tint = (kGrey & 0xFF000000u) | blend(0x40, 22) << 16 | blend(0x40, 62) << 8 | blend(0x40, 48);
    EXPECT_EQ(at(48, 104), border);
    EXPECT_EQ(at(207, 215), border);
    EXPECT_EQ(at(128, 150), border) << "halfway line at x0 + W/2";
    EXPECT_EQ(at(207, 150), border);
    EXPECT_EQ(at(60, 150), tint);
    EXPECT_EQ(at(47, 150), kGrey);
    EXPECT_EQ(at(60, 103), kGrey);
    // Dots of 2 x 2: x0 + 2 + px * 155 / length, y0 + 2 + py * 107 / width.
    EXPECT_EQ(at(48 + 2 + 1024 * 155 / 2048, 104 + 2 + 256 * 107 / 512), argb(255, 255, 255));
    EXPECT_EQ(at(48 + 2 + 1024 * 155 / 2048 + 1, 104 + 2 + 256 * 107 / 512 + 1), argb(255, 255, 255));
    EXPECT_EQ(at(50, 106), argb(96, 200, 255));
    EXPECT_EQ(at(48 + 2 + 155, 104 + 2 + 107), argb(255, 160, 80));
  }
}

TEST_F(Hud, BallShadowOnlyInTheAir) {
  o.ball_shadow = 1;
  const uint32_t shadow = argb(24, 42, 32);
  for (int16_t height : {3, -4, 4, 5, -5}) {
    frame(256, 224);
    object(0x0400, 100, 120, height);
    draw();
    const bool want = height > 4 || height < -4;
    EXPECT_EQ(changed(), want ? 19 : 0) << height;
    if (!want) continue;
    EXPECT_EQ(at(96, 120), shadow);
    EXPECT_EQ(at(104, 120), shadow);
    EXPECT_EQ(at(95, 120), kGrey);
    EXPECT_EQ(at(98, 119), shadow);
    EXPECT_EQ(at(97, 119), kGrey);
    EXPECT_EQ(at(102, 121), shadow);
    EXPECT_EQ(at(103, 121), kGrey);
  }
  // Widescreen: the extra columns shift it; at the frame edge it is clipped.
  frame(398, 224);
  object(0x0400, -71, 120, 9);
  draw(71);
  EXPECT_EQ(changed(), 5 + 3 + 3);
  EXPECT_EQ(at(0, 120), shadow);
  EXPECT_EQ(at(4, 120), shadow);
  EXPECT_TRUE(guards_intact());
}

TEST_F(Hud, PlayerNames) {
  const uint32_t page = 0x0800;
  object(page, 100, 100, 0, 0x0E00, 4);
  const uint8_t name[8] = {0x68, 0x82, 0x54, 0x81, 0x9B, 0x00, 0x00, 0x00};  // "Aa.Zz"
  const struct {
    uint8_t squad;
    bool has;
  } cases[] = {{3, true}, {19, true}, {20, false}, {0x23, false}, {31, false}};
  for (const auto &k : cases) {
    wram[0x3FA4 + 4] = k.squad;
    std::memset(&wram[0xD518], 0, 8 * 32);
    if ((k.squad & 31) < 32) std::memcpy(&wram[0xD518 + 8 * (k.squad & 31)], name, 8);
    char text[9];
    EXPECT_EQ(hud_player_name(wram.data(), page, text), k.has) << (int)k.squad;
    if (k.has) {
      EXPECT_STREQ(text, "Aa.Zz");
    }
  }
  // Index 11, a team outside both records, a ball page: no name.
  wram[0x3FA4 + 4] = 3;
  char text[9];
  put16(page + 0x68, 11);
  EXPECT_FALSE(hud_player_name(wram.data(), page, text));
  put16(page + 0x68, 4);
  put16(page + 0x9A, 0x0F00);
  EXPECT_FALSE(hud_player_name(wram.data(), page, text));
  EXPECT_FALSE(hud_player_name(wram.data(), 0x0400, text));
}

// One footballer controlled by player 1, markers and names on.
TEST_F(Hud, MarkerAndLabel) {
  const uint32_t page = 0x0900;
  object(page, 120, 120, 0, 0x0D00, 0);
  wram[0x3F90] = 2;
  const uint8_t name[8] = {0x69, 0x68, 0x7A, 0x00, 0, 0, 0, 0};  // "BAS"
  std::memcpy(&wram[0xD478 + 16], name, 8);
  controller(1, page);  // the first record in use is player 1 whatever its slot
  controller(0, 0x0A00);
  wram[0x1ACC + 3] = 0x80;  // not in use
  o.player_markers = 1;
  o.player_names = 1;
  for (int32_t s : {1, 0, 2, 9}) {
    SCOPED_TRACE(s);
    frame(256, 224);
    o.hud_scale = s;
    draw();
    const int32_t sc = s < 1 ? 1 : s > 3 ? 3 : s;
    const uint32_t blue = argb(96, 200, 255);
    // Triangle: box at (x - 3s, y + 4s); row r spans cx - (r/s)s .. cx + (r/s)s.
    const int32_t cx = 120, top = 120 + 4 * sc;
    EXPECT_EQ(at(cx, top), blue);
    EXPECT_EQ(at(cx - 1, top), kGrey);
    const int32_t last = top + 4 * sc - 1;
    EXPECT_EQ(at(cx - 3 * sc, last), blue);
    EXPECT_EQ(at(cx + 3 * sc, last), blue);
    EXPECT_EQ(at(cx + 3 * sc + 1, last), kGrey);
    EXPECT_EQ(at(cx, last + 1), kGrey);
    // Label: n_c = 3, width (8 x 3 + 1) s, x = 120 - 12 s; row y - 28 s.
    const int32_t lx = 120 - 12 * sc, ly = 120 - 28 * sc;
    // "P1" at lx + (12 - 8) s: the first set pixel of 'P' row 0.
    const uint8_t *glyph = font8x8_glyph('P');
    int col = 0;
    while (col < 8 && !(glyph[0] & (0x80 >> col))) col++;
    ASSERT_LT(col, 8);
    EXPECT_EQ(at(lx + 4 * sc + col * sc, ly), blue);
    // The name one line lower at lx: first set pixel of 'B' row 0.
    const uint8_t *b = font8x8_glyph('B');
    col = 0;
    while (col < 8 && !(b[0] & (0x80 >> col))) col++;
    EXPECT_EQ(at(lx + col * sc, ly + 10 * sc), blue);
  }
}

// With the radar at the bottom centre and the footballer standing just above
// it, the label cannot go above the marker (top rows) so it is placed lower.
TEST_F(Hud, LabelAvoidsRadarAndMarkers) {
  o.radar_scale = 2;  // 160 x 112 at (48, 104)
  o.player_markers = 1;
  const uint32_t page = 0x0900;
  object(page, 128, 40, 0, 0x0D00, 0);
  controller(0, page);
  draw();
  // Above: row 40 - 28 = 12 is in the top rows; below: 50..59 is free.
  const uint32_t blue = argb(96, 200, 255);
  int label_rows = 0;
  for (int32_t y = 50; y < 59; y++)
    for (int32_t x = 120; x < 137; x++) label_rows += at(x, y) == blue;
  EXPECT_GT(label_rows, 0);
  for (int32_t y = 24; y < 40; y++)
    for (int32_t x = 0; x < 256; x++) ASSERT_EQ(at(x, y), kGrey) << x << "," << y;
}

TEST_F(Hud, TextIsClipped) {
  frame(40, 40);
  hud_draw_text(px(), w, h, -12, 20, "WWWWWWWW", argb(1, 2, 3), 2);
  for (int32_t y = 0; y < 24; y++)
    for (int32_t x = 0; x < w; x++) ASSERT_EQ(at(x, y), kGrey);
  EXPECT_GT(changed(), 0);
  EXPECT_TRUE(guards_intact());
}

TEST_F(Hud, TacticalProjection) {
  object(0x0400, 100, 50, 20);
  o.camera_mode = 1;
  int32_t x, y, hh;
  hud_project(wram.data(), 0x0400, 398, 224, 71, &o, &x, &y, &hh);
  // Mode 1 at 398: view 498 x 280 from (-121, -28).
  EXPECT_EQ(x, (int32_t)(398 * (100 + 121) / 498));
  EXPECT_EQ(y, (int32_t)(224 * (50 + 28) / 280));
  EXPECT_EQ(hh, 224 * 20 / 280);
  o.camera_mode = 0;
  hud_project(wram.data(), 0x0400, 398, 224, 71, &o, &x, &y, &hh);
  EXPECT_EQ(x, 171);
  EXPECT_EQ(y, 50);
}

// Damaged WRAM: pitch sizes of 0 and huge, positions anywhere, every
// controller in use on random pages. Nothing outside the frame is written.
TEST_F(Hud, DamagedWramStaysInTheFrame) {
  o.ball_shadow = 1;
  o.radar_scale = 3;
  o.player_markers = 1;
  o.player_names = 1;
  o.hud_scale = 3;
  uint32_t seed = 12345;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 200; round++) {
    frame(round % 2 ? 398 : 256, round % 3 ? 224 : 60);
    for (uint32_t a = 0x0400; a < 0x1B00; a++) wram[a] = (uint8_t)rnd();
    for (uint32_t a = 0x3F90; a < 0x3FC0; a++) wram[a] = (uint8_t)rnd();
    for (uint32_t a = 0xD478; a < 0xD600; a++) wram[a] = (uint8_t)rnd();
    const uint16_t sizes[] = {0, 1, 1024, 4096, 0xFFFF, (uint16_t)rnd()};
    put16(0x12A2, sizes[round % 6]);
    put16(0x12A4, sizes[(round / 6) % 6]);
    for (int k = 0; k < 4; k++) {
      put16(0x1ACC + 0x30u * k, (uint16_t)((0x05 + rnd() % 22) << 8));
      wram[0x1ACC + 0x30u * k + 3] = 0;
    }
    o.radar_position = (int32_t)(rnd() % 6);
    put16(0x0032, 6);
    put16(0x0070, 8);
    draw(round % 2 ? 71 : 0);
    ASSERT_TRUE(guards_intact()) << round;
  }
}

}  // namespace
