#include "port/saves/save_slots.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/file_judge.h"
#include "platform/platform.h"
#include "port/saves/save_campaign.h"
#include "port/saves/save_favorite.h"
#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"

static SaveMachineView g_machine;

void save_set_machine_view(const SaveMachineView *view) {
  if (view) {
    g_machine = *view;
  } else {
    memset(&g_machine, 0, sizeof g_machine);
  }
}

const char *const save_slot_file_names[] = {"quicksave.sav", "slot_0.sav", "slot_1.sav", "slot_2.sav", "slot_3.sav",
                                            "slot_4.sav",    "slot_5.sav", "slot_6.sav", "slot_7.sav", nullptr};
// One name for every slot from the quicksave on, and the null.
static_assert(sizeof save_slot_file_names / sizeof *save_slot_file_names == SAVE_SLOT_COUNT - SAVE_QUICKSAVE_SLOT + 1,
              "a slot without its file name");

static bool slot_valid(int slot) { return slot >= SAVE_QUICKSAVE_SLOT && slot < SAVE_SLOT_COUNT; }

// ---- Folder -----------------------------------------------------------------------

bool save_user_folder(char *out, size_t cap) {
  char base[SAVE_PATH_CAP];
  if (!out || cap == 0) return false;
  out[0] = '\0';
  if (!plat_user_data_dir(base, sizeof base) || !base[0]) return false;
  int n = snprintf(out, cap, "%s/ZOLTNative/saves", base);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool save_base_folder(char out[SAVE_PATH_CAP]) {
  const char *override_dir = save_folder_override();
  if (override_dir[0]) {
    snprintf(out, SAVE_PATH_CAP, "%s", override_dir);
  } else if (!save_user_folder(out, SAVE_PATH_CAP)) {
    out[0] = '\0';
  }
  return out[0] != '\0';
}

bool save_base_subfolder(const char *sub, size_t max_length, char out[SAVE_PATH_CAP]) {
  out[0] = '\0';
  char base[SAVE_PATH_CAP];
  if (!save_base_folder(base)) {
    save_set_message("Save directory unavailable");
    return false;
  }
  const int n = snprintf(out, SAVE_PATH_CAP, "%s/%s", base, sub);
  if (n < 0 || (size_t)n > max_length || (size_t)n >= SAVE_PATH_CAP) {
    out[0] = '\0';
    save_set_message("Save path too long");
    return false;
  }
  return true;
}

bool save_resolve_folder(char *out, size_t cap) {
  if (!out || cap == 0) return false;
  out[0] = '\0';
  const char *override_dir = save_folder_override();
  if (override_dir[0]) {
    snprintf(out, cap, "%s", override_dir);
    return strlen(override_dir) < cap;
  }
  if (save_has_context()) return save_user_folder(out, cap);
  snprintf(out, cap, "%s", "saves");
  return true;
}

bool save_folder_prepare(void) {
  char folder[SAVE_PATH_CAP];
  if (!save_resolve_folder(folder, sizeof folder) || !folder[0]) {
    save_set_message("Invalid save directory");
    return false;
  }
  return make_directories(folder);
}

// Why no per-user folder can be named, or null when it is not for want of
// the variables that name one (XDG_DATA_HOME must be an absolute path).
static const char *user_folder_missing_reason(void) {
  const char *data = getenv("XDG_DATA_HOME"), *home = getenv("HOME");
  if ((home && home[0]) || (data && data[0] == '/')) return nullptr;
  if (data && data[0]) return "XDG_DATA_HOME is not an absolute path and HOME is not set";
  return "neither XDG_DATA_HOME nor HOME is set";
}

bool save_folder_init(void) {
  save_clear_message();
  if (!save_folder_prepare()) {
    // Said once, at start-up: the later failures of every save keep the
    // short text.
    const char *why = save_folder_override()[0] || !save_has_context() ? nullptr : user_folder_missing_reason();
    if (why && !strcmp(save_message(), "Invalid save directory")) {
      char text[SAVE_MESSAGE_CAP];
      snprintf(text, sizeof text, "Invalid save directory: %s (--save-dir names a save folder)", why);
      save_set_message(text);
    }
    return false;
  }
  char folder[SAVE_PATH_CAP];
  save_resolve_folder(folder, sizeof folder);
  save_sweep_stale_temps(folder, save_slot_file_names);
  char matches[SAVE_PATH_CAP];
  int n = snprintf(matches, sizeof matches, "%s/matches", folder);
  if (n > 0 && (size_t)n < sizeof matches) save_sweep_stale_temps(matches, favorite_file_names);
  // Each campaign folder (one per cartridge and option set) takes a crash's
  // leftovers too.
  char campaigns[SAVE_PATH_CAP];
  n = snprintf(campaigns, sizeof campaigns, "%s/campaigns", folder);
  DIR *d = n > 0 && (size_t)n < sizeof campaigns ? opendir(campaigns) : nullptr;
  while (struct dirent *e = d ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.') continue;
    char sub[SAVE_PATH_CAP];
    struct stat st;
    n = snprintf(sub, sizeof sub, "%s/%s", campaigns, e->d_name);
    if (n > 0 && (size_t)n < sizeof sub && lstat(sub, &st) == 0 && S_ISDIR(st.st_mode))
      save_sweep_stale_temps(sub, campaign_file_names);
  }
  if (d) closedir(d);
  return true;
}

// The line of the last failed save_set_folder.
static char g_set_folder_failure[SAVE_MESSAGE_CAP + sizeof "'': " + 8 * SAVE_PATH_CAP + 128];

bool save_set_folder(const char *path) {
  save_clear_message();
  g_set_folder_failure[0] = '\0';
  size_t len = path ? strlen(path) : 0;
  if (len == 0 || len > SAVE_FOLDER_OVERRIDE_MAX) {
    save_set_message("Invalid save directory");
    return false;
  }
  if (!make_directories(path)) {
    if (save_folder_failure()[0])
      snprintf(g_set_folder_failure, sizeof g_set_folder_failure, "%s %s", save_message(), save_folder_failure());
    return false;
  }
  save_folder_override_set(path);
  return true;
}

const char *save_set_folder_failure(void) { return g_set_folder_failure[0] ? g_set_folder_failure : save_message(); }

// ---- Paths ------------------------------------------------------------------------

static bool format_slot_name(const char *folder, int slot, char out[SAVE_PATH_CAP]) {
  // The names stand in slot order from the quicksave's -1 on.
  int n = snprintf(out, SAVE_PATH_CAP, "%s/%s", folder, save_slot_file_names[slot - SAVE_QUICKSAVE_SLOT]);
  if (n < 0 || (size_t)n >= SAVE_PATH_CAP) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool slot_path(int slot, char out[SAVE_PATH_CAP]) {
  if (!out) return false;
  out[0] = '\0';
  if (!slot_valid(slot)) return false;
  char folder[SAVE_PATH_CAP];
  if (!save_resolve_folder(folder, sizeof folder) || !folder[0]) return false;
  return format_slot_name(folder, slot, out);
}

// The file a loader reads: the slot file in the save folder, else the
// older name under "saves/" in the working folder. When neither is there
// it is the slot file (the one a save would make), or the older name
// without a save folder. `source` (may be null) gets which of them it is.
static void slot_read_path(int slot, char out[SAVE_PATH_CAP], SlotSource *source = nullptr) {
  char older[SAVE_PATH_CAP];
  const bool named = slot_path(slot, out);
  if (source) *source = SLOT_IN_SAVE_FOLDER;
  if (named && plat_file_exists(out)) return;
  if (format_slot_name("saves", slot, older) && (!named || plat_file_exists(older))) {
    // The save folder may be "saves" itself (no save context yet): then it
    // is the one file, not the legacy one.
    if (source && strcmp(out, older) != 0) *source = named ? SLOT_LEGACY_NOT_IN_FOLDER : SLOT_LEGACY_NO_FOLDER;
    snprintf(out, SAVE_PATH_CAP, "%s", older);
  }
}

bool slot_load_path(int slot, char out[SAVE_PATH_CAP], SlotSource *source) {
  if (source) *source = SLOT_IN_SAVE_FOLDER;
  if (!out) return false;
  out[0] = '\0';
  if (!slot_valid(slot)) return false;
  slot_read_path(slot, out, source);
  return out[0] != '\0';
}

// First four bytes of a file; false when it cannot be opened or read or is
// shorter, with why in `why`.
static bool read_magic(const char *path, uint8_t magic[4], char *why = nullptr, size_t cap = 0) {
  char ignored[PLAT_REASON_CAP];
  if (!why || !cap) {
    why = ignored;
    cap = sizeof ignored;
  }
  int fd = plat_open_kept_input(path, PlatFileRule::kept_saves(), 0, why, cap);
  if (fd < 0) return false;
  // The run's own log (a quicksave linked at /dev/stdout, say) is no save.
  if (plat_read_is_log(fd, path, why, cap)) {
    plat_fd_close(fd);
    return false;
  }
  size_t got = 0;
  int err = 0;
  while (got < 4) {
    ssize_t n = plat_fd_read(fd, magic + got, 4 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    got += (size_t)n;
  }
  plat_fd_close(fd);
  if (err) snprintf(why, cap, "%s", strerror(err));
  else if (got == 0) snprintf(why, cap, "it is empty");
  else if (got < 4) snprintf(why, cap, "it is shorter than 4 bytes");
  return got == 4;
}

static bool is_magic(const uint8_t m[4], const char *text) { return memcmp(m, text, 4) == 0; }

// ---- Saving -----------------------------------------------------------------------

// Raw runtime save state, before any save context exists.
static bool save_raw_snapshot(int slot, const char *path) {
  char temp[SAVE_PATH_CAP];
  bool ok = reserve_temp_file(path, "capture", temp);
  uint8_t *raw = nullptr;
  size_t raw_size = 0;
  bool captured = true;
  if (ok) {
    captured = save_cb_save_to_file()(temp);
    ok = captured && read_whole_file(temp, SAVE_PAYLOAD_MAX, &raw, &raw_size);
    plat_temp_remove(temp);
  }
  if (ok) ok = publish_raw_file(path, raw, raw_size);
  free(raw);
  if (!ok) {
    // A failed capture has the machine's reason; any other step its own.
    save_set_failure("Snapshot save failed", captured ? save_message() : nullptr);
    save_report_failure(path, nullptr);
    return false;
  }
  printf("[Save] Snapshot saved to '%s' (Slot %d)\n", path, slot + 1);
  return true;
}

// Legacy slot file, without a snapshot backend.
static bool save_legacy_file(int slot, const char *label, const char *path) {
  uint8_t *f = (uint8_t *)calloc(1, LEGACY_SLOT_SIZE);
  if (!f) {
    save_set_message("Snapshot save failed");
    return false;
  }
  uint8_t summary[20] = {0};
  if (g_machine.read_summary) g_machine.read_summary(summary);
  memcpy(f, "ZOLT", 4);
  save_put_u32(f + 4, 2);
  save_put_u64(f + LEGACY_OFF_SAVED_AT, (uint64_t)(int64_t)time(nullptr));
  save_put_u32(f + LEGACY_OFF_FRAME, g_machine.frame_counter ? *g_machine.frame_counter : 0);
  f[LEGACY_OFF_TOP_STATE] = summary[0];
  f[LEGACY_OFF_GAME_MODE] = summary[1];
  f[LEGACY_OFF_SCORE1] = summary[2];
  f[LEGACY_OFF_SCORE2] = summary[3];
  f[LEGACY_OFF_TEAM1] = summary[4];
  f[LEGACY_OFF_TEAM2] = summary[5];
  uint16_t clock = (uint16_t)(summary[6] * 60 + summary[7]);
  f[LEGACY_OFF_CLOCK] = (uint8_t)clock;
  f[LEGACY_OFF_CLOCK + 1] = (uint8_t)(clock >> 8);
  char text[32];
  if (label && *label) {
    snprintf(text, sizeof text, "%s", label);
  } else {
    snprintf(text, sizeof text, "Save %d", slot);
  }
  memcpy(f + LEGACY_OFF_LABEL, text, strlen(text));
  if (g_machine.wram) memcpy(f + LEGACY_OFF_WRAM, g_machine.wram, SAVE_WRAM_SIZE);
  if (g_machine.cgram) memcpy(f + LEGACY_OFF_CGRAM, g_machine.cgram, SAVE_CGRAM_SIZE);
  if (g_machine.oam) memcpy(f + LEGACY_OFF_OAM, g_machine.oam, SAVE_OAM_SIZE);
  if (g_machine.oam_high) memcpy(f + LEGACY_OFF_OAM_HIGH, g_machine.oam_high, SAVE_OAM_HIGH_SIZE);
  if (g_machine.vram) memcpy(f + LEGACY_OFF_VRAM, g_machine.vram, SAVE_VRAM_SIZE);

  bool ok = publish_raw_file(path, f, LEGACY_SLOT_SIZE);
  free(f);
  if (!ok) {
    const char *why = save_message();
    bool not_opened = !strcmp(why, "Cannot create temporary save file") ||
                      !strcmp(why, "Cannot reserve temporary save file") || !strcmp(why, "Save path too long");
    if (not_opened) {
      fprintf(stderr, "[Save] Failed to open '%s' for writing.\n", path);
    } else {
      fprintf(stderr, "[Save] Incomplete write to '%s'.\n", path);
    }
    save_set_failure("Snapshot save failed", why);
    return false;
  }
  printf("[Save] Saved state to '%s' (%s - P1: %u vs P2: %u, Time: %02u:%02u)\n", path, text, (unsigned)summary[2],
         (unsigned)summary[3], (unsigned)summary[6], (unsigned)summary[7]);
  return true;
}

// The slot's envelope, one generation on from the file it replaces.
static bool save_envelope_slot(const char *label, const char *path) {
  // Each replacement of a slot counts one generation further.
  uint64_t generation = 1;
  uint8_t *old = nullptr;
  size_t old_size = 0;
  if (read_whole_file(path, SAVE_ENVELOPE_FILE_MAX, &old, &old_size) && envelope_validate(old, old_size)) {
    uint64_t previous = envelope_generation(old);
    if (previous == UINT64_MAX) {
      free(old);
      save_set_message("Save generation exhausted");
      return false;
    }
    generation = previous + 1;
  }
  free(old);

  SaveBuffer env;
  if (!envelope_from_snapshot(path, label, generation, SAVE_KIND_MANUAL, &env)) return false;
  bool ok = publish_file(path, &env);
  free(env.bytes);
  return ok;
}

// The one log line of a save that failed: the reason and the file (the
// folder when the file has no name). Without a folder for want of the
// variables that name one, the start-up line said why in full and the save
// message follows on its own; no bare line repeats it.
static void report_save_failure(const char *path) {
  char folder[SAVE_PATH_CAP] = "";
  if (!path[0] && !save_resolve_folder(folder, sizeof folder)) {
    folder[0] = '\0';
    if (!save_folder_override()[0] && save_has_context() && user_folder_missing_reason()) return;
  }
  save_report_failure(path, folder);
}

bool save_slot(int slot, const char *label) {
  save_clear_message();
  if (!slot_valid(slot)) {
    save_set_message("Invalid save slot");
    return false;
  }
  char path[SAVE_PATH_CAP] = "";
  if (!save_has_context()) {
    if (!save_folder_prepare() || !slot_path(slot, path)) {
      save_set_failure("Snapshot save failed", save_message()[0] ? save_message() : "save folder unavailable");
      report_save_failure(path);
      return false;
    }
    if (save_cb_save_to_file()) return save_raw_snapshot(slot, path);
    return save_legacy_file(slot, label, path);
  }

  bool ok = save_folder_prepare();
  if (!slot_path(slot, path) && ok) {
    save_set_message("Save path too long");
    ok = false;
  }
  if (ok) ok = save_envelope_slot(label, path);
  if (!ok) {
    report_save_failure(path);
    return false;
  }
  save_clear_message();
  return true;
}

bool quicksave(void) { return save_slot(SAVE_QUICKSAVE_SLOT, "QuickSave"); }

// ---- Loading ----------------------------------------------------------------------

static bool load_legacy_file(const char *path) {
  uint8_t *f = nullptr;
  size_t size = 0;
  if (!read_whole_file(path, LEGACY_SLOT_SIZE, &f, &size)) {
    if (!strcmp(save_message(), "Save file unavailable")) {
      fprintf(stderr, "[Save] Slot file '%s' not found.\n", path);
    } else {
      fprintf(stderr, "[Save] Invalid save file header in '%s'.\n", path);
    }
    save_set_failure("Legacy snapshot restore failed", save_message());
    return false;
  }
  if (size != LEGACY_SLOT_SIZE || !is_magic(f, "ZOLT") || save_get_u32(f + 4) != 2) {
    free(f);
    fprintf(stderr, "[Save] Invalid save file header in '%s'.\n", path);
    save_set_failure("Legacy snapshot restore failed", "invalid save file header");
    return false;
  }
  if (!g_machine.wram) {
    free(f);
    fprintf(stderr, "[Save] Legacy slot file '%s' needs the running machine.\n", path);
    save_set_failure("Legacy snapshot restore failed", "no running machine");
    return false;
  }
  // The widescreen caches first: putting a swapped VRAM or OAM back after
  // the copies would overwrite the loaded memories.
  if (g_machine.reset_caches) g_machine.reset_caches();
  memcpy(g_machine.wram, f + LEGACY_OFF_WRAM, SAVE_WRAM_SIZE);
  if (g_machine.cgram) memcpy(g_machine.cgram, f + LEGACY_OFF_CGRAM, SAVE_CGRAM_SIZE);
  if (g_machine.oam) memcpy(g_machine.oam, f + LEGACY_OFF_OAM, SAVE_OAM_SIZE);
  if (g_machine.oam_high) memcpy(g_machine.oam_high, f + LEGACY_OFF_OAM_HIGH, SAVE_OAM_HIGH_SIZE);
  if (g_machine.vram) memcpy(g_machine.vram, f + LEGACY_OFF_VRAM, SAVE_VRAM_SIZE);
  if (g_machine.frame_counter) *g_machine.frame_counter = save_get_u32(f + LEGACY_OFF_FRAME);
  char label[32];
  memcpy(label, f + LEGACY_OFF_LABEL, 31);
  label[31] = '\0';
  printf("[Save] Loaded state from '%s' (%s - P1 Score: %u, P2 Score: %u)\n", path, label,
         (unsigned)f[LEGACY_OFF_SCORE1], (unsigned)f[LEGACY_OFF_SCORE2]);
  free(f);
  if (save_cb_after_load()) save_cb_after_load()();
  return true;
}

// A load that failed: its one line names the file, then false.
static bool load_failed(const char *path, const char *suffix = nullptr) {
  save_report_failure(path, nullptr, suffix);
  return false;
}

// When the slot file `path` of the save folder is missing and so is the
// older name under "saves/" that the load looked for in its place: the
// words that name that second place, for the failure line.
static bool older_name_also_missing(int slot, const char *path, char *suffix, size_t cap) {
  char older[SAVE_PATH_CAP];
  if (plat_file_exists(path) || !format_slot_name("saves", slot, older) || strcmp(older, path) == 0 ||
      plat_file_exists(older))
    return false;
  snprintf(suffix, cap, "; nor is there the legacy '%s' in the working folder", older);
  return true;
}

bool load_slot(int slot, bool legacy_confirmed) {
  save_clear_message();
  if (!slot_valid(slot)) {
    save_set_message("Invalid save slot");
    return false;
  }
  char path[SAVE_PATH_CAP];
  slot_read_path(slot, path);
  uint8_t magic[4];
  char why[PLAT_REASON_CAP];
  if (!read_magic(path, magic, why, sizeof why)) {
    save_set_message_reason("Invalid or missing save file", why);
    char suffix[SAVE_PATH_CAP + 64];
    return load_failed(path, older_name_also_missing(slot, path, suffix, sizeof suffix) ? suffix : nullptr);
  }
  if (!(is_magic(magic, "ZOLV") || is_magic(magic, "ZOLT") || is_magic(magic, "SLTR"))) {
    save_set_message_reason("Invalid or missing save file", "it does not begin with ZOLV, ZOLT or SLTR");
    return load_failed(path);
  }

  if (is_magic(magic, "ZOLV")) {
    uint8_t *bytes = nullptr;
    size_t size = 0;
    int err = 0;
    if (!read_whole_file(path, SAVE_ENVELOPE_FILE_MAX, &bytes, &size, &err)) {
      char text[SAVE_MESSAGE_CAP];
      snprintf(text, sizeof text, "%s", save_message());
      if (err) save_set_message_reason(text, strerror(err));
      return load_failed(path);
    }
    if (!envelope_validate(bytes, size)) {
      free(bytes);
      return load_failed(path);
    }
    LoadFromMemoryFn load = save_cb_load_from_memory();
    if (!load) {
      free(bytes);
      save_set_message("Full snapshot backend unavailable");
      return load_failed(path);
    }
    // The validated payload goes straight to the machine: no copy on disk.
    bool ok = load(bytes + SAVE_ENVELOPE_HEADER_SIZE, size - SAVE_ENVELOPE_HEADER_SIZE);
    free(bytes);
    if (!ok) {
      save_set_failure("Snapshot restore failed", nullptr);
      return load_failed(path);
    }
    if (save_cb_after_load()) save_cb_after_load()();
    save_clear_message();
    return true;
  }

  if (save_has_context() && !legacy_confirmed) {
    save_set_message("Compatibility unknown: confirm legacy load");
    return load_failed(path);
  }
  // A "ZOLT" file holds raw memories, which only the legacy reader knows.
  if (is_magic(magic, "SLTR") && save_cb_load_from_file()) {
    if (!save_cb_load_from_file()(path)) {
      save_set_failure("Legacy snapshot restore failed", nullptr);
      fprintf(stderr, "[Save] Snapshot load failed for '%s': %s\n", path, save_message());
      return false;
    }
    printf("[Save] Snapshot loaded from '%s'\n", path);
    if (save_cb_after_load()) save_cb_after_load()();
    save_clear_message();
    return true;
  }
  if (!load_legacy_file(path)) return false;
  save_clear_message();
  return true;
}

// ---- Listing ----------------------------------------------------------------------

bool slot_is_legacy(int slot) {
  save_clear_message();
  if (!slot_valid(slot)) {
    save_set_message("Invalid save slot");
    return false;
  }
  char path[SAVE_PATH_CAP];
  slot_read_path(slot, path);
  uint8_t magic[4];
  return read_magic(path, magic) && (is_magic(magic, "ZOLT") || is_magic(magic, "SLTR"));
}

bool slot_info(int slot, char *text, size_t capacity) {
  save_clear_message();
  if (!text || capacity == 0) {
    save_set_message("Invalid save information buffer");
    return false;
  }
  if (!slot_valid(slot)) {
    save_set_message("Invalid save slot");
    snprintf(text, capacity, "%s", "Invalid save slot");
    return false;
  }
  char path[SAVE_PATH_CAP];
  slot_read_path(slot, path);
  uint8_t magic[4];
  static const uint8_t kZero[4] = {0, 0, 0, 0};
  if (!read_magic(path, magic) || !memcmp(magic, kZero, 4)) {
    snprintf(text, capacity, "%s", "Empty Slot");
    return false;
  }
  if (is_magic(magic, "ZOLT") || is_magic(magic, "SLTR")) {
    snprintf(text, capacity, "Compatibility unknown (legacy %s)", slot == SAVE_QUICKSAVE_SLOT ? "quicksave" : "slot");
    return true;
  }
  if (is_magic(magic, "ZOLV")) {
    uint8_t *bytes = nullptr;
    size_t size = 0;
    if (!read_whole_file(path, SAVE_ENVELOPE_FILE_MAX, &bytes, &size) || !envelope_validate(bytes, size)) {
      free(bytes);
      snprintf(text, capacity, "%s", save_message());
      return false;
    }
    envelope_describe(bytes, text, capacity);
    free(bytes);
    return true;
  }
  snprintf(text, capacity, "%s", "Corrupted Slot");
  return false;
}
