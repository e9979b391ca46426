// Background layers: continuation into the extra columns, mask B repeat,
// mosaic runs, the designated layer, extra-layer slots, tile formats and
// priorities of the BG modes.
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "runtime/ppu/wide_tilemap.h"
#include "tests/ppu/ppu_fixture.h"

namespace {

// Distinct colour for colour number i.
uint16_t shade(int i) { return bgr555((i * 5) & 31, 31 - ((i * 3) & 31), (i * 11) & 31); }

// A layer whose tilemap column tx shows tile (tx & 7) + 1, solid in colour
// number (tx & 7) + 1 of palette 0. `map` is a 32x32 map unless wide.
void column_layer(PpuRig &rig, uint16_t map, uint16_t chars, int bpp, bool wide = false) {
  for (int t = 1; t <= 8; t++) rig.solid_tile(chars, t, bpp, t);
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 0; tx < (wide ? 64 : 32); tx++) rig.map_entry(map, tx, ty, (tx & 7) + 1);
  for (int i = 1; i <= 8; i++) rig.color((uint8_t)i, shade(i));
}

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Mode 1 with only BG1 shown: map at $0400, characters at $1000.
void mode1_bg1(PpuRig &rig) {
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x04);
  rig.w(0x0B, 0x01);
  column_layer(rig, 0x0400, 0x1000, 4);
  rig.w(0x2C, 0x01);
}

}  // namespace

TEST(PpuBackgrounds, LayerContinuesIntoTheExtraColumnsWithTheSameScroll) {
  PpuRig rig;
  mode1_bg1(rig);
  rig.widescreen(64);
  rig.scroll(0, 3, 0);
  rig.render(kPpuRenderWholeLine, 0xDEADBEEF);
  for (int x = -64; x < 320; x++) {
    int tx = ((floor_div(x + 3, 8) % 32) + 32) % 32;
    ASSERT_EQ(rig.px(x, 40), rgb_of(shade((tx & 7) + 1))) << "column " << x;
  }
  // Every column of the 384-wide row was written.
  for (int c = 0; c < 384; c++) ASSERT_NE(rig.frame[40 * 384 + c], 0xDEADBEEFu);
}

TEST(PpuBackgrounds, MaskBRepeatsThePictureWithPeriod256) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x05);  // 64-wide map at $0400
  rig.w(0x0B, 0x01);
  column_layer(rig, 0x0400, 0x1000, 4, true);
  // The right half of the map shows tile 7 only, so a plain continuation
  // (map columns 32.. and 63..) would differ from the repeat.
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 32; tx < 64; tx++) rig.map_entry(0x0400, tx, ty, 7);
  rig.w(0x2C, 0x01);
  rig.widescreen(16);
  ppu_set_layer_mask_b(rig.ppu, 0x01);
  rig.render();
  for (int x = -16; x < 0; x++) ASSERT_EQ(rig.px(x, 10), rig.px(x + 256, 10)) << x;
  for (int x = 256; x < 272; x++) ASSERT_EQ(rig.px(x, 10), rig.px(x - 256, 10)) << x;
  EXPECT_EQ(rig.px(-1, 10), rgb_of(shade(8)));
  EXPECT_EQ(rig.px(256, 10), rgb_of(shade(1)));
}

TEST(PpuBackgrounds, ModeZeroBg4FollowsItsOwnColourMathBit) {
  struct Case {
    uint8_t cgadsub;
    bool math;
  };
  for (Case c : {Case{0x08, true}, Case{0x02, false}, Case{0x01, false}}) {
    PpuRig rig;
    rig.w(0x05, 0x00);
    rig.w(0x0A, 0x04);  // BG4 map $0400
    rig.w(0x0C, 0x20);  // BG4 characters at $2000
    rig.solid_tile(0x2000, 1, 2, 1);
    for (int ty = 0; ty < 32; ty++)
      for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, ty, 1);
    rig.color(0x61, bgr555(10, 0, 0));  // BG4's palette block starts at 96
    rig.w(0x32, 0x20 | 7);              // fixed red 7
    rig.w(0x2C, 0x08);
    rig.w(0x31, c.cgadsub);
    rig.render();
    EXPECT_EQ(rig.px(100, 100), rgb8(c.math ? 17 : 10, 0, 0)) << (int)c.cgadsub;
  }
}

// Mode 0 with each layer's map at $0400 * (n + 1) and every layer's
// characters at $2000 (tile 1 solid in colour 1).
static void mode0_layers(PpuRig &rig) {
  rig.w(0x05, 0x00);
  for (int n = 0; n < 4; n++) rig.w((uint8_t)(0x07 + n), (uint8_t)(0x04 + 4 * n));
  rig.w(0x0B, 0x22);
  rig.w(0x0C, 0x22);
  rig.solid_tile(0x2000, 1, 2, 1);
}

TEST(PpuBackgrounds, ModeZeroLineRecordsEachLayersOwnTag) {
  // Layer n shows tile 1 in tile columns 4n and 4n + 1 only; the line's
  // words carry the layer that drew each column.
  PpuRig rig;
  mode0_layers(rig);
  for (int n = 0; n < 4; n++) {
    for (int ty = 0; ty < 32; ty++) {
      rig.map_entry((uint16_t)(0x0400 * (n + 1)), 4 * n, ty, 1);
      rig.map_entry((uint16_t)(0x0400 * (n + 1)), 4 * n + 1, ty, 1);
    }
  }
  rig.w(0x2C, 0x0F);
  rig.begin();
  for (int line = 0; line <= 40; line++) ppu_render_line(rig.ppu, line);
  for (int n = 0; n < 4; n++) {
    const int x = 32 * n + 4;
    EXPECT_EQ((rig.ppu->line_main[x + 128] >> 8) & 15, n) << "BG" << n + 1;
  }
  EXPECT_EQ((rig.ppu->line_main[20 + 128] >> 8) & 15, 5) << "backdrop";
}

TEST(PpuBackgrounds, ModeZeroBg3StaysOverBg4WhereBg4IsDrawnApart) {
  // BG3 and BG4 both solid at the same tile priority; BG4 goes through an
  // extra-layer slot or the layer mask B repeat, and BG3 still shows.
  for (bool high : {false, true}) {
    for (int route = 0; route < 2; route++) {
      PpuRig rig;
      mode0_layers(rig);
      for (int n = 2; n < 4; n++) {
        for (int ty = 0; ty < 32; ty++)
          for (int tx = 0; tx < 32; tx++) rig.map_entry((uint16_t)(0x0400 * (n + 1)), tx, ty, 1, 0, high);
        rig.color((uint8_t)(n * 32 + 1), shade(40 + n));
      }
      rig.w(0x2C, 0x0C);
      std::vector<uint32_t> slot(256 * 224, 0);
      if (route == 0) {
        ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 3, slot.data(), 1024));
        ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 3, 0, 0, 256, 224, 0));
      } else {
        ppu_set_layer_mask_b(rig.ppu, 0x08);
      }
      rig.render();
      EXPECT_EQ(rig.px(60, 60), rgb_of(shade(42))) << (route == 0 ? "slot" : "mask B") << " high=" << high;
    }
  }
}

TEST(PpuBackgrounds, ModeFiveIsDrawnAsModeSeven) {
  PpuRig rig;
  rig.w(0x05, 0x05);
  rig.w(0x1B, 0x00);
  rig.w(0x1B, 0x01);  // M7A = 1.0
  rig.w(0x1E, 0x00);
  rig.w(0x1E, 0x01);  // M7D = 1.0
  // Map entry (0, 0) = character 1; character 1 all colour 9.
  rig.ppu->mem.vram[0] = 0x0001;
  for (int i = 0; i < 64; i++) rig.ppu->mem.vram[64 + i] = 9 << 8;
  rig.color(9, bgr555(0, 20, 0));
  rig.w(0x2C, 0x01);
  rig.render();
  EXPECT_EQ(rig.px(3, 3), rgb8(0, 20, 0));  // line 4 -> plane row 4, inside tile (0, 0)
  EXPECT_EQ(rig.px(8, 3), 0u);              // tile (1, 0) is character 0
}

TEST(PpuBackgrounds, MosaicRunsStartAtMultiplesOfTheSize) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x04);
  rig.w(0x0B, 0x01);
  // Tile 1: pixel x has colour x + 1 on every row.
  uint8_t pix[8][8];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) pix[y][x] = (uint8_t)(x + 1);
  rig.tile(0x1000, 1, 4, pix);
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, ty, 1);
  for (int i = 1; i <= 8; i++) rig.color((uint8_t)i, shade(i));
  rig.w(0x2C, 0x01);
  rig.w(0x06, 0x31);  // size 4, BG1
  rig.widescreen(16);
  rig.render();
  auto colour_at = [](int x) { return rgb_of(shade((x & 7) + 1)); };
  for (int x = -16; x <= 3; x++) EXPECT_EQ(rig.px(x, 50), colour_at(-16)) << x;
  for (int x = 4; x <= 7; x++) EXPECT_EQ(rig.px(x, 50), colour_at(4)) << x;
  for (int x = 252; x < 256 + 16; x++) {
    int run = x - x % 4;
    EXPECT_EQ(rig.px(x, 50), colour_at(run)) << x;
  }
}

TEST(PpuBackgrounds, MosaicRowsRepeatTheFirstLineOfEachBlock) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x04);
  rig.w(0x0B, 0x01);
  uint8_t pix[8][8];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) pix[y][x] = (uint8_t)(y + 1);
  rig.tile(0x1000, 1, 4, pix);
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, ty, 1);
  for (int i = 1; i <= 8; i++) rig.color((uint8_t)i, shade(i));
  rig.w(0x2C, 0x01);
  rig.w(0x06, 0x21);  // size 3
  rig.render();
  // Output row r is line r + 1; its layer row is the block start of line r + 1.
  for (int row = 0; row < 24; row++) {
    int line = row + 1;
    int y = (line - line % 3) & 7;
    EXPECT_EQ(rig.px(20, row), rgb_of(shade(y + 1))) << "row " << row;
  }
}

TEST(PpuBackgrounds, DesignatedLayerContinuesFromTheRowBand) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x09, 0x04);                    // BG3 map $0400
  rig.w(0x0C, 0x02);                    // BG3 characters at $2000
  rig.solid_tile(0x2000, 0x100, 2, 3);  // outside the tile range
  rig.solid_tile(0x2000, 0x1F5, 2, 2);  // inside
  rig.color(2, bgr555(0, 31, 0));
  rig.color(3, bgr555(31, 0, 31));
  for (int tx = 0; tx < 32; tx++) {
    rig.map_entry(0x0400, tx, 25, 0x100);
    rig.map_entry(0x0400, tx, 9, (tx & 1) ? 0x100 : 0x1F5);
  }
  rig.w(0x2C, 0x04);
  rig.widescreen(32);
  ppu_set_designated_layer(rig.ppu, 2, 0x1F0, 0x1F9);
  ppu_set_row_band(rig.ppu, 4, 19);
  rig.render();
  const int row = 201 - 1;  // line 201: BG3 tilemap row 25
  const uint32_t in = rgb8(0, 31, 0), out = rgb8(31, 0, 31);
  for (int x = -32; x < 0; x++) {
    int tx = (floor_div(x, 8) + 32) % 32;
    EXPECT_EQ(rig.px(x, row), (tx & 1) ? 0u : in) << x;
  }
  for (int x = 256; x < 288; x++) {
    int tx = (x / 8) % 32;
    EXPECT_EQ(rig.px(x, row), (tx & 1) ? 0u : in) << x;
  }
  for (int x = 0; x < 256; x += 17) EXPECT_EQ(rig.px(x, row), out) << x;
  // Rows inside the band continue from themselves: row 9 is line 73..80.
  EXPECT_EQ(rig.px(-32, 72), in);
  EXPECT_EQ(rig.px(-24, 72), 0u);
  EXPECT_EQ(rig.px(8, 72), out);
}

TEST(PpuBackgrounds, ExtraLayerSlotReceivesTheLayer) {
  for (int exclusive : {1, 0}) {
    PpuRig rig;
    mode1_bg1(rig);
    rig.color(0, bgr555(0, 0, 8));
    std::vector<uint32_t> slot(256 * 224, 0x11111111);
    ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 0, slot.data(), 1024));
    ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 0, 0, 0, 100, 224, exclusive));
    rig.render();
    const int row = 60;
    for (int x : {0, 50, 99}) {
      uint32_t layer = rgb_of(shade((x / 8 & 7) + 1));
      EXPECT_EQ(slot[row * 256 + x], 0xFF000000u | layer) << x;
      EXPECT_EQ(rig.px(x, row), exclusive ? rgb8(0, 0, 8) : layer) << x;
    }
    for (int x : {100, 200}) {
      EXPECT_EQ(slot[row * 256 + x], 0u) << x;  // cleared, outside the rectangle
      EXPECT_EQ(rig.px(x, row), rgb_of(shade((x / 8 & 7) + 1))) << x;
    }
  }
}

TEST(PpuBackgrounds, ExtraLayerTransparentPixelsAreZero) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x09, 0x04);
  rig.w(0x0C, 0x02);
  rig.solid_tile(0x2000, 1, 2, 1);
  rig.map_entry(0x0400, 0, 0, 1);  // one opaque tile at the top left
  rig.color(1, 0x7FFF);
  rig.w(0x2C, 0x04);
  rig.widescreen(124);  // frame width 504, the capture layer of the tactical view
  std::vector<uint32_t> slot(504 * 224, 0x22222222);
  ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 2, slot.data(), 504 * 4));
  ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 2, -124, 0, 504, 224, 0));
  rig.scroll(2, 0, 0xFFFF & -1);  // VOFS -1 -> line 1 shows layer row 0
  rig.render();
  const int h = (504 - 256) / 2;
  EXPECT_EQ(slot[0 * 504 + 0 + h], 0xFFFFFFFFu);
  EXPECT_EQ(slot[0 * 504 + 8 + h], 0u);
  EXPECT_EQ(slot[0 * 504 + 0], 0u);  // BG3 never extends: column -124 is clear
}

TEST(PpuBackgrounds, SixteenBySixteenTilesWithFlips) {
  struct Case {
    bool hflip, vflip;
    int tl, tr, bl, br;  // colour in each quadrant
  };
  const Case cases[] = {
      {false, false, 1, 2, 3, 4},
      {true, false, 2, 1, 4, 3},
      {false, true, 3, 4, 1, 2},
      {true, true, 4, 3, 2, 1},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    rig.w(0x05, 0x11);  // mode 1, BG1 16x16
    rig.w(0x07, 0x04);
    rig.w(0x0B, 0x01);
    rig.solid_tile(0x1000, 0x22, 4, 1);
    rig.solid_tile(0x1000, 0x23, 4, 2);
    rig.solid_tile(0x1000, 0x32, 4, 3);
    rig.solid_tile(0x1000, 0x33, 4, 4);
    for (int i = 1; i <= 4; i++) rig.color((uint8_t)i, shade(i));
    rig.map_entry(0x0400, 1, 0, 0x22, 0, false, c.hflip, c.vflip);  // pixels 16..31, rows 0..15
    rig.w(0x2C, 0x01);
    rig.scroll(0, 0, 0x3FF);  // VOFS -1: output row r = layer row r
    rig.render();
    EXPECT_EQ(rig.px(16, 0), rgb_of(shade(c.tl)));
    EXPECT_EQ(rig.px(24, 7), rgb_of(shade(c.tr)));
    EXPECT_EQ(rig.px(23, 8), rgb_of(shade(c.bl)));
    EXPECT_EQ(rig.px(31, 15), rgb_of(shade(c.br)));
  }
}

TEST(PpuBackgrounds, ModeThreeEightBitPixelsIndexAllOfCgram) {
  PpuRig rig;
  rig.w(0x05, 0x03);
  rig.w(0x07, 0x04);
  rig.w(0x0B, 0x02);  // BG1 characters at $2000
  uint8_t pix[8][8];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) pix[y][x] = (uint8_t)(200 + x);
  rig.tile(0x2000, 1, 8, pix);
  for (int ty = 0; ty < 32; ty++)
    for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, ty, 1, 7);  // palette bits ignored
  for (int i = 200; i < 208; i++) rig.color((uint8_t)i, shade(i));
  rig.w(0x2C, 0x01);
  rig.render();
  for (int x = 0; x < 8; x++) EXPECT_EQ(rig.px(40 + x, 9), rgb_of(shade(200 + x))) << x;
}

TEST(PpuBackgrounds, ModeTwoOffsetPerTileShiftsColumns) {
  PpuRig rig;
  rig.w(0x05, 0x02);
  rig.w(0x07, 0x04);  // BG1 map $0400
  rig.w(0x09, 0x08);  // BG3 map $0800 supplies the offsets
  rig.w(0x0B, 0x01);
  column_layer(rig, 0x0400, 0x1000, 4);
  // BG3 row 0 (horizontal offsets), column 0: +8 for BG1 (bit 13).
  rig.vram(0x0800, 0x2000 | 8);
  // BG3 row 1 (vertical offsets), column 2: +16 rows for BG1, which the
  // column layer cannot show, so use a tile row change instead: row 2 of
  // the map shows tile 8 everywhere.
  for (int tx = 0; tx < 32; tx++) rig.map_entry(0x0400, tx, 2, 8);
  rig.vram(0x0800 + 32 + 2, 0x2000 | 16);
  rig.w(0x2C, 0x01);
  rig.scroll(0, 0, 0x3FF);  // VOFS -1
  rig.render();
  const int row = 3;
  EXPECT_EQ(rig.px(0, row), rgb_of(shade(1)));  // first column: no offsets
  EXPECT_EQ(rig.px(8, row), rgb_of(shade(3)));  // map column 2 from +8
  EXPECT_EQ(rig.px(15, row), rgb_of(shade(3)));
  EXPECT_EQ(rig.px(16, row), rgb_of(shade(3)));  // BG3 column 1 is 0: no offset
  EXPECT_EQ(rig.px(24, row), rgb_of(shade(8)));  // vertical +16 -> map row 2
  EXPECT_EQ(rig.px(32, row), rgb_of(shade(5)));
}

TEST(PpuBackgrounds, ModeOnePriorityOrder) {
  // BG1 tile priority and sprite priority decide who is in front.
  struct Case {
    const char *what;
    bool bg1_hi;
    int obj_prio;  // -1 no sprite
    bool bg3_hi, bg3_top;
    int expect;  // 1 BG1, 2 sprite, 3 BG3
  };
  const Case cases[] = {
      {"BG1 low over sprite 1", false, 1, false, false, 1},
      {"sprite 2 over BG1 low", false, 2, false, false, 2},
      {"BG1 high over sprite 2", true, 2, false, false, 1},
      {"sprite 3 over BG1 high", true, 3, false, false, 2},
      {"BG3 high with mode bit 3 over everything", true, 3, true, true, 3},
      {"BG3 high without mode bit 3 under BG1", false, -1, true, false, 1},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    rig.w(0x05, (uint8_t)(0x01 | (c.bg3_top ? 0x08 : 0)));
    rig.w(0x07, 0x04);
    rig.w(0x09, 0x0C);  // BG3 map $0C00
    rig.w(0x0B, 0x01);
    rig.w(0x0C, 0x02);
    rig.solid_tile(0x1000, 1, 4, 1);
    rig.solid_tile(0x2000, 1, 2, 2);
    rig.solid_tile(0x0000, 0, 4, 1);   // sprite tile 0 (OBSEL base 0)
    rig.color(1, bgr555(31, 0, 0));    // BG1
    rig.color(2, bgr555(0, 0, 31));    // BG3
    rig.color(129, bgr555(0, 31, 0));  // sprite
    for (int ty = 0; ty < 32; ty++)
      for (int tx = 0; tx < 32; tx++) {
        rig.map_entry(0x0400, tx, ty, 1, 0, c.bg1_hi);
        rig.map_entry(0x0C00, tx, ty, 1, 0, c.bg3_hi);
      }
    rig.hide_sprites();
    if (c.obj_prio >= 0) rig.sprite(0, 50, 50, 0, c.obj_prio << 4, false);
    rig.w(0x2C, 0x15);
    rig.render();
    uint32_t want = c.expect == 1 ? rgb8(31, 0, 0) : c.expect == 2 ? rgb8(0, 31, 0) : rgb8(0, 0, 31);
    EXPECT_EQ(rig.px(52, 52), want) << c.what;
  }
}

TEST(PpuBackgrounds, ModeSevenOutsideThePlane) {
  struct Case {
    uint8_t m7sel;
    bool drawn;
  };
  for (Case c : {Case{0x00, true}, Case{0x80, false}, Case{0xC0, true}}) {
    PpuRig rig;
    rig.w(0x05, 0x07);
    rig.w(0x1A, c.m7sel);
    rig.w(0x1B, 0x00);
    rig.w(0x1B, 0x01);
    rig.w(0x1E, 0x00);
    rig.w(0x1E, 0x01);
    rig.w16(0x0D, 0x1F00);  // M7HOFS -256: picture column 0 is plane x -256
    // Every character has colour 4 everywhere.
    for (int ch = 0; ch < 2; ch++)
      for (int i = 0; i < 64; i++) rig.ppu->mem.vram[ch * 64 + i] = (uint16_t)(4 << 8);
    rig.color(4, bgr555(31, 31, 0));
    rig.w(0x2C, 0x01);
    rig.render();
    EXPECT_EQ(rig.px(10, 10), c.drawn ? rgb8(31, 31, 0) : 0u) << (int)c.m7sel;
  }
}

TEST(PpuBackgrounds, LayerMaskHidesLayers) {
  PpuRig rig;
  mode1_bg1(rig);
  ppu_layer_mask = 0xFE;
  rig.render();
  EXPECT_EQ(rig.px(10, 10), 0u);
  ppu_layer_mask = 0xFF;
  rig.render();
  EXPECT_EQ(rig.px(10, 10), rgb_of(shade(2)));
}

TEST(PpuBackgrounds, WindowedLayerLeavesAHole) {
  PpuRig rig;
  mode1_bg1(rig);
  rig.widescreen(32);
  rig.color(0, bgr555(0, 0, 5));
  rig.w(0x23, 0x02);  // BG1 window 1
  rig.w(0x26, 0);
  rig.w(0x27, 40);
  rig.w(0x2E, 0x01);  // TMW: BG1 windowed on the main screen
  rig.render();
  // The window's edge at 0 stretches to -32: columns -32..40 are masked.
  EXPECT_EQ(rig.px(-32, 5), rgb8(0, 0, 5));
  EXPECT_EQ(rig.px(40, 5), rgb8(0, 0, 5));
  EXPECT_EQ(rig.px(41, 5), rgb_of(shade((41 / 8 & 7) + 1)));
}

TEST(PpuWideTilemap, DisabledCacheKeepsTheHardwareTilemap) {
  EXPECT_FALSE(wide_tilemap_enabled(0));
  EXPECT_FALSE(wide_tilemap_enabled(5));
  EXPECT_EQ(wide_tilemap_lookup(0, nullptr, -8, 0, 0, 0x1234), 0x1234);
  EXPECT_EQ(wide_tilemap_cache(2), nullptr);
}

TEST(PpuWideTilemap, CachedWordsDrawTheColumnsOutsideThePicture) {
  const size_t entries = (size_t)kWideTilemapW * kWideTilemapH;
  std::unique_ptr<uint16_t[]> cache(new uint16_t[entries]());
  std::unique_ptr<uint8_t[]> written(new uint8_t[entries / 8]());
  WideTilemapCache *c = wide_tilemap_cache(0);
  *c = WideTilemapCache{};
  c->enabled = 1;
  c->base = 0x0400;
  c->cache = cache.get();
  c->written = written.get();
  c->origin_x = 1024;  // world x of picture column 0

  PpuRig rig;
  mode1_bg1(rig);  // writes the whole map through VMDATA: cached as it goes
  // World tile column 127 (picture column -8) gets tile 5 straight into the cache.
  for (int ty = 0; ty < 32; ty++) {
    uint32_t idx = 127u | (uint32_t)ty << 12;
    cache[idx] = 5;
    written[idx >> 3] |= (uint8_t)(1u << (idx & 7));
  }
  rig.widescreen(16);
  rig.render();
  EXPECT_EQ(rig.px(-8, 20), rgb_of(shade(5)));
  EXPECT_EQ(rig.px(-9, 20), rgb_of(shade(((126 & 31) & 7) + 1)));  // not cached: the hardware map's column 30
  EXPECT_EQ(rig.px(0, 20), rgb_of(shade(1)));                      // inside the picture: the hardware map
  EXPECT_GT(c->stats[0].hits, 0u);
  *c = WideTilemapCache{};
}

TEST(PpuBackgrounds, ModeZeroLayerOrder) {
  // Two solid layers (or a layer and a sprite) over each other; the table
  // names which one shows.
  struct Case {
    const char *what;
    int back, front;  // layer 0..3, 4 = sprite
    bool back_hi, front_hi;
    int obj_prio;
  };
  const Case cases[] = {
      {"BG2 high over BG1 low", 0, 1, false, true, 0},
      {"BG1 low over BG2 low", 1, 0, false, false, 0},
      {"BG3 over BG4 at equal priority", 3, 2, true, true, 0},
      {"BG4 high over BG3 low", 2, 3, false, true, 0},
      {"BG3 high over sprite priority 0", 4, 2, false, true, 0},
      {"sprite priority 0 over BG3 low", 2, 4, false, false, 0},
      {"sprite priority 1 over BG4 high", 3, 4, true, false, 1},
      {"BG2 low over sprite priority 1", 4, 1, false, false, 1},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    mode0_layers(rig);
    rig.solid_tile(0x0000, 0, 4, 1);  // sprite tile
    rig.hide_sprites();
    uint8_t tm = 0;
    const int layers[2] = {c.back, c.front};
    const bool his[2] = {c.back_hi, c.front_hi};
    for (int k = 0; k < 2; k++) {
      int n = layers[k];
      if (n == 4) {
        rig.sprite(0, 40, 40, 0, c.obj_prio << 4, false);
        rig.color(129, shade(40 + k));
        tm |= 0x10;
        continue;
      }
      for (int ty = 0; ty < 32; ty++)
        for (int tx = 0; tx < 32; tx++) rig.map_entry((uint16_t)(0x0400 * (n + 1)), tx, ty, 1, 0, his[k]);
      rig.color((uint8_t)(n * 32 + 1), shade(40 + k));
      tm |= (uint8_t)(1 << n);
    }
    rig.w(0x2C, tm);
    rig.render();
    EXPECT_EQ(rig.px(42, 42), rgb_of(shade(41))) << c.what;
  }
}

TEST(PpuBackgrounds, ModeSevenFlips) {
  for (int sel : {0, 1, 2, 3}) {
    PpuRig rig;
    rig.w(0x05, 0x07);
    rig.w(0x1A, (uint8_t)sel);
    rig.w16(0x1B, 0x0100);
    rig.w16(0x1E, 0x0100);
    // Tile (tx, ty) of the top-left 32x32 tiles uses character 1 + (tx + ty) % 7
    // whose pixels all have that colour.
    for (int ty = 0; ty < 32; ty++)
      for (int tx = 0; tx < 32; tx++) {
        uint16_t &w = rig.ppu->mem.vram[ty * 128 + tx];
        w = (uint16_t)((w & 0xFF00) | (1 + (tx + 3 * ty) % 7));
      }
    for (int ch = 1; ch <= 7; ch++) {
      for (int i = 0; i < 64; i++) {
        uint16_t &w = rig.ppu->mem.vram[ch * 64 + i];
        w = (uint16_t)((w & 0x00FF) | ch << 8);
      }
      rig.color((uint8_t)ch, shade(ch));
    }
    rig.w(0x2C, 0x01);
    rig.render();
    for (int x : {3, 100, 250}) {
      for (int row : {5, 120}) {
        int line = row + 1;
        int px = (sel & 1) ? 255 - x : x;
        int py = (sel & 2) ? 255 - line : line;
        int ch = 1 + (px / 8 + 3 * (py / 8)) % 7;
        EXPECT_EQ(rig.px(x, row), rgb_of(shade(ch))) << "M7SEL " << sel << " at " << x << "," << row;
      }
    }
  }
}

TEST(PpuBackgrounds, ModeSevenGoesToItsExtraLayerSlot) {
  PpuRig rig;
  rig.w(0x05, 0x07);
  rig.w16(0x1B, 0x0100);
  rig.w16(0x1E, 0x0100);
  for (int i = 0; i < 64; i++) rig.ppu->mem.vram[i] = (uint16_t)(3 << 8);  // character 0 all colour 3
  rig.color(3, bgr555(9, 9, 9));
  rig.w(0x2C, 0x01);
  std::vector<uint32_t> slot(256 * 224, 0x5A5A5A5A);
  ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 0, slot.data(), 1024));
  ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 0, 0, 100, 256, 10, 1));  // rows 100..109
  rig.render();
  EXPECT_EQ(slot[105 * 256 + 30], 0xFF000000u | rgb8(9, 9, 9));
  EXPECT_EQ(rig.px(30, 105), 0u);  // exclusive: only in the slot
  EXPECT_EQ(rig.px(30, 110), rgb8(9, 9, 9));
  EXPECT_EQ(slot[110 * 256 + 30], 0u);  // rows outside the rectangle are only cleared
}

TEST(PpuSprites, ObjWindowHidesSpritesOnTheMainScreen) {
  PpuRig rig;
  rig.solid_tile(0, 0, 4, 1);
  rig.color(129, bgr555(0, 31, 0));
  rig.hide_sprites();
  rig.sprite(0, 96, 10, 0, 0, false);
  rig.sprite(1, 120, 10, 0, 0, false);
  rig.w(0x2C, 0x10);
  rig.w(0x2E, 0x10);  // OBJ windowed on the main screen
  rig.w(0x25, 0x02);  // OBJ window 1
  rig.w(0x26, 100);
  rig.w(0x27, 119);
  rig.render();
  EXPECT_EQ(rig.px(99, 10), rgb8(0, 31, 0));
  EXPECT_EQ(rig.px(100, 10), 0u);
  EXPECT_EQ(rig.px(119, 10), 0u);
  EXPECT_EQ(rig.px(120, 10), rgb8(0, 31, 0));
}

TEST(PpuBackgrounds, WindowWideningReachesIntoTheMargins) {
  PpuRig rig;
  mode1_bg1(rig);
  rig.widescreen(40);
  rig.color(0, bgr555(0, 0, 5));
  rig.w(0x23, 0x02);  // BG1 window 1 at 200..255
  rig.w(0x26, 200);
  rig.w(0x27, 250);
  rig.w(0x2E, 0x01);
  ppu_set_packed_bits(rig.ppu, 0x01, 0x01);  // widen window 1 of BG1 by the margins
  rig.render();
  // 200 - 40 .. 250 + 40 is masked.
  EXPECT_NE(rig.px(159, 5), rgb8(0, 0, 5));
  EXPECT_EQ(rig.px(160, 5), rgb8(0, 0, 5));
  EXPECT_EQ(rig.px(290, 5), rgb8(0, 0, 5));
  EXPECT_NE(rig.px(291, 5), rgb8(0, 0, 5));
}

TEST(PpuBackgrounds, KeepLinesHoldALayerInsideThePictureOnThoseLines) {
  PpuRig rig;
  mode1_bg1(rig);
  rig.widescreen(16);
  rig.color(0, bgr555(0, 0, 5));
  ppu_set_layer_keep_lines(rig.ppu, 0, 50, 60);
  rig.render();
  EXPECT_EQ(rig.px(-5, 48), rgb_of(shade(8)));  // line 49: extended
  EXPECT_EQ(rig.px(-5, 49), rgb8(0, 0, 5));     // line 50: kept inside
  EXPECT_EQ(rig.px(-5, 58), rgb8(0, 0, 5));     // line 59
  EXPECT_EQ(rig.px(-5, 59), rgb_of(shade(8)));  // line 60: extended again
}

TEST(PpuBackgrounds, ModeSevenMosaicBlocks) {
  PpuRig rig;
  rig.w(0x05, 0x07);
  rig.w16(0x1B, 0x0100);
  rig.w16(0x1E, 0x0100);
  // Character 0 everywhere; its pixel (x, y) has colour 1 + x + 8 * (y & 1).
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) {
      uint16_t &w = rig.ppu->mem.vram[y * 8 + x];
      w = (uint16_t)((w & 0x00FF) | (1 + x + 8 * (y & 1)) << 8);
    }
  for (int i = 1; i <= 16; i++) rig.color((uint8_t)i, shade(i));
  rig.w(0x2C, 0x01);
  rig.w(0x06, 0x31);  // size 4, BG1
  rig.render();
  for (int row : {10, 11, 12, 13}) {
    int line = row + 1;
    int y = line - line % 4;
    for (int x : {0, 3, 4, 7, 9, 254}) {
      int run = x - x % 4;
      EXPECT_EQ(rig.px(x, row), rgb_of(shade(1 + (run & 7) + 8 * (y & 1)))) << x << "," << row;
    }
  }
}

TEST(PpuWideTilemap, WritesLandAtTheirWorldPosition) {
  struct Case {
    uint16_t addr;  // VRAM word
    int direction;
    int x, y;  // expected world tile, or x = -1 for ignored
  };
  // Base $1000, two pages, origin x 300 (block 1), world row base 40 (tile
  // row 5): hardware rows 5..31 are world rows 5..31, rows 0..4 wrap to 32..36.
  const Case cases[] = {
      {0x10A5, 1, 69, 5},   // page 0, row 5: the block right of the origin's
      {0x14A5, 1, 37, 5},   // page 1 has the origin block's parity: block 1
      {0x10A5, -1, 5, 5},   // a negative direction takes the block to the left
      {0x1045, 1, 69, 34},  // row 2 lies above the base row: world row 34
      {0x1800, 1, -1, 0},   // beyond the two pages
      {0x0FFF, 1, -1, 0},   // below the base
  };
  const size_t entries = (size_t)kWideTilemapW * kWideTilemapH;
  std::unique_ptr<uint16_t[]> cache(new uint16_t[entries]());
  std::unique_ptr<uint8_t[]> written(new uint8_t[entries / 8]());
  std::unique_ptr<uint8_t[]> stale(new uint8_t[entries / 8]);
  for (const Case &c : cases) {
    std::memset(written.get(), 0, entries / 8);
    std::memset(stale.get(), 0xFF, entries / 8);
    WideTilemapCache *w = wide_tilemap_cache(1);
    *w = WideTilemapCache{};
    w->enabled = 1;
    w->pages = 1;
    w->base = 0x1000;
    w->origin_x = 300;
    w->row_base = 40;
    w->direction = c.direction;
    w->cache = cache.get();
    w->written = written.get();
    w->stale = stale.get();
    wide_tilemap_note_write(c.addr, 0xBEEF);
    size_t set = 0;
    for (size_t i = 0; i < entries / 8; i++) set += __builtin_popcount(written[i]);
    if (c.x < 0) {
      EXPECT_EQ(set, 0u) << std::hex << c.addr;
    } else {
      uint32_t idx = (uint32_t)c.x | (uint32_t)c.y << 12;
      EXPECT_EQ(set, 1u) << std::hex << c.addr;
      EXPECT_EQ(cache[idx], 0xBEEF) << std::hex << c.addr;
      EXPECT_TRUE(written[idx >> 3] & (1 << (idx & 7))) << std::hex << c.addr;
      EXPECT_FALSE(stale[idx >> 3] & (1 << (idx & 7))) << std::hex << c.addr;
    }
    *w = WideTilemapCache{};
  }
}

TEST(PpuWideTilemap, PeriodFillRepeatsTheVisibleRow) {
  PpuRig rig;
  // Row 3 of a 64-wide map at $0400 repeats with period 4 from column 10;
  // column 9 holds something else.
  for (int col = 0; col < 64; col++) {
    uint16_t addr = (uint16_t)(0x0400 + ((col & 32) ? 0x400 : 0) + 3 * 32 + (col & 31));
    rig.ppu->mem.vram[addr] = (uint16_t)(0x100 + col % 4);
  }
  rig.ppu->mem.vram[0x0400 + 3 * 32 + 9] = 0x555;
  WideTilemapCache *w = wide_tilemap_cache(0);
  *w = WideTilemapCache{};
  w->enabled = 1;
  w->period_fill = 1;
  w->base = 0x0400;
  ASSERT_TRUE(wide_tilemap_enabled(0));
  // Picture column -8 shows map column 9 when column 0 shows map column 10.
  uint16_t got = wide_tilemap_lookup(0, rig.ppu->mem.vram, -8, 24, 0x0400 + 3 * 32 + 9, 0x555);
  EXPECT_EQ(got, 0x100 + 9 % 4);
  EXPECT_EQ(w->stats[0].period_fills, 1u);
  // Inside the picture the hardware word stays.
  EXPECT_EQ(wide_tilemap_lookup(0, rig.ppu->mem.vram, 8, 24, 0x0400 + 3 * 32 + 11, 0x777), 0x777);
  // A row without a period falls back to the fill tile.
  rig.ppu->mem.vram[0x0400 + 3 * 32 + 20] = 0x999;
  w->period_memo[3].valid = 0;
  w->fill_tile_plus1 = 0x42 + 1;
  EXPECT_EQ(wide_tilemap_lookup(0, rig.ppu->mem.vram, -8, 24, 0x0400 + 3 * 32 + 9, 0x555), 0x42);
  *w = WideTilemapCache{};
}

// A run of a layer cut inside a tile (here by a window's edges) shows the
// same pixels in its columns as the uncut run: random memories, modes,
// tile sizes, flips, scrolls and extra-column widths, the window's edges at
// random columns.
TEST(PpuBackgrounds, RunsCutInsideATileMatchTheUncutRun) {
  std::mt19937 rng(20261218);
  auto rnd = [&](uint32_t n) { return (uint32_t)(rng() % n); };
  static const uint8_t kModes[] = {0x00, 0x01, 0x03, 0x11, 0x13};  // BG modes; bit 4: BG1 16x16
  for (int round = 0; round < 60; round++) {
    PpuRig rig;
    for (auto &v : rig.ppu->mem.vram) v = (uint16_t)rng();
    for (auto &c : rig.ppu->mem.cgram) c = (uint16_t)rng();
    rig.w(0x05, kModes[rnd(sizeof kModes)]);
    rig.w(0x07, (uint8_t)rng());  // BG1 map, any size
    rig.w(0x0B, (uint8_t)rng());
    rig.scroll(0, (int)rnd(1024), (int)rnd(1024));
    rig.w(0x2C, 0x01);  // BG1 alone on the main screen
    rig.widescreen((int)rnd(100));
    rig.render();
    const std::vector<uint32_t> whole = rig.frame;

    const int l = 1 + (int)rnd(250), r = l + (int)rnd((uint32_t)(255 - l));
    rig.w(0x23, 0x02);  // BG1 window 1 over [l, r]
    rig.w(0x26, (uint8_t)l);
    rig.w(0x27, (uint8_t)r);
    rig.w(0x2E, 0x01);
    rig.render();
    const uint32_t backdrop = rig.px(l, 100);
    for (int row = 0; row < 224; row += 3)
      for (int x = -rig.W; x < 256 + rig.W; x++) {
        const uint32_t want = (x >= l && x <= r) ? backdrop : whole[(size_t)row * rig.width() + x + rig.W];
        ASSERT_EQ(rig.px(x, row), want) << "round " << round << " row " << row << " x " << x << " window " << l
                                        << ".." << r;
      }
  }
}

// A stretch of one blank tilemap entry is passed over whole: the first tile
// after it, at every distance within the 32-entry row and across into the
// second half of a 64-wide map, is drawn where it stands.
TEST(PpuBackgrounds, TileAfterABlankStretchIsDrawnWhereItStands) {
  PpuRig rig;
  rig.w(0x05, 0x01);
  rig.w(0x07, 0x05);  // BG1 map at $0400, 64 entries wide
  rig.w(0x0B, 0x01);
  rig.solid_tile(0x1000, 1, 4, 3);
  rig.color(0, bgr555(0, 0, 9));
  rig.color(3, bgr555(31, 0, 0));
  rig.w(0x2C, 0x01);
  // Row ty: blank entries (tile 0, all clear) up to column 1 + ty, then tile 1.
  for (int ty = 0; ty < 28; ty++)
    for (int tx = 0; tx < 64; tx++) rig.map_entry(0x0400, tx, ty, tx == 1 + ty ? 1 : 0);
  for (int hofs : {0, 120}) {
    rig.scroll(0, hofs, -1 & 0x3FF);  // output row r shows layer row r
    rig.render();
    for (int ty = 0; ty < 28; ty++) {
      const int x = 8 * (1 + ty) - hofs;
      for (int col = x - 1; col <= x + 8; col++) {
        if (col < 0 || col > 255) continue;
        const bool tile = col >= x && col < x + 8;
        EXPECT_EQ(rig.px(col, 8 * ty + 3), tile ? rgb8(31, 0, 0) : rgb8(0, 0, 9)) << "row " << ty << " column " << col;
      }
    }
  }
}
