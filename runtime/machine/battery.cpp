// Battery RAM file, save folder and slot names.
#include "runtime/machine/battery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

static char s_dir[96] = "saves";
static char s_stem[64];
static char s_title[64];

static int real_fsync(FILE *f) { return fsync(fileno(f)); }
static int real_mkdir(const char *path) { return mkdir(path, 0777); }

const SaveFileOps kSaveFileOpsDefault = {
    fopen, fread, fwrite, fflush, real_fsync, fclose, rename, remove, real_mkdir,
};
static SaveFileOps s_ops = kSaveFileOpsDefault;

void saves_set_file_ops(const SaveFileOps *ops) { s_ops = ops ? *ops : kSaveFileOpsDefault; }

void saves_set_dir(const char *path) {
  if (!path || !*path) {
    strcpy(s_dir, "saves");
    return;
  }
  snprintf(s_dir, sizeof(s_dir), "%s", path);
  size_t n = strlen(s_dir);
  while (n > 1 && (s_dir[n - 1] == '/' || s_dir[n - 1] == '\\')) s_dir[--n] = 0;
}

const char *saves_get_dir(void) { return s_dir; }

int saves_mkdir(void) {
  if (strncmp(s_dir, "saves/", 6) == 0 || strncmp(s_dir, "saves\\", 6) == 0) s_ops.mkdir("saves");
  return s_ops.mkdir(s_dir);
}

void saves_set_host_names(const char *stem, const char *title) {
  snprintf(s_stem, sizeof(s_stem), "%s", stem ? stem : "");
  snprintf(s_title, sizeof(s_title), "%s", title ? title : "");
}

void save_slot_path(int n, char *buffer, size_t size) {
  if (!buffer || size == 0) return;
  if (s_stem[0]) snprintf(buffer, size, "%s/%s%d.sav", s_dir, s_stem, n);
  else if (s_title[0]) snprintf(buffer, size, "%s/%s_save%d.sav", s_dir, s_title, n);
  else snprintf(buffer, size, "%s/save%d.sav", s_dir, n);
}

// The battery RAM the machine's cartridge publishes, or false when none.
static bool battery(uint8_t **p, uint32_t *n) {
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  if (!cart || !cart->sram || cart->sram_size == 0) return false;
  *p = cart->sram;
  *n = cart->sram_size;
  return true;
}

static bool file_exists(const char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// Reads up to n bytes of a file into buf: the count read, or -1 when the
// file does not open.
static long read_file(const char *path, uint8_t *buf, uint32_t n) {
  FILE *f = s_ops.fopen(path, "rb");
  if (!f) return -1;
  size_t got = s_ops.fread(buf, 1, n, f);
  s_ops.fclose(f);
  return (long)got;
}

int sram_load(void) {
  uint8_t *sram;
  uint32_t size;
  if (!battery(&sram, &size)) return 0;
  sram_migrate_legacy(s_title[0] ? s_title : nullptr);

  char path[128], bak[140];
  snprintf(path, sizeof(path), "%s/save.srm", s_dir);
  snprintf(bak, sizeof(bak), "%s.bak", path);

  uint8_t *main_buf = (uint8_t *)malloc(size);
  uint8_t *bak_buf = (uint8_t *)malloc(size);
  if (!main_buf || !bak_buf) {
    free(main_buf);
    free(bak_buf);
    fprintf(stderr, "Error reading %s\n", path);
    return -1;
  }
  int result = 0;
  long got = read_file(path, main_buf, size);
  if (got == (long)size) {
    memcpy(sram, main_buf, size);
  } else {
    if (got >= 0) fprintf(stderr, "Error reading %s\n", path);
    long got_bak = read_file(bak, bak_buf, size);
    if (got_bak == (long)size) {
      memcpy(sram, bak_buf, size);
      fprintf(stderr, "[Save] battery RAM restored from %s\n", bak);
    } else if (got > 0) {
      memcpy(sram, main_buf, (size_t)got);  // the bytes that arrived stay
      result = -1;
    } else if (got_bak > 0) {
      memcpy(sram, bak_buf, (size_t)got_bak);
      fprintf(stderr, "Error reading %s\n", bak);
      result = -1;
    } else if (got == 0 || got_bak == 0) {
      result = -1;
    }
  }
  free(main_buf);
  free(bak_buf);
  return result;
}

// Writes n bytes to a new file at path, flushed to the disk; on failure the
// partial file is removed.
static bool write_new_file(const char *path, const uint8_t *data, size_t n) {
  FILE *f = s_ops.fopen(path, "wb");
  if (!f) return false;
  bool ok = s_ops.fwrite(data, 1, n, f) == n;
  ok = ok && s_ops.fflush(f) == 0;
  ok = ok && s_ops.fsync(f) == 0;
  if (s_ops.fclose(f) != 0) ok = false;
  if (!ok) s_ops.remove(path);
  return ok;
}

int sram_save(void) {
  uint8_t *sram;
  uint32_t size;
  if (!battery(&sram, &size)) return 0;
  saves_mkdir();

  char path[128], bak[140], tmp[140];
  snprintf(path, sizeof(path), "%s/save.srm", s_dir);
  snprintf(bak, sizeof(bak), "%s.bak", path);
  snprintf(tmp, sizeof(tmp), "%s.tmp", path);

  if (!write_new_file(tmp, sram, size)) {
    fprintf(stderr, "Unable to write %s\n", path);
    return -1;
  }
  // Rotate: the previous save becomes the backup (none yet is fine).
  bool rotated = false;
  if (file_exists(path)) {
    if (s_ops.rename(path, bak) != 0) {
      fprintf(stderr, "Unable to write %s (backup rotation failed: %s)\n", path, strerror(errno));
      s_ops.remove(tmp);
      return -1;
    }
    rotated = true;
  }
  if (s_ops.rename(tmp, path) != 0) {
    fprintf(stderr, "Unable to write %s (%s)\n", path, strerror(errno));
    if (rotated) s_ops.rename(bak, path);  // put the previous save back
    s_ops.remove(tmp);
    return -1;
  }
  return 0;
}

void sram_migrate_legacy(const char *title) {
  if (!title || !*title || strcmp(s_dir, "saves") != 0) return;
  if (strchr(title, '/') || strchr(title, '\\')) return;  // a title never names another folder
  char path[128];
  snprintf(path, sizeof(path), "%s/save.srm", s_dir);
  if (file_exists(path)) return;
  char legacy[64];
  snprintf(legacy, sizeof(legacy), "saves/%s.srm", title);
  if (strcmp(legacy, path) == 0) return;
  FILE *in = s_ops.fopen(legacy, "rb");
  if (!in) return;
  s_ops.mkdir("saves");
  char tmp[140];
  snprintf(tmp, sizeof(tmp), "%s.tmp", path);
  FILE *out = s_ops.fopen(tmp, "wb");
  if (!out) {
    s_ops.fclose(in);
    return;
  }
  uint8_t block[4096];
  bool ok = true;
  size_t n;
  while ((n = s_ops.fread(block, 1, sizeof(block), in)) > 0) {
    if (s_ops.fwrite(block, 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  s_ops.fclose(in);
  ok = ok && s_ops.fflush(out) == 0 && s_ops.fsync(out) == 0;
  if (s_ops.fclose(out) != 0) ok = false;
  if (!ok || s_ops.rename(tmp, path) != 0) {
    s_ops.remove(tmp);
    fprintf(stderr, "[saves] could not migrate legacy %s\n", legacy);
    return;
  }
  fprintf(stderr, "[saves] migrated legacy %s -> %s\n", legacy, path);
}
