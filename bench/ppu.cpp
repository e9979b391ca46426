// libs: m_ppu rt_core platform
// Time to render one 224-line frame: a busy mode 1 scene (three layers, 64
// sprites, colour math with the sub screen), a quiet mode 1 scene (a mostly
// empty text layer over a backdrop gradient rewritten every line, a few
// sprites, no colour math) and a rotated mode 7 scene, at 256 columns and at
// widescreen widths (argument = extra columns per side).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/ppu/ppu.h"

namespace {

void w(Ppu *p, uint8_t reg, uint8_t v) { ppu_write(p, reg, v); }
void w16(Ppu *p, uint8_t reg, uint16_t v) {
  w(p, reg, (uint8_t)v);
  w(p, reg, (uint8_t)(v >> 8));
}

// Pseudo-random but fixed VRAM, CGRAM and OAM contents.
uint32_t g_seed = 12345;
uint32_t rnd() {
  g_seed = g_seed * 1103515245u + 12345u;
  return g_seed >> 8;
}

// Random VRAM and colours, the display on at full brightness.
void random_memories(Ppu *p) {
  for (auto &v : p->mem.vram) v = (uint16_t)rnd();
  for (auto &c : p->mem.cgram) c = (uint16_t)(rnd() & 0x7FFF);
  w(p, 0x00, 0x0F);
}

void busy_mode1(Ppu *p) {
  random_memories(p);
  w(p, 0x01, 0x02);  // sprites 8/16 at $4000
  w(p, 0x05, 0x09);
  w(p, 0x07, 0x01);  // BG1 map $0000, 64 wide
  w(p, 0x08, 0x09);  // BG2 map $0800, 64 wide
  w(p, 0x09, 0x10);  // BG3 map $1000
  w(p, 0x0B, 0x32);  // BG1 chars $2000, BG2 $3000
  w(p, 0x0C, 0x05);  // BG3 chars $5000
  // Keep the tilemaps' tile numbers in a sane range: priority bits mixed.
  for (int i = 0; i < 0x1400; i++) p->mem.vram[i] &= 0x63FF;
  w16(p, 0x0D, 37);
  w16(p, 0x0E, 11);
  w16(p, 0x0F, 300);
  w16(p, 0x10, 5);
  w16(p, 0x11, 3);
  w16(p, 0x12, 200);
  for (int n = 0; n < 128; n++) {
    int x = n < 64 ? (n * 37) % 300 : 0, y = n < 64 ? (n * 53) % 224 : 224;
    w(p, 0x02, (uint8_t)(n * 2));
    w(p, 0x03, 0);
    w(p, 0x04, (uint8_t)x);
    w(p, 0x04, (uint8_t)y);
    w(p, 0x04, (uint8_t)rnd());
    w(p, 0x04, (uint8_t)(rnd() & 0xFE));
    uint8_t &hb = p->mem.oam[512 + n / 4];
    hb = (uint8_t)(hb | (((x >> 8) & 1) | ((n & 1) << 1)) << ((n % 4) * 2));
  }
  w(p, 0x02, 0);
  w(p, 0x03, 0);
  w(p, 0x2C, 0x15);  // BG1, BG3, OBJ on the main screen
  w(p, 0x2D, 0x02);  // BG2 on the sub screen
  w(p, 0x30, 0x02);
  w(p, 0x31, 0x41);  // BG1 adds the sub screen, halved
}

void quiet_mode1(Ppu *p) {
  random_memories(p);
  w(p, 0x01, 0x02);  // sprites 8/16 at $4000
  w(p, 0x05, 0x01);
  w(p, 0x07, 0x00);  // BG1 map $0000, 32x32
  w(p, 0x0B, 0x01);  // BG1 chars $1000
  // Tile 0 blank; the map blank but for two rows of text, near the top and
  // the bottom.
  for (int i = 0; i < 16; i++) p->mem.vram[0x1000 + i] = 0;
  for (int i = 0; i < 0x400; i++) {
    int row = i / 32, col = i % 32;
    p->mem.vram[i] = (row == 3 || row == 25) && col >= 8 && col < 24 ? (uint16_t)(1 + (i & 63)) : 0;
  }
  for (int n = 0; n < 128; n++) {
    int x = n < 4 ? 40 + n * 50 : 0, y = n < 4 ? 60 + n * 30 : 224;
    w(p, 0x02, (uint8_t)(n * 2));
    w(p, 0x03, 0);
    w(p, 0x04, (uint8_t)x);
    w(p, 0x04, (uint8_t)y);
    w(p, 0x04, (uint8_t)n);
    w(p, 0x04, 0x30);
  }
  w(p, 0x02, 0);
  w(p, 0x03, 0);
  w(p, 0x2C, 0x11);  // BG1 and OBJ on the main screen
}

// Before each line: the backdrop colour of a vertical gradient, as an HDMA
// channel writing CGRAM entry 0 would set it.
void gradient_line(Ppu *p, int line) {
  w(p, 0x21, 0);
  w16(p, 0x22, (uint16_t)((line / 8) << 10));
}

void rotated_mode7(Ppu *p) {
  random_memories(p);
  w(p, 0x05, 0x07);
  double t = 0.6;
  int16_t a = (int16_t)std::lround(std::cos(t) * 256), b = (int16_t)std::lround(std::sin(t) * 256);
  w16(p, 0x1B, (uint16_t)a);
  w16(p, 0x1C, (uint16_t)b);
  w16(p, 0x1D, (uint16_t)-b);
  w16(p, 0x1E, (uint16_t)a);
  w16(p, 0x1F, 512);
  w16(p, 0x20, 512);
  w16(p, 0x0D, 384);
  w16(p, 0x0E, 400);
  for (int n = 0; n < 128; n++) {
    w(p, 0x02, (uint8_t)(n * 2));
    w(p, 0x03, 0);
    for (int k = 0; k < 4; k++) w(p, 0x04, n < 16 ? (uint8_t)rnd() : (uint8_t)(k == 1 ? 224 : 0));
  }
  w(p, 0x2C, 0x11);
}

void render_frame(benchmark::State &state, void (*setup)(Ppu *), void (*before_line)(Ppu *, int) = nullptr) {
  const int extra = (int)state.range(0);
  Ppu *p = ppu_new();
  ppu_reset(p);
  setup(p);
  if (extra) ppu_set_widescreen(p, extra);
  const int width = 256 + 2 * extra;
  std::vector<uint32_t> frame((size_t)width * 224);
  uint32_t flags = kPpuRenderWholeLine | (extra ? (uint32_t)kPpuRenderNoSpriteLimits : 0u);
  for (auto _ : state) {
    ppu_begin_frame(p, frame.data(), (uint32_t)width * 4, flags);
    for (int line = 0; line <= 224; line++) {
      if (before_line) before_line(p, line);
      ppu_render_line(p, line);
    }
    ppu_reload_oam_address(p);
    benchmark::DoNotOptimize(frame.data());
  }
  ppu_free(p);
}

void BM_Mode1Busy(benchmark::State &state) { render_frame(state, busy_mode1); }
void BM_Mode1Quiet(benchmark::State &state) { render_frame(state, quiet_mode1, gradient_line); }
void BM_Mode7Rotated(benchmark::State &state) { render_frame(state, rotated_mode7); }

}  // namespace

BENCHMARK(BM_Mode1Busy)->Arg(0)->Arg(71)->Arg(124)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode1Quiet)->Arg(0)->Arg(71)->Arg(124)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode7Rotated)->Arg(0)->Arg(71)->Arg(124)->Unit(benchmark::kMicrosecond);
