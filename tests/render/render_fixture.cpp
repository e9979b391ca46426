/*
 * Boots one small cartridge for the whole test process and gives each test a reset PPU, zeroed
 * WRAM and a newly bound frame buffer. A test then writes registers and memory directly, calls
 * begin_frame again if it wants extra columns, and reads pixels back from frame_ after
 * render_frame.
 */
#include "tests/render/render_fixture.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "runtime/host/frame.h"
#include "runtime/machine/dma.h"
#include "tests/support/cart_builder.h"

namespace {

const RecompHost kHost = {"RENDER TEST", nullptr, nullptr, render_frame, "render_test",
                          nullptr,       nullptr, nullptr, nullptr,      nullptr};

}  // namespace

uint32_t rgb_of(uint16_t c) {
  // Widens 5 bits to 8 by repeating the top bits, then applies brightness 15 of 15; 4370 / 65536
  // stands in for 1/15, so 31 gives 255 and 16 gives 132.
  auto ch = [](int v) { return (uint32_t)((((v << 3) | (v >> 2)) * 15 * 4370) >> 16); };
  return ch(c & 31) << 16 | ch((c >> 5) & 31) << 8 | ch((c >> 10) & 31);
}

void RenderTest::SetUpTestSuite() {
  if (g_snes) return;
  static std::vector<uint8_t> rom = CartBuilder(CartBuilder::kLoRom, 0x20000).title("RENDER TEST").build();
  runtime_register_host(&kHost);
  ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
}

void RenderTest::SetUp() {
  ASSERT_NE(g_snes, nullptr);
  ASSERT_NE(g_snes->ppu, nullptr);
  ppu_reset(ppu());
  std::memset(wram(), 0, 0x20000);
  if (g_snes->dma) dma_reset(g_snes->dma);
  render_set_options(nullptr);
  render_set_frame_columns(0, 0);
  render_reset_stadium_key();
  ws_set_menus_flag(0);
  g_ws.have_last = 0;
  g_ws.key_a = g_ws.key_b = 0xFFFF;
  begin_frame(0);
}

void RenderTest::TearDown() {
  ws_reset_caches();
  // Unbinds frame_, which is destroyed with the test object while the PPU lives on.
  if (g_snes && g_snes->ppu) ppu_begin_frame(g_snes->ppu, nullptr, 0, 0);
}

void RenderTest::begin_frame(int32_t columns, uint32_t fill) {
  // Must come first, as width() depends on it: 71 columns give 398 pixels and a pitch of 1,592
  // bytes.
  columns_ = columns;
  frame_.assign((size_t)width() * 224, fill);
  render_set_frame_columns(columns > 0, columns);
  ppu_begin_frame(ppu(), frame_.data(), (uint32_t)width() * 4,
                  kPpuRenderWholeLine | (columns > 0 ? (uint32_t)kPpuRenderNoSpriteLimits : 0u));
}

void RenderTest::options(uint8_t menus, int32_t camera_mode, uint8_t boost, uint8_t run_anim) {
  RenderOptions o{};
  o.true_widescreen = 1;
  o.aspect_ratio = 2;
  o.widescreen_menus = menus;
  o.camera_mode = camera_mode;
  o.color_boost = boost;
  o.enhanced_running_animation = run_anim;
  render_set_options(&o);
}

void RenderTest::save_bmp(const std::string &name) const {
  const std::string dir = std::string(BRELVAR_BINARY_DIR) + "/render_frames";
  plat_mkdir_p(dir.c_str());
  const int32_t w = width(), h = 224;
  std::vector<uint8_t> bmp;
  const uint32_t data = (uint32_t)(w * h * 4);
  bmp.push_back('B');
  bmp.push_back('M');
  append32(bmp, 54 + data);
  append32(bmp, 0);
  append32(bmp, 54);
  append32(bmp, 40);
  append32(bmp, (uint32_t)w);
  append32(bmp, (uint32_t)-h);  // top-down rows
  bmp.push_back(1);
  bmp.push_back(0);
  bmp.push_back(32);
  bmp.push_back(0);
  // The remaining 24 header bytes, zero for uncompressed pixels, complete the 54 counted above.
  for (int i = 0; i < 6; i++) append32(bmp, 0);
  for (int32_t y = 0; y < h; y++)
    for (int32_t x = 0; x < w; x++) append32(bmp, px(x, y) | 0xFF000000u);
  FILE *f = std::fopen((dir + "/" + name + ".bmp").c_str(), "wb");
  // On failure this leaves only save_bmp; the calling test carries on.
  ASSERT_NE(f, nullptr);
  std::fwrite(bmp.data(), 1, bmp.size(), f);
  std::fclose(f);
}
