// Fuzz target for the settings reader. A settings file is edited by hand,
// copied between machines or named by mistake with --config, so reading any
// bytes must never crash, must keep every value in its range, and what the
// writer makes of the record must read back as the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config/config.h"
#include "platform/file_write.h"
#include "tests/support/temp_dir.h"

static std::string g_dir, g_in, g_out;

// Flushing to the disk proves nothing here and costs most of the time.
static int no_fsync(int) { return 0; }

static void write_bytes(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size && fwrite(data, 1, size, f) != size) abort();
  fclose(f);
}

// Text fields compare as texts: what follows the terminator is not part of
// the setting (a shorter later line leaves an earlier value's tail there).
static void clear_tails(NativeConfig *c) {
  char *texts[] = {c->rom_path, c->mods_dir, c->active_mod_packs, c->hd_texture_packs};
  size_t caps[] = {sizeof c->rom_path, sizeof c->mods_dir, sizeof c->active_mod_packs, sizeof c->hd_texture_packs};
  for (int i = 0; i < 4; i++) {
    size_t n = strnlen(texts[i], caps[i]);
    memset(texts[i] + n, 0, caps[i] - n);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (g_in.empty()) {
    // The files go in a folder of the run's own in the temporary folder
    // (TMPDIR, else /tmp), removed with the writer's temporaries when the
    // fuzzer ends.
    g_dir = make_temp_dir("brelvar_config_fuzz");
    if (g_dir.empty()) abort();
    g_in = g_dir + "/in.cfg";
    g_out = g_dir + "/out.cfg";
    atexit([] { remove_temp_dir(g_dir); });
    static PlatFileOps ops = *plat_system_file_ops();
    ops.fsync = no_fsync;
    plat_set_file_ops(&ops);
  }
  write_bytes(g_in, data, size);
  NativeConfig cfg;
  if (config_load(&cfg, g_in.c_str()) != 1) abort();
  // The clamped fields stay in their ranges whatever the file says.
  if (cfg.aspect_ratio < 0 || cfg.aspect_ratio > 7 || cfg.radar_opacity < 25 || cfg.radar_opacity > 100 ||
      cfg.crt_strength % 25 != 0 || cfg.camera_mode < 0 || cfg.camera_mode > 2)
    abort();
  for (int p = 0; p < PAD_PLAYER_COUNT; p++) {
    if (cfg.pad[p].schema < 0 || cfg.pad[p].schema > 3) abort();
    for (int b = 0; b < PAD_BIND_COUNT; b++)
      if (cfg.pad[p].bind[b] & ~PAD_BINDABLE_MASK) abort();
  }
  if (memchr(cfg.rom_path, 0, sizeof cfg.rom_path) == nullptr) abort();
  // Saved and read again, the record is the same.
  unlink(g_out.c_str());
  if (config_save(&cfg, g_out.c_str()) != 1) abort();
  NativeConfig back;
  if (config_load(&back, g_out.c_str()) != 1) abort();
  clear_tails(&cfg);
  clear_tails(&back);
  if (memcmp(&cfg, &back, sizeof cfg) != 0) abort();
  return 0;
}
