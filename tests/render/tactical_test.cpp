// The tactical view: its own window and colour-math rules on register
// tables, and whole frames composed over the synthetic match scene checked
// pixel by pixel against the world's own words (the tiles and colours of
// match_scene.h), objects scaled from cartridge sprite lists, HUD sprites at
// native size, forced blank and the BG3 capture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "port/render/tactical.h"
#include "port/render/widescreen.h"
#include "tests/render/match_scene.h"
#include "tests/render/render_fixture.h"
#include "tests/render/rom_image.h"
#include "tests/render/run_anim_fixture.h"

namespace {

uint32_t c8(uint32_t c, uint32_t b) { return ((c << 3) | (c >> 2)) * b / 15; }
uint32_t colour(uint16_t bgr, uint32_t b = 15) {
  return c8(bgr & 31, b) << 16 | c8((bgr >> 5) & 31, b) << 8 | c8((bgr >> 10) & 31, b);
}

struct Regs : ::testing::Test {
  Ppu *s = nullptr;
  void SetUp() override {
    s = ppu_new();
    ppu_reset(s);
    s->r.inidisp = 0x0F;
  }
  void TearDown() override { ppu_free(s); }
};

// ---- Windows --------------------------------------------------------------------

TEST_F(Regs, WindowCoverAndLogic) {
  const struct {
    uint8_t wh[4];
    uint8_t sel;    // BG1 nibble
    uint8_t logic;  // WBGLOG bits 0-1
    int32_t x;
    uint8_t want;
    const char *what;
  } cases[] = {
      {{0, 40, 0, 0}, 0x2, 0, -50, 1, "left edge 0 reaches left of the picture"},
      {{1, 40, 0, 0}, 0x2, 0, 0, 0, "left edge 1 does not"},
      {{200, 255, 0, 0}, 0x2, 0, 400, 1, "right edge 255 reaches right"},
      {{200, 254, 0, 0}, 0x2, 0, 255, 0, "254 does not"},
      {{10, 5, 0, 0}, 0x2, 0, 7, 0, "left above right covers nothing"},
      {{10, 5, 0, 0}, 0x3, 0, 7, 1, "inverted empty window covers all"},
      {{10, 20, 0, 0}, 0x0, 0, 15, 0, "not enabled"},
      {{10, 20, 15, 30}, 0x8, 0, 25, 1, "window 2 alone"},
      {{10, 20, 15, 30}, 0xA, 1, 18, 1, "AND inside both"},
      {{10, 20, 15, 30}, 0xA, 1, 12, 0, "AND inside one"},
      {{10, 20, 15, 30}, 0xA, 0, 12, 1, "OR inside one"},
      {{10, 20, 15, 30}, 0xA, 2, 18, 0, "XOR inside both"},
      {{10, 20, 15, 30}, 0xA, 3, 18, 1, "XNOR inside both"},
      {{10, 20, 15, 30}, 0xA, 3, 40, 1, "XNOR outside both"},
      {{10, 20, 15, 30}, 0xB, 1, 25, 1, "AND with window 1 inverted"},
  };
  for (const auto &k : cases) {
    std::memcpy(s->r.wh, k.wh, 4);
    s->r.w12sel = k.sel;
    s->r.wbglog = k.logic;
    EXPECT_EQ(ws_window(s, 0, k.x), k.want) << k.what;
    // The same nibble for BG2, objects and colour in their own registers.
    s->r.w12sel = (uint8_t)(k.sel << 4);
    s->r.wbglog = (uint8_t)(k.logic << 2);
    EXPECT_EQ(ws_window(s, 1, k.x), k.want) << k.what;
    s->r.wobjsel = (uint8_t)(k.sel | k.sel << 4);
    s->r.wobjlog = (uint8_t)(k.logic | k.logic << 2);
    EXPECT_EQ(ws_window(s, 2, k.x), k.want) << k.what;
    EXPECT_EQ(ws_window(s, 3, k.x), k.want) << k.what;
    s->r.w12sel = s->r.wbglog = s->r.wobjsel = s->r.wobjlog = 0;
  }
}

TEST_F(Regs, ClipAndMathRegions) {
  // Colour window: window 1 over 100..150.
  s->r.wh[0] = 100;
  s->r.wh[1] = 150;
  s->r.wobjsel = 0x20;
  for (int clip = 0; clip < 4; clip++)
    for (int math = 0; math < 4; math++) {
      s->r.cgwsel = (uint8_t)(clip << 6 | math << 4);
      for (int32_t x : {50, 120}) {
        const bool inside = x == 120;
        const WsColumnFlags f = ws_column_flags(s, x);
        auto region = [&](int m) { return m == 0 || (m == 1 && inside) || (m == 2 && !inside); };
        EXPECT_EQ(f.colour_window, inside);
        EXPECT_EQ(f.keep, region(clip)) << clip << " " << x;
        EXPECT_EQ(f.math, region(math)) << math << " " << x;
      }
    }
}

TEST_F(Regs, ColourMath) {
  s->mem.cgram[10] = 20 | 10 << 5 | 4 << 10;
  s->mem.cgram[20] = 8 | 30 << 5 | 6 << 10;
  s->mem.cgram[140] = 31 | 31 << 5 | 31 << 10;
  s->r.fixed_color = 3 | 3 << 5 | 3 << 10;
  struct Case {
    uint8_t cgwsel, cgadsub, main, tag, sub;
    uint16_t want;
    const char *what;
  };
  const Case cases[] = {
      {0x00, 0x01, 10, 0, 20, 23 | 13 << 5 | 7 << 10, "add the fixed colour"},
      {0x02, 0x01, 10, 0, 20, 28 | 31 << 5 | 10 << 10, "add the sub screen"},
      {0x02, 0x41, 10, 0, 20, 14 | 20 << 5 | 5 << 10, "half add"},
      {0x02, 0x41, 10, 0, 0, 23 | 13 << 5 | 7 << 10, "sub backdrop: fixed colour, no halving"},
      {0x02, 0x81, 10, 0, 20, 12 | 0 << 5 | 0 << 10, "subtract"},
      {0x02, 0xC1, 10, 0, 20, 6 | 0 << 5 | 0 << 10, "half subtract of a brighter colour gives 0"},
      {0x00, 0x3F, 140, 6, 0, 31 | 31 << 5 | 31 << 10, "palette 0-3 objects never mix"},
      {0x00, 0x10, 140, 4, 0, 31 | 31 << 5 | 31 << 10, "palette 4-7 objects: add saturates"},
      {0x00, 0x02, 10, 0, 0, 20 | 10 << 5 | 4 << 10, "layer not designated"},
      {0x30, 0x01, 10, 0, 0, 20 | 10 << 5 | 4 << 10, "math never allowed"},
      {0xC0, 0x00, 10, 0, 0, 0, "clipped to black"},
  };
  for (const auto &k : cases) {
    s->r.cgwsel = k.cgwsel;
    s->r.cgadsub = k.cgadsub;
    EXPECT_EQ(ws_colour_math(s, k.main, k.tag, k.sub, 100), colour(k.want)) << k.what;
  }
  s->r.cgwsel = 0;
  s->r.cgadsub = 0;
  s->r.inidisp = 0x07;
  EXPECT_EQ(ws_colour_math(s, 10, 0, 0, 100), colour(s->mem.cgram[10], 7));
  s->r.inidisp = 0x8F;
  EXPECT_EQ(ws_colour_math(s, 10, 0, 0, 100), 0u);
}

// ---- Whole frames ----------------------------------------------------------------

struct Tactical : RenderTest {
  RomImage rom{0x100000};
  scene::Camera cam{{803, 811}, {605, 613}};

  void build() {
    scene::build(ppu(), wram(), cam);
    for (int e = 0; e < 128; e++) ppu()->mem.oam[4 * e + 1] = 0xE0;  // no game sprites
  }
  void set_options(int32_t mode) {
    options(1, mode, 0);
    RenderOptions o = *render_options();
    o.rom = rom.data();
    o.rom_size = rom.size();
    render_set_options(&o);
  }
  // BG1 as the tactical view samples it at game pixel (x, y): the world word
  // of the scene and the scene's tile pattern (colour 1 + t % 15, clear top
  // row and left column), flips applied; the backdrop where the tile is clear.
  uint32_t bg1(int32_t x, int32_t y) {
    const int32_t wx = x + cam.x[0], wy = y + cam.y[0];
    const uint16_t w = scene::world_word(0, wx, wy);
    int r = wy & 7, c = wx & 7;
    if (w & 0x8000) r = 7 - r;
    if (w & 0x4000) c = 7 - c;
    const int t = w & 0x3FF;
    const int v = (r == 0 || c == 0) ? 0 : 1 + t % 15;
    return colour(v ? ppu()->mem.cgram[((w >> 10) & 7) * 16 + v] : ppu()->mem.cgram[0]);
  }
};

TEST_F(Tactical, BackgroundsFollowTheWorld) {
  for (int32_t mode : {1, 2})
    for (int32_t columns : {71, 0, 124}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " columns " << columns);
      SetUp();
      build();
      set_options(mode);
      begin_frame(columns);
      render_frame();
      ASSERT_TRUE(ws_view_active());
      const int32_t n = width();
      WsViewGeometry g;
      tactical_view_geometry(&g, n, 224, mode);
      if (mode == 1 && columns == 71) save_bmp("tactical_mode1");
      for (int32_t i = 0; i < 224; i++)
        for (int32_t j = 0; j < n; j++) {
          const int32_t gx = g.origin_x + j * g.view_w / n, gy = g.origin_y + i * g.view_h / 224;
          ASSERT_EQ(px(j, i), bg1(gx, gy)) << j << "," << i;
        }
    }
}

TEST_F(Tactical, NothingWhenTheViewIsOff) {
  build();
  set_options(0);
  begin_frame(71, 0x00123456);
  render_frame();
  EXPECT_FALSE(ws_view_active());
  std::vector<uint32_t> fill(frame_.size(), 0x00123456);
  EXPECT_EQ(ws_compose_tactical(ppu(), wram(), fill.data(), nullptr, width(), 224) & 0xFF, 0u);
  for (uint32_t v : fill) ASSERT_EQ(v, 0x00123456u);
}

// A sub-object 60 pixels left of the view, drawn by a cartridge list whose
// only piece (16 x 16, solid colour 3, priority 3) reaches into the view; a
// scoreboard sprite at the top stays at native size, centred.
TEST_F(Tactical, ObjectsScaledAndScoreboardNative) {
  build();
  set_options(1);
  begin_frame(71);
  WsViewGeometry g;
  tactical_view_geometry(&g, width(), 224, 1);
  const int32_t obj_x = g.origin_x - 60, obj_y = 100;
  put16(0x1D40, 0x0AA0);
  put16(0x1D42, 0);
  put16(0x0AA0, 0x9000);
  wram()[0x0AA2] = 0x20;  // tile $20
  wram()[0x0AA3] = 0x30;  // priority 3, palette 0
  wram()[0x0AA5] = 0x80;
  put16(0x0AA8, (uint16_t)obj_x);
  put16(0x0AAC, (uint16_t)obj_y);
  rom.put(0x88, 0x9000, {1, 0, 62, 0, 0x10});  // y 0, x +62, tile 0, large
  // Tiles $20/$21/$30/$31 at $6000: solid colour 3.
  uint8_t pix[8][8], bytes[32];
  std::memset(pix, 3, sizeof pix);
  encode_tile(pix, bytes);
  for (int t : {0x20, 0x21, 0x30, 0x31, 0x40})
    for (int k = 0; k < 16; k++)
      ppu()->mem.vram[0x6000 + t * 16 + k] = (uint16_t)(bytes[2 * k] | bytes[2 * k + 1] << 8);
  // Scoreboard: OAM sprite 5, small, at (10, 8), tile $40, palette 0.
  ppu()->mem.oam[4 * 5 + 0] = 10;
  ppu()->mem.oam[4 * 5 + 1] = 8;
  ppu()->mem.oam[4 * 5 + 2] = 0x40;
  ppu()->mem.oam[4 * 5 + 3] = 0x30;
  ppu()->mem.cgram[128 + 3] = 0x7C1F;
  render_frame();
  ASSERT_TRUE(ws_view_active());
  ASSERT_EQ(ws_piece_count(), 1u);
  const int32_t px0 = obj_x + 62 - 8, py0 = obj_y - 8;  // the piece in game pixels
  EXPECT_EQ(ws_piece_list()[0].x, px0);
  const int32_t n = width();
  const uint32_t magenta = colour(0x7C1F);
  int covered = 0;
  for (int32_t i = 0; i < 224; i++)
    for (int32_t j = 0; j < n; j++) {
      const int32_t gx = g.origin_x + j * g.view_w / n, gy = g.origin_y + i * g.view_h / 224;
      const bool in_piece = gx >= px0 && gx < px0 + 16 && gy >= py0 && gy < py0 + 16;
      const int32_t hx = j - (n - 256) / 2 - 10, hy = i - 8;
      const bool in_score = hx >= 0 && hx < 8 && hy >= 0 && hy < 8;
      const uint32_t want = (in_piece || in_score) ? magenta : bg1(gx, gy);
      ASSERT_EQ(px(j, i), want) << j << "," << i;
      covered += in_piece;
    }
  EXPECT_GT(covered, 0);
}

TEST_F(Tactical, ForcedBlankLeavesOnlyBg3) {
  build();
  set_options(2);
  begin_frame(51);
  render_frame();
  ASSERT_TRUE(ws_view_active());
  Ppu *blank = ppu_new();
  std::memcpy(blank, ppu(), sizeof(Ppu));
  blank->r.inidisp = 0x8F;
  std::vector<uint32_t> bg3(frame_.size(), 0);
  bg3[5 * width() + 7] = 0xFF00ABCD;
  bg3[6 * width() + 7] = 0x00FFFFFF;  // no alpha: not a BG3 pixel
  std::vector<uint32_t> out(frame_.size(), 0x77777777);
  ASSERT_EQ(ws_compose_tactical(blank, wram(), out.data(), bg3.data(), width(), 224) & 0xFF, 1u);
  for (size_t k = 0; k < out.size(); k++) ASSERT_EQ(out[k], k == (size_t)(5 * width() + 7) ? 0x0000ABCDu : 0u) << k;
  ppu_free(blank);
  // Another width than the view was set up for: refused.
  EXPECT_EQ(ws_compose_tactical(ppu(), wram(), out.data(), nullptr, width() - 2, 224) & 0xFF, 0u);
}

// HUD sprites reaching past the right edge and the bottom row are cut at the
// frame; nothing lands beyond the buffer.
TEST_F(Tactical, HudSpritesClippedToTheFrame) {
  build();
  set_options(1);
  begin_frame(0);
  render_frame();
  ASSERT_TRUE(ws_view_active());
  Ppu *s = ppu_new();
  std::memcpy(s, ppu(), sizeof(Ppu));
  uint8_t pix[8][8], bytes[32];
  std::memset(pix, 3, sizeof pix);
  encode_tile(pix, bytes);
  for (int t : {0x40, 0x41, 0x50, 0x51})
    for (int k = 0; k < 16; k++) s->mem.vram[0x6000 + t * 16 + k] = (uint16_t)(bytes[2 * k] | bytes[2 * k + 1] << 8);
  s->mem.cgram[131] = 0x001F;
  const uint8_t sprites[2][4] = {{250, 8, 0x40, 0x30}, {100, 215, 0x40, 0x30}};  // right edge, bottom rows
  for (int e = 0; e < 2; e++) std::memcpy(s->mem.oam + 4 * e, sprites[e], 4);
  s->mem.oam[512] = 0x0A;  // both large (16 x 16)
  const size_t guard = 4096;
  std::vector<uint32_t> buf(256 * 224 + 2 * guard, 0xDEADBEEF);
  ASSERT_EQ(ws_compose_tactical(s, wram(), buf.data() + guard, nullptr, 256, 224) & 0xFF, 1u);
  for (size_t k = 0; k < guard; k++) {
    ASSERT_EQ(buf[k], 0xDEADBEEFu);
    ASSERT_EQ(buf[buf.size() - 1 - k], 0xDEADBEEFu);
  }
  const uint32_t red = colour(0x001F);
  const uint32_t *f = buf.data() + guard;
  EXPECT_EQ(f[8 * 256 + 255], red);
  EXPECT_EQ(f[9 * 256 + 0], bg1(-32 + 0 * 320 / 256, -28 + 9 * 280 / 224)) << "no wrap into the next row";
  EXPECT_EQ(f[223 * 256 + 100], red);
  ppu_free(s);
}

// An HD replacement of one BG1 tile: 16 x 16 pixels whose colour encodes
// their position; where the view shows that tile the HD pixel (scaled by
// the brightness) replaces the tile's own colour.
uint32_t g_hd[16 * 16];
uint16_t g_hd_tile;
const uint32_t *fake_lookup(const Ppu *, uint16_t base, uint16_t tile, uint8_t palette, int32_t *size) {
  if (base != 0x2000 || tile != g_hd_tile) {
    *size = 0;
    return nullptr;
  }
  *size = 16;
  return g_hd;
}

TEST_F(Tactical, HdTilesReplaceTheirPixels) {
  build();
  ppu()->r.inidisp = 0x0C;
  set_options(1);
  begin_frame(0);
  render_frame();
  ASSERT_TRUE(ws_view_active());
  for (int k = 0; k < 256; k++) g_hd[k] = 0xFF000000u | (uint32_t)(k * 3) << 16 | (uint32_t)(255 - k) << 8 | 40u;
  g_hd[0] = 0x00112233;  // no alpha: the tile's own pixel stays
  WsViewGeometry g;
  tactical_view_geometry(&g, 256, 224, 1);
  // The tile under output pixel (100, 100).
  const int32_t gx0 = g.origin_x + 100 * g.view_w / 256, gy0 = g.origin_y + 100 * g.view_h / 224;
  const uint16_t w0 = scene::world_word(0, gx0 + cam.x[0], gy0 + cam.y[0]);
  g_hd_tile = w0 & 0x3FF;
  ws_set_tile_lookup(fake_lookup);
  std::vector<uint32_t> out(256 * 224, 0);
  ASSERT_EQ(ws_compose_tactical(ppu(), wram(), out.data(), nullptr, 256, 224) & 0xFF, 1u);
  ws_set_tile_lookup(nullptr);
  int replaced = 0;
  for (int32_t i = 0; i < 224; i++)
    for (int32_t j = 0; j < 256; j++) {
      const int32_t gx = g.origin_x + j * g.view_w / 256, gy = g.origin_y + i * g.view_h / 224;
      const int32_t wx = gx + cam.x[0], wy = gy + cam.y[0];
      const uint16_t w = scene::world_word(0, wx, wy);
      int r = wy & 7, c = wx & 7;
      if (w & 0x8000) r = 7 - r;
      if (w & 0x4000) c = 7 - c;
      const bool clear = r == 0 || c == 0;
      // The scene's tile pattern at brightness 12.
      const int t = w & 0x3FF;
      uint32_t want = colour(clear ? ppu()->mem.cgram[0] : ppu()->mem.cgram[((w >> 10) & 7) * 16 + 1 + t % 15], 12);
      if ((w & 0x3FF) == g_hd_tile && !clear) {
        const uint32_t h = g_hd[(r * 2) * 16 + c * 2];
        if (h >> 24) {
          want = (((h >> 16) & 0xFF) * 12 / 15) << 16 | (((h >> 8) & 0xFF) * 12 / 15) << 8 | ((h & 0xFF) * 12 / 15);
          replaced++;
        }
      }
      ASSERT_EQ(out[(size_t)i * 256 + j], want) << j << "," << i;
    }
  EXPECT_GT(replaced, 0);
}

// Damaged world pitch: zero or huge, the match scene is refused and the
// PPU's own picture stays.
TEST_F(Tactical, DamagedWorldPitchKeepsTheGamesPicture) {
  for (uint16_t pitch : {0, 0xFFFF, 0x7FC0}) {
    SetUp();
    build();
    put16(0x1FFCC, pitch);
    set_options(1);
    begin_frame(71);
    render_frame();
    EXPECT_FALSE(ws_view_active()) << pitch;
  }
}

// Objects come out deepest last (drawn first, so on top): the list runs
// from the highest depth key +$12 down. A sub-object the game drew while on
// its picture is remembered and still listed once it has left vertically;
// a replay-hidden slot is left to the replay cache.
TEST_F(Tactical, ObjectOrderSubObjectsAndReplaySlots) {
  build();
  rom.put(0x88, 0x9000, {1, 0, 0, 0, 0});
  rom.put(0x88, 0x9010, {1, 0, 0, 1, 0});
  rom.put(0x88, 0x9020, {1, 0, 0, 2, 0});
  WsViewGeometry g;
  tactical_view_geometry(&g, 256, 224, 1);
  auto object = [&](uint16_t a, uint16_t list, int16_t x, int16_t y, int16_t depth) {
    put16(a, list);
    put16(a + 8, (uint16_t)x);
    put16(a + 0x0C, (uint16_t)y);
    put16(a + 0x12, (uint16_t)depth);
  };
  object(0x0AA0, 0x9000, 50, 50, 30);
  object(0x0BA0, 0x9010, 60, 60, -5);
  object(0x0CA0, 0x9020, 70, 70, 12);
  put16(0x1D40, 0x0AA0);
  put16(0x1D42, 0x0BA0);
  put16(0x1D44, 0x0CA0);
  put16(0x1D46, 0);
  WsPiece pieces[16];
  uint32_t count = 0;
  ASSERT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count) & 0xFF, 1u);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(pieces[0].word & 0xFF, 0) << "depth 30 first";
  EXPECT_EQ(pieces[1].word & 0xFF, 2) << "depth 12";
  EXPECT_EQ(pieces[2].word & 0xFF, 1) << "depth -5 last";
  EXPECT_EQ(ws_tactical_table_entry(0x0AA0), 0x9000);

  // A sub-object of the ball slot above the picture (y -40), in a view of
  // mode 2: while the game lists it its sprite list is remembered; off the
  // list it is still drawn while it keeps that list, not with another one.
  tactical_view_geometry(&g, 256, 224, 2);
  rom.put(0x88, 0x9030, {1, 0, 20, 3, 0});
  object(0x04A0, 0x9030, -40, -40, 0);
  put16(0x1D40, 0x04A0);
  put16(0x1D42, 0);
  ASSERT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count) & 0xFF, 1u);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(ws_tactical_table_entry(0x04A0), 0x9030);
  put16(0x1D40, 0);
  ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(pieces[0].x, -40 + 20 - 4);
  put16(0x04A0, 0x9000);
  ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count);
  EXPECT_EQ(count, 0u);
  put16(0x04A0, 0);  // gone: the remembered list is forgotten
  ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count);
  EXPECT_EQ(ws_tactical_table_entry(0x04A0), 0);

  // A player slot in replay playback: its frame (+$14, the running
  // fixture's frame 1) is uploaded and drawn, unless the replay hides it
  // (+$1E set), when the replay cache stands in for it.
  runfix::build_rom(rom);
  put16(0x0070, 0x13);
  runfix::player(wram(), 0x0800, 1, 2);
  put16(0x0808, 100);
  put16(0x080C, 100);
  ASSERT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count) & 0xFF, 1u);
  EXPECT_EQ(count, 2u);
  wram()[0x081E] = 1;
  ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 16, &count);
  EXPECT_EQ(count, 0u);
  ws_restore_ppu_memories(ppu());
}

// The piece list is capped: a list that would overflow fails the pass.
TEST_F(Tactical, FullPieceListFailsThePass) {
  build();
  put16(0x1D40, 0x0AA0);
  put16(0x1D42, 0);
  put16(0x0AA0, 0x9000);
  put16(0x0AA8, 100);
  put16(0x0AAC, 100);
  rom.put(0x88, 0x9000, {3, 0, 0, 0, 0, 0, 8, 0, 0, 0, 16, 0, 0});
  WsViewGeometry g;
  tactical_view_geometry(&g, 256, 224, 1);
  WsPiece pieces[3];
  uint32_t count = 0;
  EXPECT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 3, &count) & 0xFF, 1u);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 2, &count) & 0xFF, 0u);
  ws_restore_ppu_memories(ppu());
}

// A swap open for another PPU: no tile may be uploaded into this one's
// unsaved VRAM, so the pass refuses.
TEST_F(Tactical, NeverUploadsIntoUnsavedVram) {
  build();
  Ppu *other = ppu_new();
  ASSERT_TRUE(ws_swap_begin(other));
  WsViewGeometry g;
  tactical_view_geometry(&g, 256, 224, 1);
  WsPiece pieces[8];
  uint32_t count = 0;
  EXPECT_EQ(ws_tactical_objects(ppu(), wram(), rom.data(), rom.size(), &g, pieces, 8, &count) & 0xFF, 0u);
  ws_restore_ppu_memories(other);
  ppu_free(other);
}

// Damaged WRAM under a valid match scene: random pages, display lists and
// sprite lists never crash the view and the video memories come back.
TEST_F(Tactical, DamagedWram) {
  uint32_t seed = 99;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 20; round++) {
    SetUp();
    build();
    for (uint32_t a = 0x0400; a < 0x1E00; a++) wram()[a] = (uint8_t)rnd();
    for (uint32_t a = 0x2000; a < 0xA000; a += 2) put16(a, (uint16_t)rnd());
    for (int k = 0; k < 48; k++) put16(0x1D40 + 2u * k, (uint16_t)(0x0400 + rnd() % 0x1900));
    put16(0x0070, round % 4 == 0 ? 0x13 : 8);
    set_options(1 + round % 2);
    begin_frame(round % 3 == 0 ? 124 : 71);
    const std::vector<uint8_t> before((const uint8_t *)&ppu()->mem, (const uint8_t *)&ppu()->mem + sizeof(PpuMemories));
    render_frame();
    const std::vector<uint8_t> after((const uint8_t *)&ppu()->mem, (const uint8_t *)&ppu()->mem + sizeof(PpuMemories));
    ASSERT_EQ(before, after) << round;
  }
}

}  // namespace
