// Battery RAM file, save folder and slot names.
#include "runtime/machine/battery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_write.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "platform/file_read.h"

static char s_dir[96] = "saves";
static char s_stem[64];
static char s_title[64];

// Folder creation and renames go through the platform's file operations,
// which tests replace to make one step fail.
static int make_folder(const char *path) { return plat_file_ops()->mkdir(path, 0777); }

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

static void report_removed(const char *path) { printf("[Save] Removed stale temporary file '%s'\n", path); }

// What this file writes in the folder: only temporaries of these are swept.
static const char *const kFolderFiles[] = {"save.srm", nullptr};

int saves_sweep_stale_temps(void) { return plat_sweep_stale_temps(s_dir, kFolderFiles, report_removed); }

int saves_mkdir(void) {
  if (strncmp(s_dir, "saves/", 6) == 0 || strncmp(s_dir, "saves\\", 6) == 0) make_folder("saves");
  return make_folder(s_dir);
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
  FILE *f = plat_fopen_input(path, "rb", nullptr, nullptr, 0);
  if (!f) return -1;
  size_t got = fread(buf, 1, n, f);
  fclose(f);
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

int sram_save(void) {
  uint8_t *sram;
  uint32_t size;
  if (!battery(&sram, &size)) return 0;
  saves_mkdir();

  char path[128], bak[PLAT_PATH_CAP + 8];
  snprintf(path, sizeof(path), "%s/save.srm", s_dir);
  // The new image is complete and on the disk before the old one moves.
  PlatFileWriter w;
  int r = plat_writer_begin(&w, path, "sram", PLAT_MODE_DEFAULT);
  if (r == PLAT_WRITE_OK) r = plat_writer_write(&w, sram, size);
  if (r == PLAT_WRITE_OK) r = plat_writer_finish(&w);
  if (r != PLAT_WRITE_OK) {
    const char *kind = plat_write_refused_kind(r, path);
    if (kind[0]) fprintf(stderr, "Unable to write %s (%s)\n", path, kind);  // say what is there
    else fprintf(stderr, "Unable to write %s (%s: %s)\n", path, plat_write_result_text(r), strerror(w.sys_errno));
    return -1;
  }
  // Rotate: the previous save becomes the backup (none yet is fine). A
  // save.srm that is a link is rotated as the file it names. When the
  // backup cannot be made (a folder stands at its name, say) the new save
  // still replaces the old one: losing the backup generation is better
  // than losing every save from now on.
  snprintf(bak, sizeof(bak), "%s.bak", w.target);
  const PlatFileOps *ops = plat_file_ops();
  bool rotated = false;
  char no_backup[PLAT_REASON_CAP] = "";
  if (file_exists(w.target)) {
    if (ops->rename(w.target, bak) == 0) {
      rotated = true;
    } else {
      const int err = errno;  // before the look at what stands there
      const char *kind = plat_path_kind_text(bak);
      snprintf(no_backup, sizeof no_backup, "%s", kind[0] ? kind : strerror(err));
    }
  }
  r = plat_writer_commit(&w);
  if (r == PLAT_WRITE_RENAME) {
    fprintf(stderr, "Unable to write %s (%s)\n", path, strerror(w.sys_errno));
    if (rotated) ops->rename(bak, w.target);  // put the previous save back
    return -1;
  }
  if (no_backup[0])
    fprintf(stderr, "[Save] Warning: %s is written but no backup was kept (%s: %s)\n", path, bak, no_backup);
  if (r == PLAT_WRITE_FOLDER_SYNC) {
    fprintf(stderr, "[Save] Warning: %s is written but its folder could not be flushed (%s)\n", path,
            strerror(w.sys_errno));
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
  FILE *in = plat_fopen_input(legacy, "rb", nullptr, nullptr, 0);
  if (!in) return;
  // A regular file of a battery RAM's size (at most 16 MiB), read whole.
  struct stat st;
  bool read_ok = fstat(fileno(in), &st) == 0 && st.st_size <= 16 * 1024 * 1024;
  size_t n = read_ok ? (size_t)st.st_size : 0;
  uint8_t *data = read_ok ? (uint8_t *)malloc(n ? n : 1) : nullptr;
  read_ok = data && fread(data, 1, n, in) == n && !ferror(in);
  fclose(in);
  make_folder("saves");
  int r = read_ok ? plat_write_file(path, "sram", data, n, PLAT_MODE_DEFAULT, nullptr) : PLAT_WRITE_IO;
  free(data);
  if (r != PLAT_WRITE_OK && r != PLAT_WRITE_FOLDER_SYNC) {
    fprintf(stderr, "[saves] could not migrate legacy %s\n", legacy);
    return;
  }
  fprintf(stderr, "[saves] migrated legacy %s -> %s\n", legacy, path);
}
