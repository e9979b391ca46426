// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The HD compositor on a full widescreen frame (398 columns): a mode 1 scene
// whose two tile layers are covered with 64 distinct tiles, every one of
// them replaced by a 16 x 16 picture, composed into the frame enlarged 2 and
// 4 times; and the line capture around the PPU's own render of the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "port/mods/hd_tiles.h"
#include "runtime/ppu/ppu.h"

namespace {

constexpr int kExtra = 71, kWidth = 256 + 2 * kExtra;

struct Scene {
  Ppu *ppu = nullptr;
  std::vector<uint32_t> frame = std::vector<uint32_t>(kWidth * 224);
  std::string pack;

  Scene() {
    ppu = ppu_new();
    ppu_reset(ppu);
    ppu_set_widescreen(ppu, kExtra);
    ppu->r.inidisp = 0x0F;
    ppu->r.bgmode = 1;
    ppu->r.bgsc[0] = 0x40 | 1;  // two screens wide
    ppu->r.bgsc[1] = 0x50 | 1;
    ppu->r.tm = 0x03;
    ppu->r.hofs[1] = 3;
    ppu->r.vofs[1] = 5;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 64 * 16; i++) ppu->mem.vram[16 + i] = (uint16_t)(next() >> 8);  // tiles 1..64
    for (int i = 0; i < 256; i++) ppu->mem.cgram[i] = (uint16_t)(next() >> 9 & 0x7FFF);
    for (int i = 0; i < 2048; i++) {
      ppu->mem.vram[0x4000 + i] = (uint16_t)((1 + (i * 7) % 64) | ((i / 3) % 4) << 10);
      ppu->mem.vram[0x5000 + i] = (uint16_t)((1 + (i * 5) % 64) | ((i / 5) % 4 + 4) << 10 | (i % 9 == 0) << 14);
    }
    // One picture per tile and palette shown.
    pack = std::filesystem::temp_directory_path().string() + "/brelvar_bench_hd_" + std::to_string(getpid());
    std::filesystem::create_directories(pack);
    std::vector<uint8_t> bmp(54 + 1024, 0);
    auto put32 = [&bmp](size_t at, uint32_t v) {
      for (int k = 0; k < 4; k++) bmp[at + k] = (uint8_t)(v >> (8 * k));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, (uint32_t)bmp.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, 16);
    put32(22, (uint32_t)-16);
    bmp[26] = 1, bmp[28] = 32;
    for (int t = 1; t <= 64; t++)
      for (int pal = 0; pal < 8; pal++) {
        for (int p = 0; p < 256; p++) put32(54 + 4 * p, 0xFF000000u | (uint32_t)(t * 3 + pal) << 16 | (uint32_t)p);
        char name[64];
        snprintf(name, sizeof name, "/%016llx.bmp",
                 (unsigned long long)hd_tile_key(ppu->mem.vram, 16u * t, ppu->mem.cgram, 16u * pal, 4));
        if (FILE *f = fopen((pack + name).c_str(), "wb")) {
          fwrite(bmp.data(), 1, bmp.size(), f);
          fclose(f);
        }
      }
    hd_reload_packs(pack.c_str());
    render();
  }
  ~Scene() {
    hd_reset_all();
    ppu_free(ppu);
    std::error_code ec;
    std::filesystem::remove_all(pack, ec);
  }
  void render() {
    ppu_begin_frame(ppu, frame.data(), kWidth * 4, 1);
    hd_frame_begin();
    ppu_render_line(ppu, 0);
    for (int line = 1; line <= 224; line++) {
      hd_capture_line(ppu, line);
      ppu_render_line(ppu, line);
      hd_capture_line_extra(ppu, line);
    }
  }
};

Scene &scene() {
  static Scene s;
  return s;
}

void BM_HdCompose(benchmark::State &state) {
  Scene &s = scene();
  const int scale = (int)state.range(0);
  std::vector<uint32_t> out((size_t)kWidth * scale * 224 * scale, 0xFF000000u);
  for (auto _ : state) {
    hd_compose_frame(s.ppu, s.frame.data(), kWidth, 224, out.data(), scale, kExtra);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(std::to_string(kWidth * scale) + "x" + std::to_string(224 * scale));
}
BENCHMARK(BM_HdCompose)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The renderer's side: capture before and after every line of the PPU's render.
void BM_HdCaptureAndRender(benchmark::State &state) {
  Scene &s = scene();
  for (auto _ : state) s.render();
}
BENCHMARK(BM_HdCaptureAndRender)->Unit(benchmark::kMillisecond);

}  // namespace
