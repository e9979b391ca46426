// Fuzz target for the scenery file reader. Scenery files come inside mod
// packs (outside input): no text may crash the reader, leak or leave a
// half-made record behind. The files a scenery names exist in the folder
// with the right and with wrong sizes, so the checks past the parse run too.
//
// Input: first byte: the base layout (mod 8); the rest: the scenery text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "port/mods/scenery.h"

namespace {

std::string g_folder;

// Patterned bytes; palettes ("p...") all black, which every layout accepts.
void write(const std::string &name, size_t size) {
  FILE *f = fopen((g_folder + "/" + name).c_str(), "wb");
  if (!f) abort();
  std::vector<uint8_t> bytes(size, 0);
  if (name[0] != 'p')
    for (size_t i = 0; i < size; i++) bytes[i] = (uint8_t)(i * 7 % 251);
  fwrite(bytes.data(), 1, size, f);
  fclose(f);
}

void make_folder(void) {
  const char *tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brelvar_scenery_fuzz_XXXXXX";
  if (!mkdtemp(pattern.data())) abort();
  g_folder = pattern;
  // The run's folder goes when the fuzzer ends (its time is up, or it stops
  // at a finding).
  atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
  });
  const struct {
    const char *name;
    size_t size;
  } files[] = {{"m0.bin", 8192}, {"m1.bin", 8192}, {"w0.bin", 4096}, {"w1.bin", 4096},  {"p64.bin", 64},
               {"p96.bin", 96},  {"t32.bin", 32},  {"t64.bin", 64},  {"t352.bin", 352}, {"odd.bin", 33}};
  for (const auto &f : files) write(f.name, f.size);
  // An 8 x 8 top-down 32-bit bitmap.
  std::vector<uint8_t> bmp(54 + 256, 0);
  const size_t at[] = {0, 1, 10, 14, 18, 22, 23, 24, 25, 26, 28};
  const uint8_t value[] = {'B', 'M', 54, 40, 8, 0xF8, 0xFF, 0xFF, 0xFF, 1, 32};  // height -8
  for (size_t i = 0; i < sizeof at / sizeof at[0]; i++) bmp[at[i]] = value[i];
  FILE *f = fopen((g_folder + "/a.bmp").c_str(), "wb");
  if (!f) abort();
  fwrite(bmp.data(), 1, bmp.size(), f);
  fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  if (g_folder.empty()) make_folder();
  const std::string path = g_folder + "/s.json";
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);
  StadiumScenery *s = nullptr;
  if (scenery_load(path.c_str(), data[0] % 8, &s)) {
    if (!s || s->layers.base_layout != data[0] % 8) abort();
    if (s->palette_length != 0 && s->palette_length != 64 && s->palette_length != 96) abort();
    for (uint64_t i = 0; i < s->tile_block_count; i++) {
      const SceneryTileBlock &b = s->tile_blocks[i];
      if (b.vram_word_address < 0x4000 || b.vram_word_address + b.size / 2 > 0x5000) abort();
    }
    if (!scenery_equal(s, s)) abort();
  } else if (s) {
    abort();
  }
  scenery_free(s);
  return 0;
}
