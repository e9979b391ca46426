// The frame render driver: HDMA replayed line by line, the video memories
// untouched by a whole frame, colour boost and the widescreen column count.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"
#include "tests/render/match_scene.h"
#include "tests/render/render_fixture.h"

namespace {

// HDMA channel n: mode, B-bus register, table in bank $7E.
void hdma_channel(int n, uint8_t mode, uint8_t reg, uint16_t table) {
  Dma *dma = g_snes->dma;
  const uint16_t base = (uint16_t)(0x4300 + 16 * n);
  dma_write_reg(dma, base + 0, mode);
  dma_write_reg(dma, base + 1, reg);
  dma_write_reg(dma, base + 2, (uint8_t)table);
  dma_write_reg(dma, base + 3, (uint8_t)(table >> 8));
  dma_write_reg(dma, base + 4, 0x7E);
}

struct Snapshot {
  std::vector<uint8_t> bytes;
  explicit Snapshot(const Ppu *p) : bytes((const uint8_t *)&p->mem, (const uint8_t *)&p->mem + sizeof p->mem) {}
};

}  // namespace

// ---- HDMA ----------------------------------------------------------------------

// The fixed colour changes every line (red, one value per line from a
// repeat-mode table) and every 16 lines (green, from plain entries on
// another channel); colour math adds it to a black backdrop.
TEST_F(RenderTest, HdmaGradientRowByRow) {
  ppu()->r.inidisp = 0x0F;
  ppu()->r.cgwsel = 0x00;
  ppu()->r.cgadsub = 0x20;  // backdrop
  ppu()->mem.cgram[0] = 0;
  // Channel 0: two repeat entries of 112 lines, red = line % 32.
  uint8_t *w = wram();
  uint16_t a = 0x2000;
  for (int half = 0; half < 2; half++) {
    w[a++] = 0x80 | 112;
    for (int i = 0; i < 112; i++) w[a++] = (uint8_t)(0x20 | ((half * 112 + i) % 32));
  }
  w[a++] = 0;
  // Channel 3: 14 entries of 16 lines, green = entry number.
  a = 0x2200;
  for (int e = 0; e < 14; e++) {
    w[a++] = 16;
    w[a++] = (uint8_t)(0x40 | e);
  }
  w[a++] = 0;
  hdma_channel(0, 0, 0x32, 0x2000);
  hdma_channel(3, 0, 0x32, 0x2200);
  dma_start(g_snes->dma, 0x09, 1);
  begin_frame(0);
  render_frame();
  save_bmp("hdma_gradient");
  for (int row = 0; row < 224; row++) {
    const uint16_t want = (uint16_t)((row % 32) | (row / 16) << 5);
    ASSERT_EQ(pic(0, row), rgb_of(want)) << "row " << row;
    ASSERT_EQ(pic(255, row), rgb_of(want)) << "row " << row;
  }
  // A channel without HDMA enabled writes nothing: the last value stays.
  dma_start(g_snes->dma, 0x01, 1);
  render_frame();
  for (int row = 0; row < 224; row++)
    ASSERT_EQ(pic(100, row), rgb_of((uint16_t)((row % 32) | 13 << 5))) << "row " << row;
}

// The screen brightness driven by HDMA from tables in cartridge ROM shows
// the same lines on every board: a plain LoROM board hands the walker a
// direct pointer; the SuperFX and SA-1 boards keep the ROM behind their chip,
// and the walker reads it through the cartridge as the CPU would.
TEST_F(RenderTest, HdmaTablesInCartridgeRomOnEveryBoard) {
  std::vector<uint8_t> image(0x20000, 0);
  // $80:9000, direct: 16 lines at each of four brightness values.
  const uint8_t direct[] = {16, 0x0F, 16, 0x08, 16, 0x04, 16, 0x0C, 0};
  // $80:9100, indirect through bank $80: 32 lines of $80:9200, then 32 of $80:9201.
  const uint8_t indirect[] = {32, 0x00, 0x92, 32, 0x01, 0x92, 0};
  const uint8_t data[] = {0x0F, 0x06};
  memcpy(image.data() + 0x1000, direct, sizeof direct);
  memcpy(image.data() + 0x1100, indirect, sizeof indirect);
  memcpy(image.data() + 0x1200, data, sizeof data);
  auto white = [](int b) {
    const uint32_t c = (uint32_t)((255 * b * 4370) >> 16);
    return c << 16 | c << 8 | c;
  };
  struct Table {
    const char *what;
    uint8_t dmap;
    uint16_t at;
    int first_lines[4];  // brightness on rows 0, 16, 32, 48
  } tables[] = {
      {"direct", 0x00, 0x9000, {15, 8, 4, 12}},
      {"indirect", 0x40, 0x9100, {15, 15, 6, 6}},
  };
  struct Board {
    const char *what;
    uint8_t board;
  } boards[] = {{"LoROM", kCartLoRom}, {"SuperFX", kCartSuperFx}, {"SA-1", kCartSa1}};
  for (const Table &t : tables) {
    std::vector<uint32_t> lorom_rows;
    for (const Board &b : boards) {
      SCOPED_TRACE(std::string(t.what) + " on " + b.what);
      ASSERT_TRUE(cart_load(g_snes->cart, b.board, image.data(), (uint32_t)image.size(), 0x8000));
      machine_bus_refresh(g_snes);
      dma_reset(g_snes->dma);
      ppu_reset(ppu());
      ppu()->r.inidisp = 0x0F;
      ppu()->mem.cgram[0] = 0x7FFF;  // white backdrop
      Dma *dma = g_snes->dma;
      dma_write_reg(dma, 0x4300, t.dmap);
      dma_write_reg(dma, 0x4301, 0x00);  // INIDISP
      dma_write_reg(dma, 0x4302, (uint8_t)t.at);
      dma_write_reg(dma, 0x4303, (uint8_t)(t.at >> 8));
      dma_write_reg(dma, 0x4304, 0x80);
      dma_write_reg(dma, 0x4307, 0x80);
      dma_start(dma, 0x01, 1);
      begin_frame(0);
      render_frame();
      std::vector<uint32_t> rows;
      for (int row = 0; row < 224; row++) rows.push_back(pic(10, row) & 0xFFFFFF);
      for (int k = 0; k < 4; k++) EXPECT_EQ(rows[16 * k], white(t.first_lines[k])) << "row " << 16 * k;
      if (lorom_rows.empty()) lorom_rows = rows;
      else EXPECT_EQ(rows, lorom_rows);
    }
  }
  // The suite's own cartridge again.
  static std::vector<uint8_t> rom = CartBuilder(CartBuilder::kLoRom, 0x20000).title("RENDER TEST").build();
  ASSERT_TRUE(cart_load(g_snes->cart, kCartLoRom, rom.data(), (uint32_t)rom.size(), 0));
  machine_bus_refresh(g_snes);
}

// ---- Video memories ---------------------------------------------------------------

TEST_F(RenderTest, VideoMemoriesUnchangedByAFrameWithEveryPassOn) {
  const struct {
    const char *what;
    int scene;  // 0 match, 1 banner, 2 pitch board
    int32_t columns;
    int32_t camera_mode;
  } cases[] = {
      {"match, tactical view", 0, 71, 1},   {"match, widest", 0, 124, 2},
      {"match, no extra columns", 0, 0, 1}, {"banner", 1, 71, 0},
      {"pitch board", 2, 124, 0},
  };
  for (const auto &k : cases) {
    SetUp();
    scene::build(ppu(), wram(), scene::Camera{{500, 510}, {400, 420}});
    if (k.scene == 1) {
      put16(0x0070, 0x12);
      put16(0x0072, 4);
      ppu()->r.bgmode = 1;
      ppu()->r.bgsc[2] = 0x5A;
      ppu()->r.bg12nba = 0x22;
      ppu()->r.bg34nba = 0x45;
      ppu()->r.hofs[0] = ppu()->r.hofs[1] = 0;
      ppu()->r.tm = 0x13;
      ASSERT_TRUE(ws_scene_is_banner(ppu(), wram()));
    } else if (k.scene == 2) {
      put16(0x0070, 0x0F);
      put16(0x0072, 10);
      put16(0x0086, 8);
      put16(0x1FFCC, 0x80);
      ppu()->r.bgmode = 1;
      ppu()->r.bgsc[2] = 0x58;
      ppu()->r.bg12nba = 0x22;
      ppu()->r.bg34nba = 0x45;
      ppu()->r.hofs[0] = 0x80;
      ASSERT_TRUE(ws_scene_is_pitch_board(ppu(), wram()));
    }
    options(1, k.camera_mode, 1, 1);
    begin_frame(k.columns);
    const Snapshot before(ppu());
    render_frame();
    const Snapshot after(ppu());
    ASSERT_EQ(before.bytes.size(), after.bytes.size());
    EXPECT_EQ(0, std::memcmp(before.bytes.data(), after.bytes.data(), before.bytes.size())) << k.what;
    EXPECT_EQ(g_ws.swap_ppu, nullptr) << k.what;
    EXPECT_EQ(ppu()->extra[2].buffer, nullptr) << k.what << ": the BG3 capture stays attached";
    // The next frame finds the same memories again.
    render_frame();
    const Snapshot again(ppu());
    EXPECT_EQ(0, std::memcmp(before.bytes.data(), again.bytes.data(), before.bytes.size())) << k.what;
  }
}

TEST_F(RenderTest, NothingWithoutAPpu) {
  Ppu *saved = g_snes->ppu;
  g_snes->ppu = nullptr;
  render_frame();  // must not crash
  g_snes->ppu = saved;
}

// ---- Colour boost -------------------------------------------------------------------

TEST(ColourBoost, Pixels) {
  const struct {
    uint32_t in, out;
    const char *what;
  } cases[] = {
      {0x00000000, 0x00000000, "black"},
      {0x00808080, 0x00808080, "grey stays"},
      {0xFFFFFFFF, 0xFFFFFFFF, "white with alpha"},
      {0x00FF0000, 0x00FF0000, "red: 255 + 178/8 clamps, 0 - 77/8 clamps"},
      {0x0000FF00, 0x0000FF00, "green clamps"},
      {0x00646461, 0x00646461, "3 below luma: unchanged"},
      {0x0078786F, 0x0078786E, "8 below luma: loses 1"},
      {0x00C86432, 0x00D16129, "channels pushed from luma 124"},
      {0x7FC86432, 0x7FD16129, "alpha survives"},
  };
  for (const auto &k : cases) EXPECT_EQ(colour_boost_pixel(k.in), k.out) << k.what;
}

// The whole-frame form (four pixels at a time) against the pixel form, over
// every grey level, all channel extremes and a spread of mixed colours, on
// rows whose width leaves a remainder and with a pitch wider than the row.
TEST(ColourBoost, FrameMatchesPixels) {
  const int32_t width = 397, height = 60, pitch = 400;
  std::vector<uint32_t> frame((size_t)pitch * height, 0xDEADBEEF);
  uint32_t seed = 99;
  for (int32_t y = 0; y < height; y++)
    for (int32_t x = 0; x < width; x++) {
      seed = seed * 1103515245u + 12345u;
      uint32_t v = seed;
      const int i = y * width + x;
      if (i < 256) v = 0x010101u * (uint32_t)i | (uint32_t)i << 24;
      else if (i < 512)
        v = ((i & 1) ? 0xFF000000u : 0u) | (uint32_t)((i & 2) ? 0xFF : 0) << 16 | (uint32_t)((i & 4) ? 0xFF : 0) << 8 |
            (uint32_t)((i & 8) ? 0xFF : 0);
      frame[(size_t)y * pitch + x] = v;
    }
  const std::vector<uint32_t> before = frame;
  colour_boost_frame(frame.data(), width, height, pitch * 4);
  for (int32_t y = 0; y < height; y++)
    for (int32_t x = 0; x < pitch; x++) {
      const uint32_t was = before[(size_t)y * pitch + x];
      const uint32_t want = x < width ? colour_boost_pixel(was) : was;
      ASSERT_EQ(frame[(size_t)y * pitch + x], want) << x << "," << y << " from " << std::hex << was;
    }
}

TEST_F(RenderTest, ColourBoostCoversTheWholeFrameWidth) {
  scene::build(ppu(), wram(), scene::Camera{{700, 700}, {300, 300}});
  options(1, 0, 0);
  begin_frame(51);
  render_frame();
  const std::vector<uint32_t> plain = frame_;
  options(1, 0, 1);
  begin_frame(51);
  render_frame();
  save_bmp("match_colour_boost");
  for (int row = 0; row < 224; row++)
    for (int x = 0; x < width(); x++)
      ASSERT_EQ(px(x, row), colour_boost_pixel(plain[(size_t)row * width() + x])) << x << "," << row;
}

// ---- Column count -------------------------------------------------------------------

namespace {
int32_t fake_auto_columns(int32_t w, int32_t h) { return w == 1920 && h == 1080 ? 85 : 7; }
}  // namespace

TEST(WidescreenColumns, BySettings) {
  const struct {
    uint8_t on;
    int32_t aspect;
    bool auto_rule;
    int32_t want;
  } cases[] = {
      {1, 2, false, 71}, {1, 3, false, 51}, {1, 4, false, 124}, {1, 6, false, 32}, {1, 0, false, 0},
      {1, 1, false, 0},  {1, 5, false, 0},  {1, 8, false, 0},   {1, -1, false, 0}, {0, 2, false, 0},
      {2, 2, false, 0},  {1, 7, true, 85},  {1, 7, false, 0},
  };
  for (const auto &k : cases) {
    RenderOptions o{};
    o.true_widescreen = k.on;
    o.aspect_ratio = k.aspect;
    o.output_width = 1920;
    o.output_height = 1080;
    o.auto_columns = k.auto_rule ? fake_auto_columns : nullptr;
    render_set_options(&o);
    EXPECT_EQ(widescreen_extra_columns(), k.want) << (int)k.on << " " << k.aspect;
  }
  render_set_options(nullptr);
  EXPECT_EQ(widescreen_extra_columns(), 0);
  render_set_frame_columns(1, 71);
  EXPECT_EQ(render_frame_width(), 398);
  render_set_frame_columns(0, 71);
  EXPECT_EQ(render_frame_width(), 256);
  EXPECT_EQ(render_frame_extra(), 0);
}

// ---- Tactical frames --------------------------------------------------------------------

TEST_F(RenderTest, CameraTracePrintsThreeLinesAtMost) {
  scene::build(ppu(), wram(), scene::Camera{{700, 700}, {300, 300}});
  plat_setenv("ZOLT_CAMERA_TRACE", "1");
  options(1, 0, 0);
  begin_frame(71);
  const int32_t start = render_camera_trace_count();
  testing::internal::CaptureStderr();
  render_frame();  // camera mode 0: no tactical view, no line
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("[CameraRaster]"), std::string::npos);
  EXPECT_EQ(render_camera_trace_count(), start);

  options(1, 1, 0);
  ppu()->r.cgadsub = 0x21;
  ppu()->r.wh[0] = 12;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 5; i++) render_frame();
  err = testing::internal::GetCapturedStderr();
  plat_setenv("ZOLT_CAMERA_TRACE", nullptr);
  size_t lines = 0;
  for (size_t at = err.find("[CameraRaster]"); at != std::string::npos; at = err.find("[CameraRaster]", at + 1))
    lines++;
  EXPECT_EQ(lines, (size_t)(start >= 3 ? 0 : 3 - start));
  if (start == 0) {
    EXPECT_NE(err.find("[CameraRaster] math=21 select=0 fixed=0 window=0 12/0 scroll=700/300\n"), std::string::npos)
        << err;
  }
}
