// Whole scenes built in code: a mode 1 text screen, sprites of every size
// with flips and priorities, a rotated mode 7 plane and a per-line colour
// gradient. Expected pixels come from the scene descriptions themselves
// (glyph bitmaps, sprite patterns, the plane's rotation in floating point),
// and every scene is written under the build folder as a picture.
#include <cmath>
#include <cstring>

#include "tests/ppu/ppu_fixture.h"

namespace {

// 8x8 glyphs, bit 7 = leftmost pixel.
struct Glyph {
  char ch;
  uint8_t rows[8];
};
const Glyph kFont[] = {
    {'B', {0x7C, 0x66, 0x66, 0x7C, 0x66, 0x66, 0x7C, 0x00}},
    {'R', {0x7C, 0x66, 0x66, 0x7C, 0x78, 0x6C, 0x66, 0x00}},
    {'E', {0x7E, 0x60, 0x60, 0x78, 0x60, 0x60, 0x7E, 0x00}},
    {'L', {0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x7E, 0x00}},
    {'V', {0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0x18, 0x00}},
    {'A', {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00}},
    {'P', {0x7C, 0x66, 0x66, 0x7C, 0x60, 0x60, 0x60, 0x00}},
    {'U', {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0x00}},
    {'1', {0x18, 0x38, 0x18, 0x18, 0x18, 0x18, 0x7E, 0x00}},
    {'7', {0x7E, 0x06, 0x0C, 0x18, 0x30, 0x30, 0x30, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
};
const Glyph &glyph(char c) {
  for (const Glyph &g : kFont)
    if (g.ch == c) return g;
  return kFont[sizeof kFont / sizeof kFont[0] - 1];
}
int glyph_tile(char c) { return 0x20 + (int)(&glyph(c) - kFont); }

}  // namespace

TEST(PpuScenes, ModeOneTextOverATiledBackground) {
  PpuRig rig;
  rig.w(0x05, 0x09);  // mode 1, BG3 high priority in front of everything
  rig.w(0x07, 0x04);  // BG1 map $0400
  rig.w(0x09, 0x0C);  // BG3 map $0C00
  rig.w(0x0B, 0x01);  // BG1 characters $1000
  rig.w(0x0C, 0x02);  // BG3 characters $2000
  // BG1: 4bpp diagonal-stripe tile in palette 1.
  uint8_t stripe[8][8];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) stripe[y][x] = (uint8_t)(((x + y) & 7) < 4 ? 1 : 2);
  rig.tile(0x1000, 1, 4, stripe);
  rig.color(16 + 1, bgr555(4, 6, 12));
  rig.color(16 + 2, bgr555(6, 9, 18));
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, ty, 1, 1);
  // BG3: the font in colour 3 of palette 2 (CGRAM 11), high priority.
  for (const Glyph &g : kFont) {
    uint8_t pix[8][8];
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) pix[y][x] = (g.rows[y] & (0x80 >> x)) ? 3 : 0;
    rig.tile(0x2000, glyph_tile(g.ch), 2, pix);
  }
  rig.color(8 + 3, bgr555(31, 31, 24));
  const char *lines[] = {"BRELVAR", "PPU 1 7", "BURAL PAVE"};
  for (int l = 0; l < 3; l++)
    for (int i = 0; lines[l][i]; i++) rig.map_entry(0x0C00, 4 + i, 5 + 3 * l, glyph_tile(lines[l][i]), 2, true);
  rig.w(0x2C, 0x05);
  rig.scroll(0, 0, 0x3FF);  // VOFS -1: output row r shows layer row r
  rig.scroll(2, 0, 0x3FF);
  rig.render();
  rig.save("mode1_text");

  const uint32_t text = rgb8(31, 31, 24);
  for (int l = 0; l < 3; l++) {
    for (int i = 0; lines[l][i]; i++) {
      const Glyph &g = glyph(lines[l][i]);
      for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
          int px = (4 + i) * 8 + x, row = (5 + 3 * l) * 8 + y;
          uint32_t bg = ((px + row) & 7) < 4 ? rgb8(4, 6, 12) : rgb8(6, 9, 18);
          uint32_t want = (g.rows[y] & (0x80 >> x)) ? text : bg;
          ASSERT_EQ(rig.px(px, row), want) << lines[l][i] << " at " << x << "," << y;
        }
      }
    }
  }
}

namespace {

// Sprite pattern over a 64x64 grid of tiles starting at character 0:
// colour 1 + ((sx + 2 sy) mod 15), asymmetric under both flips.
int sprite_colour(int sx, int sy) { return 1 + (sx + 2 * sy) % 15; }

void sprite_sheet(PpuRig &rig) {
  for (int tr = 0; tr < 8; tr++) {
    for (int tc = 0; tc < 8; tc++) {
      uint8_t pix[8][8];
      for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) pix[y][x] = (uint8_t)sprite_colour(tc * 8 + x, tr * 8 + y);
      rig.tile(0, tr * 16 + tc, 4, pix);
    }
  }
  for (int pal = 0; pal < 8; pal++)
    for (int i = 1; i < 16; i++)
      rig.color((uint8_t)(128 + pal * 16 + i), bgr555((i * 2 + pal * 4) & 31, 31 - i * 2, pal * 4));
}

uint32_t sprite_rgb(int pal, int colour) { return rgb8((colour * 2 + pal * 4) & 31, 31 - colour * 2, pal * 4); }

struct SpriteDef {
  int x, y;
  bool large, hflip, vflip;
  int pal, prio;
};

void check_sprite(const PpuRig &rig, const SpriteDef &s, int size) {
  for (int sy = 0; sy < size; sy++) {
    for (int sx = 0; sx < size; sx++) {
      int gx = s.hflip ? size - 1 - sx : sx;
      int gy = s.vflip ? size - 1 - sy : sy;
      uint32_t want = sprite_rgb(s.pal, sprite_colour(gx, gy));
      // A sprite's first line is Y + 1, which is output row Y.
      ASSERT_EQ(rig.px(s.x + sx, s.y + sy), want) << "sprite at " << s.x << "," << s.y << " pixel " << sx << "," << sy;
    }
  }
}

}  // namespace

TEST(PpuScenes, SpritesOfEverySizeWithFlips) {
  struct Frame {
    uint8_t obsel;
    int small, large;
    const char *name;
  };
  for (const Frame f : {Frame{0x00, 8, 16, "sprites_8_16"}, Frame{0xA0, 32, 64, "sprites_32_64"}}) {
    PpuRig rig;
    rig.w(0x01, f.obsel);
    sprite_sheet(rig);
    rig.color(0, bgr555(2, 2, 2));
    rig.hide_sprites();
    const SpriteDef defs[] = {
        {10, 20, false, false, false, 0, 0}, {90, 20, false, true, false, 1, 1},  {10, 110, true, false, true, 2, 2},
        {90, 110, true, true, true, 3, 3},   {170, 20, false, false, true, 4, 0}, {170, 110, true, true, false, 7, 1},
    };
    for (int i = 0; i < 6; i++) {
      const SpriteDef &s = defs[i];
      int attr = (s.vflip ? 0x80 : 0) | (s.hflip ? 0x40 : 0) | s.prio << 4 | s.pal << 1;
      rig.sprite(i, s.x, s.y, 0, attr, s.large);
    }
    rig.w(0x2C, 0x10);
    rig.render();
    rig.save(f.name);
    for (const SpriteDef &s : defs) check_sprite(rig, s, s.large ? f.large : f.small);
  }
}

TEST(PpuScenes, SpritePrioritiesAgainstBackgroundPriorities) {
  PpuRig rig;
  rig.w(0x01, 0x00);
  sprite_sheet(rig);
  rig.hide_sprites();
  // BG1 band of high-priority tiles on tile rows 10..11, low priority on 14..15.
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x40);  // BG1 map $4000
  rig.w(0x0B, 0x05);  // BG1 characters $5000
  rig.solid_tile(0x5000, 1, 4, 1);
  rig.color(1, bgr555(31, 0, 0));
  for (int tx = 0; tx < 32; tx++) {
    for (int ty : {10, 11}) rig.map_entry(0x4000, tx, ty, 1, 0, true);
    for (int ty : {14, 15}) rig.map_entry(0x4000, tx, ty, 1, 0, false);
  }
  rig.scroll(0, 0, 0x3FF);
  // Four 16x16 sprites, priorities 0..3, crossing both bands.
  for (int p = 0; p < 4; p++) rig.sprite(p, 40 + 40 * p, 75, 0, p << 4, true);
  for (int p = 0; p < 4; p++) rig.sprite(4 + p, 40 + 40 * p, 107, 0, p << 4, true);
  rig.w(0x2C, 0x11);
  rig.render();
  rig.save("sprite_priorities");
  const uint32_t bg = rgb8(31, 0, 0);
  for (int p = 0; p < 4; p++) {
    // Over the high band (level 12) only priority 3 (14) shows.
    uint32_t hi = rig.px(40 + 40 * p + 3, 82);
    EXPECT_EQ(hi == bg, p < 3) << "priority " << p << " over the high band";
    // Over the low band (level 8) priorities 2 and 3 (10, 14) show.
    uint32_t lo = rig.px(40 + 40 * p + 3, 114);
    EXPECT_EQ(lo == bg, p < 2) << "priority " << p << " over the low band";
  }
}

namespace {

// Mode 7 plane: tile (tx, ty) is solid in colour 1 + (tx + 2 ty) mod 7.
int plane_colour(int tx, int ty) { return 1 + ((tx + 2 * ty) % 7 + 7) % 7; }

void mode7_scene(PpuRig &rig, double degrees) {
  rig.w(0x05, 0x07);
  for (int ty = 0; ty < 128; ty++)
    for (int tx = 0; tx < 128; tx++) {
      uint16_t &w = rig.ppu->mem.vram[ty * 128 + tx];
      w = (uint16_t)((w & 0xFF00) | plane_colour(tx, ty));
    }
  for (int ch = 1; ch <= 7; ch++)
    for (int i = 0; i < 64; i++) {
      uint16_t &w = rig.ppu->mem.vram[ch * 64 + i];
      w = (uint16_t)((w & 0x00FF) | ch << 8);
    }
  for (int ch = 1; ch <= 7; ch++) rig.color((uint8_t)ch, bgr555(ch * 4, 31 - ch * 4, (ch * 9) & 31));
  double t = degrees * M_PI / 180.0;
  int16_t a = (int16_t)std::lround(std::cos(t) * 256), b = (int16_t)std::lround(std::sin(t) * 256);
  rig.w16(0x1B, (uint16_t)a);
  rig.w16(0x1C, (uint16_t)b);
  rig.w16(0x1D, (uint16_t)-b);
  rig.w16(0x1E, (uint16_t)a);
  rig.w16(0x1F, 512);  // centre of rotation (512, 512) on the plane
  rig.w16(0x20, 512);
  rig.w16(0x0D, (uint16_t)(512 - 128));  // M7HOFS: plane x 384 at column 0
  rig.w16(0x0E, (uint16_t)(512 - 112));
  rig.w(0x2C, 0x01);
}

// Checks every column where the plane position, computed in floating point
// from the rotation, is clear of tile edges by more than a pixel.
void check_mode7(const PpuRig &rig, double degrees, int from, int to) {
  double t = degrees * M_PI / 180.0;
  double a = std::lround(std::cos(t) * 256) / 256.0, b = std::lround(std::sin(t) * 256) / 256.0;
  int checked = 0;
  for (int row = 0; row < 224; row += 7) {
    int line = row + 1;
    for (int x = from; x < to; x += 3) {
      double dx = x + (512 - 128) - 512, dy = line + (512 - 112) - 512;
      double px = 512 + a * dx + b * dy, py = 512 - b * dx + a * dy;
      double fx = std::fmod(px, 8.0), fy = std::fmod(py, 8.0);
      if (fx < 1.2 || fx > 6.8 || fy < 1.2 || fy > 6.8) continue;
      int tx = ((int)std::floor(px / 8) % 128 + 128) % 128;
      int ty = ((int)std::floor(py / 8) % 128 + 128) % 128;
      int ch = plane_colour(tx, ty);
      ASSERT_EQ(rig.px(x, row), rgb8(ch * 4, 31 - ch * 4, (ch * 9) & 31)) << "column " << x << " row " << row;
      checked++;
    }
  }
  EXPECT_GT(checked, 500);
}

}  // namespace

TEST(PpuScenes, ModeSevenRotation) {
  PpuRig rig;
  mode7_scene(rig, 30.0);
  rig.render();
  rig.save("mode7_rotation");
  check_mode7(rig, 30.0, 0, 256);
}

TEST(PpuScenes, ModeSevenPlaneContinuesIntoTheExtraColumns) {
  PpuRig rig;
  mode7_scene(rig, -20.0);
  rig.widescreen(71);
  rig.render();
  rig.save("mode7_widescreen");
  check_mode7(rig, -20.0, -71, 256 + 71);
}

TEST(PpuScenes, PerLineColourGradientFromRegisterWrites) {
  PpuRig rig;
  rig.widescreen(32);
  rig.w(0x31, 0x20);  // the backdrop adds the fixed colour
  rig.begin();
  ppu_render_line(rig.ppu, 0);
  for (int line = 1; line <= 224; line++) {
    // What an HDMA channel on $2132 and one on $2121/$2122 would write.
    rig.w(0x32, (uint8_t)(0x80 | (line * 31 / 224)));
    rig.color(0, bgr555(31 - line * 31 / 224, (line / 16) & 31, 0));
    ppu_render_line(rig.ppu, line);
  }
  ppu_reload_oam_address(rig.ppu);
  rig.save("hdma_gradient");
  for (int row = 0; row < 224; row += 13) {
    int line = row + 1;
    uint32_t want = rgb8(31 - line * 31 / 224, (line / 16) & 31, line * 31 / 224);
    EXPECT_EQ(rig.px(-32, row), want) << row;
    EXPECT_EQ(rig.px(128, row), want) << row;
    EXPECT_EQ(rig.px(287, row), want) << row;
  }
}
