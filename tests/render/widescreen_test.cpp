// The widescreen view: scene recognisers, the pitch continued from the world
// maps against an independent oracle, edge repetition, the pitch-board rows,
// the one-frame-delayed WRAM image and the tactical geometry.
#include <cstring>

#include "port/render/widescreen.h"
#include "tests/render/match_scene.h"
#include "tests/render/render_fixture.h"

namespace {

scene::Camera camera(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return scene::Camera{{x1, x2}, {y1, y2}}; }

// Every extra column of every output row of both layers, read back from the
// tilemaps the way the PPU reads them (row r shows layer row VOFS + r + 1),
// equals the world's word there.
void expect_extra_columns_follow_world(const Ppu *ppu, const scene::Camera &cam, int c) {
  for (int layer = 0; layer < 2; layer++) {
    const int32_t x0 = cam.x[layer], y0 = cam.y[layer];
    for (int line = 0; line < 224; line++) {
      const int32_t y = y0 + line + 1;
      for (int32_t s = -c; s < 256 + c; s++) {
        if (s == 0) s = 256;
        const int32_t x = x0 + s;
        const int32_t tile_x = x & ~7;
        const uint16_t got = ppu->mem.vram[scene::map_addr(scene::kTilemap[layer], x, y)];
        ASSERT_EQ(got, scene::world_word(layer, tile_x, y))
            << "layer " << layer << " line " << line << " column " << s << " (world " << tile_x << ", " << y << ")";
      }
    }
  }
}

}  // namespace

// ---- Scene recognisers ------------------------------------------------------------------

struct MatchCase {
  const char *what;
  uint32_t addr;  // WRAM word changed (0 = a register change instead)
  uint16_t value;
  int reg;  // 0 none, 1 BGMODE, 2 BG1SC, 3 BG2SC
  uint8_t reg_value;
  bool match;
};

TEST_F(RenderTest, MatchRecogniser) {
  const MatchCase cases[] = {
      {"the scene as built", 0, 0, 0, 0, true},
      {"world pitch 128", 0x1FFCC, 128, 0, 0, true},
      {"world pitch 832", 0x1FFCC, 832, 0, 0, true},
      {"world pitch 896", 0x1FFCC, 896, 0, 0, false},
      {"world pitch 64", 0x1FFCC, 64, 0, 0, false},
      {"world pitch 100 (not a multiple of 64)", 0x1FFCC, 100, 0, 0, false},
      {"top state 3", 0x0032, 3, 0, 0, true},
      {"top state 5", 0x0032, 5, 0, 0, false},
      {"game mode 7", 0x0070, 7, 0, 0, false},
      {"game mode $0F", 0x0070, 0x0F, 0, 0, false},
      {"game mode $10", 0x0070, 0x10, 0, 0, false},
      {"game mode $12", 0x0070, 0x12, 0, 0, false},
      {"game mode $1C", 0x0070, 0x1C, 0, 0, false},
      {"game mode $13 (replay)", 0x0070, 0x13, 0, 0, true},
      {"match view not set up", 0x0050, 0, 0, 0, false},
      {"BGMODE 1 without BG3 priority", 0, 0, 1, 0x01, true},
      {"BGMODE 3", 0, 0, 1, 0x03, false},
      {"BG1SC $02", 0, 0, 2, 0x02, false},
      {"BG2SC $12", 0, 0, 3, 0x12, false},
  };
  for (const MatchCase &m : cases) {
    SetUp();
    scene::build(ppu(), wram(), camera(300, 400, 300, 400));
    if (m.addr) put16(m.addr, m.value);
    if (m.reg == 1) ppu()->r.bgmode = m.reg_value;
    if (m.reg == 2) ppu()->r.bgsc[0] = m.reg_value;
    if (m.reg == 3) ppu()->r.bgsc[1] = m.reg_value;
    EXPECT_EQ(ws_scene_is_match(ppu(), wram()), m.match) << m.what;
  }
}

// Line-up: BG2 continues alone; a menu with BG2 on repeats BG2 with period
// 256; a menu without extends no BG layer; with the menus flag off only the
// line-up screen keeps its continuation.
struct MenuCase {
  const char *what;
  uint8_t menus;
  uint16_t top, mode;
  uint8_t bg1sc, bg2sc, bg3sc, tm;
  uint16_t pitch;
  // Expected PPU configuration.
  uint8_t left_margin;  // 0: blank extra columns
  uint8_t ext_mask, mask_a, mask_b;
};

TEST_F(RenderTest, MenuScreensConfigureThePpu) {
  const MenuCase cases[] = {
      {"line-up, menus on", 1, 6, 0x11, 0x01, 0x10, 0x09, 0x17, 0, 71, 2, 0x0D, 0},
      {"line-up, menus off", 0, 3, 0x0C, 0x01, 0x10, 0x09, 0x17, 0, 71, 2, 0x0D, 0},
      {"menu with BG2 on the sub screen", 1, 5, 0x04, 0x20, 0x24, 0x28, 0x03, 0, 71, 0, 0x1D, 2},
      {"menu without BG2", 1, 5, 0x04, 0x20, 0x24, 0x28, 0x05, 0, 71, 0, 0x0F, 0},
      {"menu with BG2, menus off", 0, 5, 0x04, 0x20, 0x24, 0x28, 0x03, 0, 0, 0, 0, 0},
      {"menu with a world pitch set", 1, 6, 0x04, 0x20, 0x24, 0x28, 0x03, 256, 71, 0, 0x0F, 0},
      {"mode $10 without BG2 use", 1, 6, 0x10, 0x20, 0x24, 0x28, 0x01, 0, 0, 0, 0, 0},
      {"mode $10 with BG2 use", 1, 6, 0x10, 0x20, 0x24, 0x28, 0x02, 0, 71, 0, 0x1D, 2},
  };
  for (const MenuCase &m : cases) {
    SetUp();
    ppu()->r.bgmode = 1;
    ppu()->r.bgsc[0] = m.bg1sc;
    ppu()->r.bgsc[1] = m.bg2sc;
    ppu()->r.bgsc[2] = m.bg3sc;
    ppu()->r.bg12nba = 0x22;
    ppu()->r.bg34nba = 0x45;
    ppu()->r.tm = m.tm & 0x15;
    ppu()->r.ts = m.tm & 0x02;
    ppu()->mem.cgram[0] = 0x1234;
    put16(0x0032, m.top);
    put16(0x0070, m.mode);
    put16(0x1FFCC, m.pitch);
    ws_set_menus_flag(m.menus);
    // A previous match frame must not leave its settings behind.
    ppu_set_layer_nibble(ppu(), 3);
    ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
    EXPECT_EQ(ppu()->ws_width, 71) << m.what;
    EXPECT_EQ(ppu()->ws_left, m.left_margin) << m.what;
    EXPECT_EQ(ppu()->ws_right, m.left_margin) << m.what;
    EXPECT_EQ(ppu()->bg_ext_mask, m.ext_mask) << m.what;
    EXPECT_EQ(ppu()->layer_mask_a, m.mask_a) << m.what;
    EXPECT_EQ(ppu()->layer_mask_b, m.mask_b) << m.what;
    EXPECT_EQ(g_ws.swap_ppu, nullptr) << m.what << ": nothing to put back";
    EXPECT_FALSE(widescreen_objects_active()) << m.what;
  }
}

TEST_F(RenderTest, ExtraColumnsAreCappedAndZeroTurnsWidescreenOff) {
  const struct {
    int32_t asked;
    uint8_t width;
  } cases[] = {{130, 124}, {124, 124}, {1, 1}, {0, 0}, {-5, 0}};
  for (const auto &k : cases) {
    SetUp();
    scene::build(ppu(), wram(), camera(600, 500, 600, 500));
    ws_configure_ppu(ppu(), wram(), nullptr, 0, k.asked);
    EXPECT_EQ(ppu()->ws_width, k.width) << k.asked;
    EXPECT_EQ(g_ws.objects_active, k.width) << k.asked;
    ws_restore_ppu_memories(ppu());
  }
}

// ---- Pitch continuation ---------------------------------------------------------------------

TEST_F(RenderTest, MatchConfigurationOfThePpu) {
  scene::build(ppu(), wram(), camera(600, 500, 610, 520));
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(ppu()->ws_width, 71);
  EXPECT_EQ(ppu()->ws_left, 71);
  EXPECT_EQ(ppu()->ws_right, 71);
  EXPECT_EQ(ppu()->bg_ext_mask, 3);
  EXPECT_EQ(ppu()->widen_layers, 3);
  EXPECT_EQ(ppu()->widen_windows, 3);
  EXPECT_EQ(ppu()->layer_mask_a, 4);
  EXPECT_EQ(ppu()->designated, 3);  // BG3
  EXPECT_EQ(ppu()->tile_lo, 0x1F0);
  EXPECT_EQ(ppu()->tile_hi, 0x1F9);
  EXPECT_EQ(ppu()->row_first, 4);
  EXPECT_EQ(ppu()->row_last, 0x13);
  EXPECT_EQ(ppu()->override1_on, 0);
  EXPECT_EQ(ppu()->override2_on, 1);
  EXPECT_TRUE(widescreen_objects_active());
  EXPECT_EQ(g_ws.swap_ppu, ppu());
  ws_restore_ppu_memories(ppu());
  EXPECT_EQ(g_ws.swap_ppu, nullptr);
}

struct ContinuationCase {
  const char *what;
  scene::Camera cam;
  int c;
};

TEST_F(RenderTest, PitchContinuesFromTheWorldMaps) {
  const ContinuationCase cases[] = {
      {"mid-pitch, tile-aligned", camera(800, 600, 800, 600), 71},
      {"scroll inside a tile", camera(803, 605, 806, 611), 71},
      {"left touchline, columns beyond the world box", camera(10, 300, 3, 301), 124},
      {"camera at the world's left edge", camera(0, 0, 0, 0), 124},
      {"right touchline", camera(1700, 900, 1760, 900), 124},
      {"second 1,024-pixel page", camera(1030, 1100, 1029, 1101), 51},
      {"bottom of the world", camera(900, 1824, 905, 1820), 32},
      {"one column", camera(777, 777, 333, 333), 1},
  };
  for (const ContinuationCase &k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    scene::build(ppu(), wram(), k.cam);
    const std::vector<uint16_t> before(ppu()->mem.vram, ppu()->mem.vram + 32768);
    ws_configure_ppu(ppu(), wram(), nullptr, 0, k.c);
    expect_extra_columns_follow_world(ppu(), k.cam, k.c);
    ws_restore_ppu_memories(ppu());
    EXPECT_EQ(0, std::memcmp(before.data(), ppu()->mem.vram, sizeof ppu()->mem.vram));
  }
}

// The box and edge lists of a world stay from frame to frame only while the
// world stays: new metatiles (one frame later, with the delay) give new fills
// beyond the box as well as new tiles inside it.
TEST_F(RenderTest, ChangedMetatilesReachTheFillsBeyondTheBox) {
  const scene::Camera cam = camera(10, 300, 3, 301);
  scene::build(ppu(), wram(), cam);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 124);
  ws_restore_ppu_memories(ppu());
  for (uint32_t a = 0x18000; a < 0x1A000; a += 2) put16(a, 0x0155);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 124);  // still last frame's world
  ws_restore_ppu_memories(ppu());
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 124);
  for (int line = 0; line < 224; line += 8) {
    const int32_t y = cam.y[0] + line + 1;
    for (int32_t s = -124; s < 0; s += 8) {
      const int32_t x = cam.x[0] + s;
      ASSERT_EQ(ppu()->mem.vram[scene::map_addr(scene::kTilemap[0], x, y)], 0x0155)
          << "line " << line << " column " << s;
    }
  }
  ws_restore_ppu_memories(ppu());
}

TEST_F(RenderTest, RenderedMatchFrameContinuesTheTileGrid) {
  const scene::Camera cam = camera(40, 700, 40, 700);
  scene::build(ppu(), wram(), cam);
  options(1, 0, 0);
  begin_frame(71);
  render_frame();
  save_bmp("match_left_touchline");
  // Left of the world box the touchline tile (62, colour 1 + 62 % 15 = 3 of
  // palette 0) continues; each tile's top row and left column are clear.
  // Output row r shows layer row VOFS + r + 1.
  for (int32_t x = -71; x < 0; x++) {
    const int32_t wx = cam.x[0] + x;
    if ((wx & 7) == 0) continue;
    for (int row = 0; row < 224; row++) {
      if (((cam.y[0] + row + 1) & 7) == 0) continue;
      ASSERT_EQ(pic(x, row), rgb_of(scene::shade(3))) << x << "," << row;
    }
  }
  // Inside the world the encoded tile's colour: palette from bits 10-12.
  for (int32_t x = 256; x < 256 + 71; x++) {
    const int32_t wx = cam.x[0] + x;
    for (int row = 0; row < 224; row += 7) {
      const int32_t wy = cam.y[0] + row + 1;
      const uint16_t word = scene::world_word(0, wx & ~7, wy);
      const bool clear = (wx & 7) == 0 || (wy & 7) == 0;
      const int colour = clear ? 0 : 1 + (word & 0x3FF) % 15;
      const uint32_t want = clear ? rgb_of(0x0C63) : rgb_of(scene::shade(((word >> 10) & 7) * 16 + colour));
      ASSERT_EQ(pic(x, row), want) << x << "," << row;
    }
  }
}

TEST_F(RenderTest, EmptyWorldMapSpansTheWholeWorld) {
  const uint16_t pitches[] = {128, 256, 512, 832};
  for (uint16_t w : pitches) {
    SetUp();
    put16(0x1FFCC, w);
    WsWorldBox box;
    ASSERT_TRUE(ws_world_box(wram(), 0, &box));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 4 * w);
    EXPECT_EQ(box.bottom, (4096 / w) * 256);
  }
  put16(0x1FFCC, 100);
  WsWorldBox box;
  EXPECT_FALSE(ws_world_box(wram(), 0, &box));
}

TEST_F(RenderTest, WorldTileBelowTheLastFullBlockRow) {
  // Pitch 192: 21 full block rows and a partial 22nd. A read beyond entry
  // 4,095 takes the last metatile row of the last full block row, tile row 3.
  put16(0x1FFCC, 192);
  std::memset(wram() + 0x1D000, 1, 4096);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      put16(0x18000 + 32 * 1 + r * 8 + c * 2, 0x1111);
      put16(0x18000 + 32 * 2 + r * 8 + c * 2, (uint16_t)(r == 3 ? 0x2222 : 0x2220 + r));
    }
  wram()[0x1D000 + 192 * 20 + 2 * 64 + 1 + 56] = 2;
  WsWorldBox box;
  ASSERT_TRUE(ws_world_box(wram(), 0, &box));
  EXPECT_EQ(box.bottom, 5632);
  // x 544: block column 2, metatile column 1; y 5600: index 4,217.
  EXPECT_EQ(ws_world_tile(wram(), 0, &box, 544, 5600), 0x2222);
  EXPECT_EQ(ws_world_tile(wram(), 0, &box, 551, 5608), 0x2222);
  // The same metatile read in place keeps its own rows.
  EXPECT_EQ(ws_world_tile(wram(), 0, &box, 544, 256 * 20 + 224 + 8), 0x2221);
  // Outside the box: clamped with the 8-pixel phase kept.
  EXPECT_EQ(ws_world_tile(wram(), 0, &box, 544, 9000), 0x2222);
  // A pitch that is not a multiple of 64 gives tile 0.
  put16(0x1FFCC, 100);
  EXPECT_EQ(ws_world_tile(wram(), 0, &box, 544, 100), 0);
}

TEST_F(RenderTest, FillTileBeyondTheWorldBox) {
  const uint16_t edge[] = {5, 5, 5, 7, 7, 7, 7, 9, 9, 9, 9, 9, 4, 4};
  const int n = (int)(sizeof edge / sizeof edge[0]);
  const struct {
    const char *what;
    uint16_t cand[8];
    int count;
    uint16_t want;
  } cases[] = {
      {"most frequent candidate", {5, 7, 9, 1, 1, 1, 1, 1}, 8, 9},
      {"an earlier candidate keeps a tie", {7, 5, 1, 1, 1, 1, 1, 1}, 8, 7},
      {"three occurrences are enough", {5, 1, 1, 1, 1, 1, 1, 1}, 8, 5},
      {"two are not", {4, 1, 1, 1, 1, 1, 1, 1}, 8, 0xABCD},
      {"no candidate in the edge", {1, 2, 3, 6, 8, 10, 11, 12}, 8, 0xABCD},
  };
  for (const auto &k : cases) EXPECT_EQ(ws_pick_fill(edge, n, k.cand, k.count, 0xABCD), k.want) << k.what;
}

// ---- Banner and pitch board -------------------------------------------------------------

namespace {

void banner_registers(Ppu *ppu) {
  ppu->r.inidisp = 0x0F;
  ppu->r.bgmode = 1;
  ppu->r.bgsc[0] = 0x03;
  ppu->r.bgsc[1] = 0x13;
  ppu->r.bgsc[2] = 0x5A;
  ppu->r.bg12nba = 0x22;
  ppu->r.bg34nba = 0x45;
  ppu->r.tm = 0x01;
  ppu->r.ts = 0x02;
}

// Tile t at $2000: solid colour 1 + t % 15.
void solid_tiles(Ppu *ppu) {
  for (int t = 0; t < 512; t++) {
    const int colour = 1 + t % 15;
    for (int row = 0; row < 8; row++) {
      uint16_t lo = 0, hi = 0;
      if (colour & 1) lo |= 0x00FF;
      if (colour & 2) lo |= 0xFF00;
      if (colour & 4) hi |= 0x00FF;
      if (colour & 8) hi |= 0xFF00;
      ppu->mem.vram[0x2000 + t * 16 + row] = lo;
      ppu->mem.vram[0x2000 + t * 16 + 8 + row] = hi;
    }
  }
  for (int i = 0; i < 256; i++) ppu->mem.cgram[i] = scene::shade(i);
}

}  // namespace

TEST_F(RenderTest, BannerRepeatsEdgeTiles) {
  banner_registers(ppu());
  solid_tiles(ppu());
  put16(0x0032, 6);
  put16(0x0070, 0x12);
  put16(0x0072, 5);
  for (int layer = 0; layer < 2; layer++) {
    const uint16_t base = layer ? 0x1000 : 0;
    for (int row = 0; row < 64; row++)
      for (int col = 0; col < 64; col++)
        ppu()->mem.vram[scene::map_addr(base, col * 8, row * 8)] =
            col < 32 ? (uint16_t)((row * 32 + col) % 200 + layer * 200) : scene::kSentinel;
  }
  ASSERT_TRUE(ws_scene_is_banner(ppu(), wram()));
  options(1, 0, 0);
  begin_frame(71);
  ws_set_menus_flag(1);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(ppu()->ws_left, 71);
  EXPECT_EQ(ppu()->bg_ext_mask, 3);
  EXPECT_EQ(ppu()->layer_mask_a, 0x1C);
  for (int layer = 0; layer < 2; layer++) {
    const uint16_t base = layer ? 0x1000 : 0;
    for (int row = 0; row < 64; row++) {
      const uint16_t first = (uint16_t)((row * 32) % 200 + layer * 200);
      const uint16_t last = (uint16_t)((row * 32 + 31) % 200 + layer * 200);
      for (int col = 32; col < 64; col++)
        ASSERT_EQ(ppu()->mem.vram[scene::map_addr(base, col * 8, row * 8)], col < 48 ? last : first)
            << "layer " << layer << " row " << row << " column " << col;
    }
  }
  ws_restore_ppu_memories(ppu());

  render_frame();
  save_bmp("banner");
  // Right of the picture each row shows its column-31 tile, left its column-0
  // tile (BG1 on the main screen, no scroll).
  for (int row = 0; row < 224; row += 8) {
    const int tile_row = row / 8;
    EXPECT_EQ(pic(256 + 40, row), rgb_of(scene::shade(1 + ((tile_row * 32 + 31) % 200) % 15))) << row;
    EXPECT_EQ(pic(-40, row), rgb_of(scene::shade(1 + ((tile_row * 32) % 200) % 15))) << row;
  }

  // With the menus flag off the banner's extra columns stay blank.
  ws_set_menus_flag(0);
  options(0, 0, 0);
  begin_frame(71, 0x00123456);
  render_frame();
  EXPECT_EQ(px(0, 100), 0x00123456u);
  EXPECT_EQ(px(256 + 2 * 71 - 1, 100), 0x00123456u);
  EXPECT_EQ(ppu()->ws_left, 0);
}

TEST_F(RenderTest, PitchBoardRowsContinueTheirFrame) {
  banner_registers(ppu());
  solid_tiles(ppu());
  ppu()->r.bgsc[2] = 0x58;
  ppu()->r.hofs[0] = 0x80;
  put16(0x0032, 6);
  put16(0x0070, 0x0F);
  put16(0x0072, 12);
  put16(0x0086, 8);
  put16(0x1FFCC, 0x80);
  auto at = [&](int row, int col) -> uint16_t & { return ppu()->mem.vram[scene::map_addr(0, col * 8, row * 8)]; };
  // Visible columns 16..47 hold V[i] = row * 32 + i + $0400 (palette 1); the
  // extension columns a sentinel.
  for (int row = 0; row < 64; row++)
    for (int col = 0; col < 64; col++)
      at(row, col) = (col >= 16 && col < 48) ? (uint16_t)(0x0400 + ((row * 32 + col - 16) & 0x1FF)) : scene::kSentinel;
  const uint16_t frame_tiles[18] = {0x11D, 0x110, 0x126, 0x126, 0x129, 0x12A, 0x12A, 0x126, 0x137,
                                    0x126, 0x12A, 0x12A, 0x129, 0x126, 0x126, 0x12A, 0x129, 0x151};
  for (int row = 5; row <= 22; row++)
    if (row != 9) at(row, 19) = (uint16_t)(0x0400 | frame_tiles[row - 5]);  // row 9 lacks its frame tile
  const uint16_t score[6] = {0x1A1, 0x1A2, 0x1A3, 0x1A4, 0x1A5, 0x1A6};
  for (int i = 0; i < 3; i++) {
    at(24, 18 + i) = (uint16_t)(0x0800 | score[i]);
    at(25, 18 + i) = (uint16_t)(0x0800 | score[3 + i]);
  }
  std::vector<uint16_t> v[64];
  for (int row = 0; row < 64; row++)
    for (int i = 0; i < 32; i++) v[row].push_back(at(row, 16 + i));

  ASSERT_TRUE(ws_scene_is_pitch_board(ppu(), wram()));
  ASSERT_FALSE(ws_scene_is_match(ppu(), wram()));
  ws_set_menus_flag(1);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 124);
  EXPECT_EQ(ppu()->bg_ext_mask, 1);
  EXPECT_EQ(ppu()->layer_mask_a, 0x1E);
  EXPECT_EQ(ppu()->designated, 3);

  enum Kind { kCopy, kFrame, kFrameInner, kBottom, kScore };
  for (int row = 0; row < 64; row++) {
    Kind kind = kCopy;
    if (row >= 5 && row <= 22 && row != 9) kind = (row >= 12 && row <= 15) ? kFrameInner : kFrame;
    if (row == 23) kind = kBottom;
    if (row >= 24 && row <= 28) kind = kScore;
    const std::vector<uint16_t> &V = v[row];
    for (int k = 0; k < 16; k++) {
      uint16_t left = V[k], right = V[16 + k];
      switch (kind) {
        case kFrame:
        case kBottom:
          left = V[k & 1];
          right = V[30 + (k & 1)];
          break;
        case kFrameInner:
          left = V[0];
          right = V[30 + (k & 1)];
          break;
        case kScore:
          left = V[14 + k % 12];
          right = V[20 + k % 12];
          break;
        case kCopy: break;
      }
      ASSERT_EQ(at(row, k), left) << "row " << row << " left column " << k;
      ASSERT_EQ(at(row, 48 + k), right) << "row " << row << " right column " << k;
    }
  }
  ws_restore_ppu_memories(ppu());

  options(1, 0, 0);
  begin_frame(124);
  render_frame();
  save_bmp("pitch_board");
  // Row 6 (a frame row): left of the picture V[0], V[1] alternate.
  EXPECT_EQ(pic(-8, 6 * 8 + 3), rgb_of(scene::shade(16 + 1 + (v[6][1] & 0x3FF) % 15)));
  EXPECT_EQ(pic(-16, 6 * 8 + 3), rgb_of(scene::shade(16 + 1 + (v[6][0] & 0x3FF) % 15)));
}

// ---- One frame of delay -----------------------------------------------------------------------

TEST_F(RenderTest, ViewUsesThePreviousFramesWram) {
  const scene::Camera cam = camera(800, 600, 800, 600);
  scene::build(ppu(), wram(), cam);
  const std::vector<uint8_t> frame1(wram(), wram() + 0x20000);
  g_ws.key_b = 0x0010;

  // First frame after a scene change: the live WRAM and key B.
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(g_ws.view_key, 0x0010);
  EXPECT_EQ(0, std::memcmp(ws_render_wram(wram()), frame1.data(), 0x20000));
  ws_restore_ppu_memories(ppu());

  // The game moves on: every BG1 metatile word changes, a new key is made.
  for (uint32_t a = 0x18000; a < 0x1A000; a += 2) put16(a, 0x0155);
  g_ws.key_b = 0x0020;
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(g_ws.view_key, 0x0010);  // key A: the one that came with that WRAM
  EXPECT_EQ(0, std::memcmp(ws_render_wram(wram()), frame1.data(), 0x20000));
  expect_extra_columns_follow_world(ppu(), cam, 71);
  ws_restore_ppu_memories(ppu());

  // The next frame shows what the game wrote one frame earlier.
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(g_ws.view_key, 0x0020);
  EXPECT_EQ(ppu()->mem.vram[scene::map_addr(0, 800 + 256 + 16, 600)], 0x0155);
  ws_restore_ppu_memories(ppu());

  // A scene change (another game mode) drops the delay for one frame.
  put16(0x0070, 9);
  g_ws.key_b = 0x0030;
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(g_ws.view_key, 0x0030);
  EXPECT_EQ(0, std::memcmp(ws_render_wram(wram()), wram(), 0x20000));
  ws_restore_ppu_memories(ppu());

  // So does a missing WRAM: nothing is bound or valid afterwards.
  ws_configure_ppu(ppu(), nullptr, nullptr, 0, 71);
  EXPECT_EQ(ppu()->ws_width, 0);
  EXPECT_EQ(ws_render_wram(wram()), wram());
  EXPECT_EQ(g_ws.have_last, 0);
}

// Single bytes changing from frame to frame, at both ends of WRAM, at the
// edges of small blocks, and a byte put back to the value it had two frames
// before: every frame's view is the previous frame's WRAM, byte for byte.
TEST_F(RenderTest, ViewFollowsScatteredWramChanges) {
  scene::build(ppu(), wram(), camera(800, 600, 800, 600));
  std::vector<uint8_t> previous(wram(), wram() + 0x20000);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  ws_restore_ppu_memories(ppu());
  const uint32_t spots[] = {0x00000, 0x0003F, 0x00040, 0x0FFFF, 0x10000, 0x17F3F, 0x1FFC0, 0x1FFFF};
  for (int frame = 0; frame < 6; frame++) {
    for (uint32_t a : spots) wram()[a] = (uint8_t)(frame & 1 ? wram()[a] ^ 0x5A : wram()[a] + 1 + frame);
    if (frame == 3) wram()[0x00040] = previous[0x00040];  // back to its value of one frame before
    ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
    ASSERT_EQ(0, std::memcmp(ws_render_wram(wram()), previous.data(), 0x20000)) << "frame " << frame;
    ws_restore_ppu_memories(ppu());
    previous.assign(wram(), wram() + 0x20000);
  }
}

// The swap saves VRAM where the passes write and puts it all back: writes at
// the last word and past it (wrapping to word 0), a write of the value
// already there before a real change in the same block, and two writes to
// one word.
TEST_F(RenderTest, SwapPutsBackEveryWordThePassesWrote) {
  uint16_t *vram = ppu()->mem.vram;
  for (uint32_t i = 0; i < 32768; i++) vram[i] = (uint16_t)(i * 2654435761u >> 7);
  const std::vector<uint16_t> before(vram, vram + 32768);
  ASSERT_TRUE(ws_swap_begin(ppu()));
  ws_vram_write(ppu(), 0x7FFF, 0x1111);
  ws_vram_write(ppu(), 0x8000, 0x2222);  // word 0
  ws_vram_write(ppu(), 0x0100, before[0x0100]);
  ws_vram_write(ppu(), 0x0101, 0x3333);
  ws_vram_write(ppu(), 0x0101, 0x4444);
  for (uint32_t w = 0x1000; w < 0x1800; w += 3) ws_vram_write(ppu(), w, (uint16_t)~before[w]);
  EXPECT_EQ(vram[0x7FFF], 0x1111);
  EXPECT_EQ(vram[0x0000], 0x2222);
  EXPECT_EQ(vram[0x0101], 0x4444);
  ws_restore_ppu_memories(ppu());
  EXPECT_EQ(0, std::memcmp(before.data(), vram, sizeof ppu()->mem.vram));
  // Outside a swap a write stays.
  ws_vram_write(ppu(), 0x0200, 0x5555);
  ws_restore_ppu_memories(ppu());
  EXPECT_EQ(vram[0x0200], 0x5555);
}

// ---- Tactical view -----------------------------------------------------------------------------

TEST_F(RenderTest, TacticalGeometry) {
  const struct {
    int32_t width, height, mode;
    WsViewGeometry want;
  } cases[] = {
      {398, 224, 1, {-121, -28, 498, 280}}, {256, 224, 2, {-64, -56, 384, 336}}, {256, 224, 0, {0, 0, 256, 224}},
      {200, 100, 1, {3, 49, 250, 125}},     {0, 224, 1, {0, 0, 0, 0}},           {4097, 224, 1, {0, 0, 0, 0}},
  };
  for (const auto &k : cases) {
    WsViewGeometry g;
    tactical_view_geometry(&g, k.width, k.height, k.mode);
    EXPECT_EQ(g.origin_x, k.want.origin_x) << k.width << " " << k.mode;
    EXPECT_EQ(g.origin_y, k.want.origin_y) << k.width << " " << k.mode;
    EXPECT_EQ(g.view_w, k.want.view_w) << k.width << " " << k.mode;
    EXPECT_EQ(g.view_h, k.want.view_h) << k.width << " " << k.mode;
  }
  const struct {
    int64_t a, b, c, d, want;
  } scales[] = {
      {10, 0, 398, 498, 7}, {-10, 0, 398, 498, -8}, {0, 5, 4, 2, -10},
      {7, 1, 0, 5, 0},      {7, 1, 5, 0, 0},        {7, 1, -5, 3, 0},
  };
  for (const auto &s : scales) EXPECT_EQ(tactical_scale(s.a, s.b, s.c, s.d), s.want) << s.a << " " << s.b;
}

TEST_F(RenderTest, TacticalViewAppliesOnlyInAMatchAtFrameHeight) {
  scene::build(ppu(), wram(), camera(800, 600, 800, 600));
  const struct {
    int32_t mode, width, height;
    bool active;
  } cases[] = {
      {1, 398, 224, true},  {2, 504, 224, true},  {0, 398, 224, false}, {3, 398, 224, false},
      {1, 505, 224, false}, {1, 398, 223, false}, {1, 0, 224, false},
  };
  for (const auto &k : cases) {
    const uint64_t r = ws_setup_view(ppu(), wram(), nullptr, 0, k.mode, k.width, k.height);
    EXPECT_EQ((r & 0xFF) == 1, k.active) << k.mode << " " << k.width << "x" << k.height;
    EXPECT_EQ(ws_view_active() == 1, k.active);
  }
  ws_setup_view(ppu(), wram(), nullptr, 0, 1, 398, 224);
  EXPECT_EQ(g_ws.geometry.origin_x, -121);
  EXPECT_EQ(g_ws.geometry_width, 398);
  put16(0x0050, 0);  // not a match any more
  EXPECT_EQ(ws_setup_view(ppu(), wram(), nullptr, 0, 1, 398, 224) & 0xFF, 0u);
  EXPECT_EQ(ws_view_active(), 0);
}

// ---- Caches across loads -------------------------------------------------------------------------

TEST_F(RenderTest, CacheResetPutsTheSwapBack) {
  scene::build(ppu(), wram(), camera(800, 600, 800, 600));
  const std::vector<uint16_t> vram(ppu()->mem.vram, ppu()->mem.vram + 32768);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 124);
  ASSERT_EQ(g_ws.swap_ppu, ppu());
  ws_reset_caches();
  EXPECT_EQ(g_ws.swap_ppu, nullptr);
  EXPECT_EQ(0, std::memcmp(vram.data(), ppu()->mem.vram, sizeof ppu()->mem.vram));
  EXPECT_EQ(g_ws.have_last, 0);
  EXPECT_FALSE(widescreen_objects_active());
  EXPECT_EQ(ws_render_wram(wram()), wram());
}

TEST_F(RenderTest, LoadedWramBecomesThePreviousFrame) {
  const scene::Camera cam = camera(800, 600, 800, 600);
  scene::build(ppu(), wram(), cam);
  const std::vector<uint8_t> loaded(wram(), wram() + 0x20000);
  // The game runs on after the load and rewrites its metatiles.
  for (uint32_t a = 0x18000; a < 0x1A000; a += 2) put16(a, 0x0155);
  ws_reset_after_load(ppu(), loaded.data());
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(0, std::memcmp(ws_render_wram(wram()), loaded.data(), 0x20000));
  expect_extra_columns_follow_world(ppu(), cam, 71);
  ws_restore_ppu_memories(ppu());
  // Without a WRAM image the next frame starts from the live WRAM.
  ws_reset_after_load(ppu(), nullptr);
  ws_configure_ppu(ppu(), wram(), nullptr, 0, 71);
  EXPECT_EQ(0, std::memcmp(ws_render_wram(wram()), wram(), 0x20000));
  ws_restore_ppu_memories(ppu());
}

TEST_F(RenderTest, SceneUsesBg2) {
  const struct {
    const char *what;
    uint16_t top, mode, pitch, cgram0;
    uint8_t bg1sc, bg2sc, bg3sc, tm, ts;
    uint16_t name_base;
    bool want;
  } cases[] = {
      {"menu with BG2 on the main screen", 5, 4, 0, 0x1234, 0x20, 0x24, 0x28, 0x02, 0, 0x4522, true},
      {"menu with BG2 on the sub screen", 6, 4, 0, 0x1234, 0x20, 0x24, 0x28, 0, 0x02, 0x4522, true},
      {"BG2 off", 5, 4, 0, 0x1234, 0x20, 0x24, 0x28, 0x01, 0x01, 0x4522, false},
      {"top state 4", 4, 4, 0, 0x1234, 0x20, 0x24, 0x28, 0x02, 0, 0x4522, false},
      {"black backdrop with BG2 and no BG3", 5, 4, 0, 0x0000, 0x20, 0x24, 0x28, 0x02, 0, 0x4522, false},
      {"black backdrop with BG2 and BG3", 5, 4, 0, 0x0000, 0x20, 0x24, 0x28, 0x06, 0, 0x4522, true},
      {"black backdrop, other name base", 5, 4, 0, 0x0000, 0x20, 0x24, 0x28, 0x02, 0, 0x4533, true},
      {"world pitch in range", 5, 4, 256, 0x1234, 0x20, 0x24, 0x28, 0x02, 0, 0x4522, false},
      {"world pitch in range on the line-up layout", 5, 4, 256, 0x1234, 0x01, 0x10, 0x09, 0x02, 0, 0x4522, true},
      {"a match", 6, 8, 256, 0x1234, 0x03, 0x13, 0x5C, 0x03, 0, 0x2205, false},
      {"a match in mode $12 is no match", 6, 0x12, 100, 0x1234, 0x03, 0x13, 0x5C, 0x03, 0, 0x2205, true},
  };
  for (const auto &k : cases) {
    SetUp();
    put16(0x0032, k.top);
    put16(0x0070, k.mode);
    put16(0x0050, 1);
    put16(0x1FFCC, k.pitch);
    ppu()->mem.cgram[0] = k.cgram0;
    ppu()->r.bgmode = 1;
    ppu()->r.bgsc[0] = k.bg1sc;
    ppu()->r.bgsc[1] = k.bg2sc;
    ppu()->r.bgsc[2] = k.bg3sc;
    ppu()->r.tm = k.tm;
    ppu()->r.ts = k.ts;
    ppu()->r.bg12nba = (uint8_t)k.name_base;
    ppu()->r.bg34nba = (uint8_t)(k.name_base >> 8);
    EXPECT_EQ(ws_scene_uses_bg2(ppu(), wram()), k.want) << k.what;
  }
}
