// Scanline renderer: sprite evaluation and placement in the extra columns,
// limits, spans and windows, colour math, brightness and forced blank.
#include "tests/ppu/ppu_fixture.h"

namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

// Sprite-only screen: 4bpp tile 0 and tile 1 solid colours 1 and 2, OBJ
// palette 0 colours red and green, black backdrop.
void sprite_scene(PpuRig &rig) {
  rig.w(0x01, 0x00);  // OBSEL: 8/16, tiles at word 0
  rig.solid_tile(0, 0, 4, 1);
  rig.solid_tile(0, 1, 4, 2);
  rig.solid_tile(0, 16, 4, 1);  // second row of a 16x16 sprite made of tile 0
  rig.solid_tile(0, 17, 4, 1);
  rig.color(128 + 1, bgr555(31, 0, 0));
  rig.color(128 + 2, bgr555(0, 31, 0));
  rig.hide_sprites();
  rig.w(0x2C, 0x10);  // TM: OBJ
}

const uint32_t kRed = rgb8(31, 0, 0);
const uint32_t kGreen = rgb8(0, 31, 0);

}  // namespace

TEST(PpuSprites, PlacementAcrossTheExtraColumns) {
  struct Case {
    const char *what;
    int x9, L, R;
    int override2;  // -1 off, 0 sprite's bit clear, 1 set
    int expect;     // first column drawn, or 999 for not drawn
  };
  const Case cases[] = {
      {"X9 300 inside the right margin", 300, 64, 64, -1, 300},
      {"X9 300 beyond R = 32 wraps to -212", 300, 64, 32, -1, 999},
      {"override clear sends X9 280 left", 280, 64, 64, 0, 999},
      {"override set keeps X9 280", 280, 64, 64, 1, 280},
      {"override ignores X9 below 256", 200, 64, 64, 0, 200},
      {"X9 500 is column -12", 500, 64, 64, -1, -12},
      {"X9 448 is column -64, still in range", 448, 64, 64, -1, -64},
      {"X9 255 in the classic picture", 255, 0, 0, -1, 255},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    sprite_scene(rig);
    rig.widescreen(64);
    ppu_set_widescreen_margins(rig.ppu, c.L, c.R, 0);
    rig.sprite(5, c.x9, 20, 0, 0x00, false);
    if (c.override2 >= 0) {
      uint8_t map[16] = {};
      if (c.override2) map[0] = 1 << 5;
      ppu_set_override_block2(rig.ppu, map);
    }
    rig.render(kPpuRenderWholeLine, kUntouched);
    int first = 999;
    for (int x = -64; x < 320 && first == 999; x++)
      if (rig.px(x, 21) == kRed) first = x;
    EXPECT_EQ(first, c.expect) << c.what;
    if (c.expect != 999) {
      int visible = 0;
      for (int x = c.expect; x < c.expect + 8; x++) visible += rig.px(x, 21) == kRed;
      EXPECT_EQ(visible, std::min(8, 256 + c.R - c.expect)) << c.what;
    }
  }
}

TEST(PpuSprites, RangeOverStopsAtThirtyTwoUnlessLimitsAreOff) {
  for (bool no_limits : {false, true}) {
    PpuRig rig;
    sprite_scene(rig);
    for (int i = 0; i < 33; i++) rig.sprite(i, i * 7, 50, 0, 0x00, false);
    uint32_t flags = kPpuRenderWholeLine | (no_limits ? (uint32_t)kPpuRenderNoSpriteLimits : 0u);
    rig.render(flags);
    // Sprite 32 covers 224..231; only it reaches column 230.
    EXPECT_EQ(rig.px(230, 51) == kRed, no_limits);
    EXPECT_EQ(rig.px(0, 51), kRed);
    EXPECT_EQ((ppu_read(rig.ppu, 0x3E) >> 6) & 1, no_limits ? 0 : 1);
  }
}

TEST(PpuSprites, TimeOverDropsTheEarliestEvaluatedSprites) {
  PpuRig rig;
  sprite_scene(rig);
  // 18 large (16x16) sprites = 36 tiles; drawing runs from sprite 17 down, so
  // the 35th tile is sprite 0's first. Tiles 4, 5, 20, 21 make a red 16x16.
  for (int t : {4, 5, 20, 21}) rig.solid_tile(0, t, 4, 1);
  for (int i = 0; i < 18; i++) rig.sprite(i, i * 14, 60, 4, 0x00, true);
  rig.render();
  EXPECT_EQ(rig.px(14 + 15, 61), kRed);  // sprite 1's last column
  EXPECT_EQ(rig.px(5, 61), 0u);          // sprite 0 dropped
  EXPECT_EQ(ppu_read(rig.ppu, 0x3E) & 0xC0, 0x80);
  // Limits clear at the next frame start.
  rig.hide_sprites();
  rig.render();
  EXPECT_EQ(ppu_read(rig.ppu, 0x3E) & 0xC0, 0x00);
}

TEST(PpuSprites, FirstEvaluatedIsOnTopAndRotationChangesTheOrder) {
  for (int rotate : {0, 1}) {
    PpuRig rig;
    sprite_scene(rig);
    rig.sprite(0, 100, 30, 0, 0x00, false);  // red
    rig.sprite(1, 104, 30, 1, 0x00, false);  // green, overlaps 104..107
    if (rotate) {
      rig.w(0x02, 0x02);  // OAMADDL = 2 -> first sprite 1
      rig.w(0x03, 0x80);
    }
    rig.render();
    EXPECT_EQ(rig.px(100, 31), kRed);
    EXPECT_EQ(rig.px(105, 31), rotate ? kGreen : kRed);
    EXPECT_EQ(rig.px(110, 31), kGreen);
  }
}

TEST(PpuSprites, InterlaceHalvesTheHeightAndTakesEveryOtherRow) {
  PpuRig rig;
  sprite_scene(rig);
  // 8x8 tile 2: row r has colour 1 for even rows, 2 for odd rows.
  uint8_t pix[8][8];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) pix[y][x] = (uint8_t)(y % 2 ? 2 : 1);
  rig.tile(0, 2, 4, pix);
  rig.sprite(0, 40, 100, 2, 0x00, false);
  rig.w(0x33, 0x02);
  rig.render();  // first frame: parity 1 -> row 2r + 0 (even): red
  EXPECT_EQ(rig.px(40, 100), kRed);
  EXPECT_EQ(rig.px(40, 103), kRed);
  EXPECT_EQ(rig.px(40, 104), 0u);  // only 4 lines tall
  rig.render();                    // parity 0 -> odd rows
  EXPECT_EQ(rig.px(40, 100), kGreen);
}

TEST(PpuRender, WidenedFrameWithoutMarginsLeavesExtraColumnsAlone) {
  PpuRig rig;
  ppu_set_widescreen_width(rig.ppu, 64);
  rig.W = 64;
  rig.color(0, bgr555(0, 0, 31));
  rig.render(kPpuRenderWholeLine, kUntouched);
  for (int row : {0, 100, 223}) {
    EXPECT_EQ(rig.frame[(size_t)row * 384 + 63], kUntouched);
    EXPECT_EQ(rig.frame[(size_t)row * 384 + 64], rgb8(0, 0, 31));
    EXPECT_EQ(rig.frame[(size_t)row * 384 + 319], rgb8(0, 0, 31));
    EXPECT_EQ(rig.frame[(size_t)row * 384 + 320], kUntouched);
  }
}

TEST(PpuRender, ForcedBlankClearsTheRowAndTheSlotRow) {
  PpuRig rig;
  rig.widescreen(32);
  rig.color(0, 0x7FFF);
  std::vector<uint32_t> slot(320 * 224, 0x12345678);
  ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 0, slot.data(), 320 * 4));
  ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 0, -32, 0, 320, 224, 0));
  rig.w(0x00, 0x8F);
  rig.render(kPpuRenderWholeLine, kUntouched);
  for (int x = 0; x < 320; x++) {
    ASSERT_EQ(rig.frame[(size_t)5 * 320 + x], 0u) << x;
    ASSERT_EQ(slot[(size_t)5 * 320 + x], 0u) << x;
  }
}

TEST(PpuRender, BrightnessScalesEveryChannel) {
  for (int b : {0, 1, 7, 15}) {
    PpuRig rig;
    rig.color(0, bgr555(31, 16, 1));
    rig.w(0x00, (uint8_t)b);
    rig.render();
    EXPECT_EQ(rig.px(0, 0), rgb8(31, 16, 1, b)) << "brightness " << b;
  }
  PpuRig rig;
  rig.color(0, 0x7FFF);
  rig.w(0x00, 7);
  rig.render();
  EXPECT_EQ(rig.px(10, 10), 0x777777u);  // 255 * 7 / 15, rounded down
}

TEST(PpuSpans, LayerSpanRules) {
  struct Case {
    const char *what;
    int layer;
    uint8_t ext, mask_a, mask_b, designated;
    uint8_t keep_first, keep_end;
    int line;
    int lo, hi;
  };
  const Case cases[] = {
      {"BG1 free", 0, 0, 0, 0, 0, 0, 0, 10, -40, 295},
      {"BG2 not in extension mask", 1, 1, 0, 0, 0, 0, 0, 10, 0, 255},
      {"BG2 in extension mask", 1, 2, 0, 0, 0, 0, 0, 10, -40, 295},
      {"BG1 kept by mask A", 0, 0, 1, 0, 0, 0, 0, 10, 0, 255},
      {"BG1 repeated by mask B", 0, 0, 0, 1, 0, 0, 0, 10, 0, 255},
      {"BG1 inside its line range", 0, 0, 0, 0, 0, 5, 20, 10, 0, 255},
      {"BG1 at the range end", 0, 0, 0, 0, 0, 5, 10, 10, -40, 295},
      {"BG3 never extends", 2, 0, 0, 0, 0, 0, 0, 10, 0, 255},
      {"BG3 designated extends despite masks", 2, 1, 4, 4, 3, 0, 30, 10, -40, 295},
      {"OBJ free", 4, 0, 0, 0, 0, 0, 0, 10, -40, 295},
      {"OBJ kept by mask A bit 4", 4, 0, 0x10, 0, 0, 0, 0, 10, 0, 255},
      {"colour window span", 5, 0, 0xFF, 0, 0, 0, 0, 10, -40, 295},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    rig.widescreen(64);
    ppu_set_widescreen_margins(rig.ppu, 40, 40, 0);
    ppu_set_layer_nibble(rig.ppu, c.ext);
    ppu_set_layer_mask_a(rig.ppu, c.mask_a);
    ppu_set_layer_mask_b(rig.ppu, c.mask_b);
    ppu_set_designated_layer(rig.ppu, c.designated - 1, 0, 0);
    if (c.layer < 4) ppu_set_layer_keep_lines(rig.ppu, c.layer, c.keep_first, c.keep_end);
    LayerSpans sp;
    ppu_layer_spans(rig.ppu, c.layer, c.line, &sp);
    EXPECT_EQ(sp.count, 1) << c.what;
    EXPECT_EQ(sp.edges[0], c.lo) << c.what;
    EXPECT_EQ(sp.edges[1], c.hi + 1) << c.what;
    EXPECT_EQ(sp.mask, 0) << c.what;
  }
}

TEST(PpuSpans, WindowSegments) {
  struct Case {
    const char *what;
    int layer;
    bool extend;
    uint8_t sel;  // window nibble of the layer
    uint8_t wh[4];
    uint8_t widen;  // window select for widening (layer bit set when non-zero)
    std::vector<int> edges;
    uint8_t mask;
  };
  const Case cases[] = {
      {"no window", 0, true, 0x0, {0, 0, 0, 0}, 0, {-64, 320}, 0},
      {"window 1 inside", 0, false, 0x2, {10, 20, 0, 0}, 0, {0, 10, 21, 256}, 0b010},
      {"window 1 inverted", 0, false, 0x3, {10, 20, 0, 0}, 0, {0, 10, 21, 256}, 0b101},
      {"both windows OR", 0, false, 0xA, {10, 20, 15, 30}, 0, {0, 10, 15, 21, 31, 256}, 0b1110},
      {"empty window inverted covers all", 0, false, 0x3, {50, 40, 0, 0}, 0, {0, 256}, 0b1},
      {"edges at 0 and 255 stretch for BG", 0, true, 0x2, {0, 255, 0, 0}, 0, {-64, 320}, 0b1},
      {"edge at 0 stretches alone", 0, true, 0x2, {0, 100, 0, 0}, 0, {-64, 101, 320}, 0b01},
      {"OBJ edge at 255 stretches", 4, true, 0x8, {0, 0, 128, 255}, 0, {-64, 128, 320}, 0b10},
      {"colour window 0..255 stretches", 5, true, 0x2, {0, 255, 0, 0}, 0, {-64, 320}, 0b1},
      {"colour window 0..100 does not", 5, true, 0x2, {0, 100, 0, 0}, 0, {-64, 0, 101, 320}, 0b010},
      {"colour window 10..255 does not", 5, true, 0x2, {10, 255, 0, 0}, 0, {-64, 10, 256, 320}, 0b010},
      {"widened window 1", 0, true, 0x2, {10, 20, 0, 0}, 1, {-64, -54, 85, 320}, 0b010},
      {"widening clipped to the span", 0, false, 0x2, {10, 20, 0, 0}, 1, {0, 85, 256}, 0b01},
      {"widening only the selected window", 0, true, 0xA, {10, 20, 200, 210}, 2, {-64, 10, 21, 136, 275, 320}, 0b01010},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    rig.widescreen(64);
    if (!c.extend) ppu_set_layer_mask_a(rig.ppu, 0x1F);
    uint8_t reg = c.layer < 2 ? 0x23 : c.layer < 4 ? 0x24 : 0x25;
    rig.w(reg, (uint8_t)(c.sel << ((c.layer & 1) * 4)));
    for (int i = 0; i < 4; i++) rig.w((uint8_t)(0x26 + i), c.wh[i]);
    if (c.widen) ppu_set_packed_bits(rig.ppu, (uint8_t)(1 << c.layer), c.widen);
    LayerSpans sp;
    ppu_window_spans(rig.ppu, c.layer, 50, &sp);
    std::vector<int> edges(sp.edges, sp.edges + sp.count + 1);
    EXPECT_EQ(edges, c.edges) << c.what;
    EXPECT_EQ(sp.mask, c.mask) << c.what;
  }
}

TEST(PpuRender, ColourWindowStretchesOnlyWhenItCoversThePicture) {
  for (int left : {0, 10}) {
    PpuRig rig;
    rig.widescreen(64);
    rig.color(0, bgr555(31, 0, 0));
    rig.w(0x25, 0x20);  // colour window: window 1 enabled
    rig.w(0x26, (uint8_t)left);
    rig.w(0x27, 255);
    rig.w(0x30, 0x40);  // keep colour inside the window only
    rig.render();
    EXPECT_EQ(rig.px(-64, 3), left == 0 ? kRed : 0u);
    EXPECT_EQ(rig.px(319, 3), left == 0 ? kRed : 0u);
    EXPECT_EQ(rig.px(9, 3), left == 0 ? kRed : 0u);
    EXPECT_EQ(rig.px(10, 3), kRed);
    EXPECT_EQ(rig.px(255, 3), kRed);
  }
}

// Mode 1: BG1 solid colour 1 on the main screen, BG2 solid colour 17 on the
// sub screen.
TEST(PpuColourMath, AddSubtractHalveAndFixedColour) {
  // Full brightness takes the lane-wise path, others the tables.
  for (int bright : {15, 9}) {
    const int c1[3] = {20, 10, 4}, c17[3] = {15, 25, 8}, fx[3] = {3, 6, 9};
    auto clamp = [](int v) { return v > 31 ? 31 : v < 0 ? 0 : v; };
    auto mix = [&](const int *a, const int *b, int sign, bool half) {
      int r[3];
      for (int i = 0; i < 3; i++) {
        r[i] = sign > 0 ? a[i] + b[i] : std::max(a[i] - b[i], 0);
        r[i] = half ? r[i] / 2 : clamp(r[i]);
      }
      return rgb8(r[0], r[1], r[2], bright);
    };
    struct Case {
      const char *what;
      uint8_t cgwsel, cgadsub, ts;
      uint32_t expect;
    };
    const Case cases[] = {
        {"add sub screen", 0x02, 0x01, 0x02, mix(c1, c17, 1, false)},
        {"add sub screen halved", 0x02, 0x41, 0x02, mix(c1, c17, 1, true)},
        {"subtract sub screen", 0x02, 0x81, 0x02, mix(c1, c17, -1, false)},
        {"subtract halved", 0x02, 0xC1, 0x02, mix(c1, c17, -1, true)},
        {"add fixed colour", 0x00, 0x01, 0x02, mix(c1, fx, 1, false)},
        {"fixed colour halved", 0x00, 0x41, 0x02, mix(c1, fx, 1, true)},
        {"sub backdrop gives fixed colour unhalved", 0x02, 0x41, 0x00, mix(c1, fx, 1, false)},
        {"BG1 not selected", 0x02, 0x02, 0x02, rgb8(20, 10, 4, bright)},
        {"math prevented everywhere", 0x32, 0x01, 0x02, rgb8(20, 10, 4, bright)},
        {"colour clipped everywhere, no math", 0xC0, 0x00, 0x02, 0u},
        {"clipped to black then add fixed", 0xC0, 0x01, 0x02, rgb8(3, 6, 9, bright)},
    };
    for (const Case &c : cases) {
      PpuRig rig;
      rig.w(0x05, 0x01);
      rig.w(0x07, 0x04);  // BG1 map at word $0400
      rig.w(0x08, 0x08);  // BG2 map at word $0800
      rig.w(0x0B, 0x11);  // characters at $1000
      rig.solid_tile(0x1000, 1, 4, 1);
      for (int ty = 0; ty < 32; ty++)
        for (int tx = 0; tx < 32; tx++) {
          rig.map_entry(0x0400, tx, ty, 1, 0);
          rig.map_entry(0x0800, tx, ty, 1, 1);
        }
      rig.color(1, bgr555(c1[0], c1[1], c1[2]));
      rig.color(17, bgr555(c17[0], c17[1], c17[2]));
      rig.w(0x32, (uint8_t)(0x20 | fx[0]));
      rig.w(0x32, (uint8_t)(0x40 | fx[1]));
      rig.w(0x32, (uint8_t)(0x80 | fx[2]));
      rig.w(0x2C, 0x01);
      rig.w(0x2D, c.ts);
      rig.w(0x30, c.cgwsel);
      rig.w(0x31, c.cgadsub);
      rig.w(0x00, (uint8_t)bright);
      // A colour window 0..100 that no case consults splits the row into
      // segments of 101 and 155 columns.
      rig.w(0x25, 0x20);
      rig.w(0x26, 0);
      rig.w(0x27, 100);
      rig.render();
      EXPECT_EQ(rig.px(77, 77), c.expect) << c.what << " at brightness " << bright;
      // Lone columns at a segment's end take the one-pixel path.
      EXPECT_EQ(rig.px(100, 77), c.expect) << c.what << " at brightness " << bright;
      EXPECT_EQ(rig.px(255, 77), c.expect) << c.what << " at brightness " << bright;
    }
  }
}

TEST(PpuColourMath, WindowSelectsWhereMathApplies) {
  PpuRig rig;
  rig.color(0, bgr555(10, 10, 10));
  rig.w(0x32, 0xE0 | 5);  // fixed colour (5, 5, 5)
  rig.w(0x25, 0x20);      // colour window 1
  rig.w(0x26, 100);
  rig.w(0x27, 149);
  rig.w(0x30, 0x10);  // math only inside the window (prevent outside)
  rig.w(0x31, 0x20);  // backdrop takes part
  rig.render();
  EXPECT_EQ(rig.px(99, 0), rgb8(10, 10, 10));
  EXPECT_EQ(rig.px(100, 0), rgb8(15, 15, 15));
  EXPECT_EQ(rig.px(149, 0), rgb8(15, 15, 15));
  EXPECT_EQ(rig.px(150, 0), rgb8(10, 10, 10));
}

// The renderer keeps the converted palette and the per-line sprite lists
// between lines and frames; whatever changes CGRAM, OAM or the brightness
// between two lines, by a port write or straight in memory, shows on the
// next line drawn.
TEST(PpuKeptTables, ChangesBetweenLinesShowOnTheNextLine) {
  PpuRig rig;
  sprite_scene(rig);
  rig.sprite(3, 40, 9, 0, 0x00, false);  // lines 10..17 (rows 9..16)
  rig.begin();
  for (int line = 0; line <= 10; line++) ppu_render_line(rig.ppu, line);
  // Row 9: the sprite in red over a black backdrop.
  EXPECT_EQ(rig.px(40, 9), kRed);
  EXPECT_EQ(rig.px(100, 9), 0u);
  // By hand: the backdrop and the sprite's colour change, the sprite moves.
  rig.ppu->mem.cgram[0] = bgr555(0, 0, 31);
  rig.ppu->mem.cgram[128 + 1] = bgr555(31, 31, 0);
  rig.ppu->mem.oam[3 * 4] = 60;
  ppu_render_line(rig.ppu, 11);
  EXPECT_EQ(rig.px(100, 10), rgb8(0, 0, 31));
  EXPECT_EQ(rig.px(40, 10), rgb8(0, 0, 31));
  EXPECT_EQ(rig.px(60, 10), rgb8(31, 31, 0));
  // Through the ports: brightness 7 and another backdrop colour.
  rig.w(0x00, 0x07);
  rig.color(0, bgr555(31, 0, 0));
  ppu_render_line(rig.ppu, 12);
  EXPECT_EQ(rig.px(100, 11), rgb8(31, 0, 0, 7));
  EXPECT_EQ(rig.px(60, 11), rgb8(31, 31, 0, 7));
  // A second picture unit with other memories is drawn from its own.
  PpuRig other;
  sprite_scene(other);
  other.begin();
  for (int line = 0; line <= 12; line++) ppu_render_line(other.ppu, line);
  EXPECT_EQ(other.px(60, 11), 0u);
  EXPECT_EQ(other.px(100, 11), 0u);
  ppu_render_line(rig.ppu, 13);
  EXPECT_EQ(rig.px(60, 12), rgb8(31, 31, 0, 7));
}

// The finished pixels of the palette are kept for one brightness. A colour
// that changes on a line drawn with colour math at another brightness must
// still show once the brightness is back and the math is off.
TEST(PpuKeptTables, ColourChangedAtAnotherBrightnessShowsWhenItReturns) {
  PpuRig rig;
  rig.color(0, bgr555(31, 0, 0));
  rig.begin();
  for (int line = 0; line <= 10; line++) ppu_render_line(rig.ppu, line);
  EXPECT_EQ(rig.px(100, 9), rgb8(31, 0, 0));
  // Brightness 7, math on the backdrop (adding a black fixed colour), and
  // the backdrop turns green.
  rig.w(0x00, 0x07);
  rig.w(0x31, 0x20);
  rig.color(0, bgr555(0, 31, 0));
  ppu_render_line(rig.ppu, 11);
  EXPECT_EQ(rig.px(100, 10), rgb8(0, 31, 0, 7));
  // Full brightness again, no math.
  rig.w(0x00, 0x0F);
  rig.w(0x31, 0x00);
  ppu_render_line(rig.ppu, 12);
  EXPECT_EQ(rig.px(100, 11), rgb8(0, 31, 0));
}

// A frame driver that names its buffer skips clearing it: after the frame
// and ppu_clear_rows_not_drawn the buffer holds what a cleared buffer would.
TEST(PpuRender, NamedBufferEndsAsIfClearedBeforeTheFrame) {
  struct Case {
    const char *label;
    int width;        // widened picture, or 0
    int left, right;  // margins drawn (-1: the whole width)
    bool blank;
    int lines;   // lines rendered (225: all)
    bool named;  // the buffer named to the PPU
  };
  const Case cases[] = {{"plain", 0, -1, -1, false, 225, true},
                        {"widened_margins", 48, -1, -1, false, 225, true},
                        {"widened_without_margins", 64, 0, 0, false, 225, true},
                        {"widened_uneven_margins", 64, 16, 40, false, 225, true},
                        {"forced_blank_widened", 32, 0, 8, true, 225, true},
                        {"half_the_lines", 0, -1, -1, false, 112, true},
                        {"no_line", 0, -1, -1, false, 0, true},
                        {"not_named", 0, -1, -1, false, 225, false}};  // cleared whole
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    auto frame_of = [&](bool cleared) {
      PpuRig rig;
      if (c.width) {
        ppu_set_widescreen_width(rig.ppu, c.width);
        if (c.left >= 0) ppu_set_widescreen_margins(rig.ppu, c.left, c.right, 0);
        else ppu_set_widescreen(rig.ppu, c.width);
        rig.W = rig.ppu->ws_width;
      }
      rig.color(0, bgr555(3, 9, 27));
      rig.solid_tile(0, 1, 4, 1);
      rig.color(129, bgr555(31, 5, 0));
      rig.hide_sprites();
      rig.sprite(0, 40, 30, 1, 0, false);
      rig.w(0x2C, 0x10);
      if (c.blank) rig.w(0x00, 0x8F);
      rig.begin(kPpuRenderWholeLine, cleared ? 0u : 0xDEADBEEFu);
      const uint32_t pitch = (uint32_t)rig.width() * 4;
      if (!cleared && c.named) ppu_fill_rows(rig.frame.data(), pitch);
      for (int line = 0; line < c.lines; line++) ppu_render_line(rig.ppu, line);
      if (!cleared) ppu_clear_rows_not_drawn(rig.frame.data(), pitch, 224);
      return rig.frame;
    };
    std::vector<uint32_t> expect = frame_of(true);
    const std::vector<uint32_t> got = frame_of(false);
    if (!c.named) expect.assign(expect.size(), 0);
    ASSERT_EQ(got.size(), expect.size());
    for (size_t i = 0; i < got.size(); i++) ASSERT_EQ(got[i], expect[i]) << "pixel " << i;
  }
}
