// Battery RAM file, save folder and slot names.
#include "runtime/machine/battery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_write.h"
#include "platform/platform.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"

static char s_dir[96] = "saves";
// Whether s_dir is a netplay guest's session folder, whose battery save and
// backup are kept apart from the personal ones.
static bool s_netplay_dir = false;
static char s_stem[64];
static char s_title[64];

// Folder creation goes through the platform's file operations, which tests
// replace to make one step fail.
static int make_folder(const char *path) { return plat_make_folder(path, 0777); }

void saves_set_dir(const char *path) {
  s_netplay_dir = false;
  if (!path || !*path) {
    strcpy(s_dir, "saves");
    return;
  }
  snprintf(s_dir, sizeof(s_dir), "%s", path);
  size_t n = strlen(s_dir);
  while (n > 1 && (s_dir[n - 1] == '/' || s_dir[n - 1] == '\\')) s_dir[--n] = 0;
}

void saves_set_netplay_dir(const char *path) {
  saves_set_dir(path);
  s_netplay_dir = true;
}

const char *saves_get_dir(void) { return s_dir; }

// The rule of the battery save and backup of the folder in use: the
// personal folder's, or a netplay guest's session folder's, each writer
// meeting the other's files.
static PlatFileRule battery_rule(void) {
  return s_netplay_dir ? PlatFileRule::kept_netplay_battery() : PlatFileRule::kept_battery();
}

void sram_files(const char *folder, BatteryFiles *out) {
  snprintf(out->save, sizeof out->save, "%s/save.srm", folder);
  snprintf(out->backup, sizeof out->backup, "%s.bak", out->save);
  out->target_backup[0] = '\0';
  int err = 0;
  if (plat_resolve_target(out->save, out->target, &err) != PLAT_WRITE_OK)
    snprintf(out->target, sizeof out->target, "%s", out->save);
  else if (strcmp(out->target, out->save) != 0)
    snprintf(out->target_backup, sizeof out->target_backup, "%s.bak", out->target);
}

bool sram_legacy_file(const char *title, char out[SRAM_LEGACY_CAP]) {
  out[0] = '\0';
  if (!title || !*title || strchr(title, '/') || strchr(title, '\\')) return false;  // never another folder
  snprintf(out, SRAM_LEGACY_CAP, "saves/%s.srm", title);
  return true;
}

void saves_warn_folder_unflushed(const char *path, int err) {
  fprintf(stderr, "[Save] Warning: '%s' is written but its folder could not be flushed (%s)\n", path,
          strerror(err ? err : EIO));
}

// The backup of a save: beside the file a linked save.srm names, where the
// writer replaces it, so the load, its restore and the rotation use this
// one name. A save.srm that leads to something the writer never replaces (a
// device, a pipe, a folder, the run's own log) has no backup there: its
// backup is the one beside save.srm's own name.
static const char *backup_of(const BatteryFiles &f) {
  if (f.target_backup[0] && plat_writer_replaces(f.save, f.target, nullptr, nullptr) == PLAT_WRITE_OK)
    return f.target_backup;
  return f.backup;
}

// The two files this file writes: only temporaries of save.srm and of its
// backup are swept, in the folder and, for either that is a link, beside
// the file it names, where the writer puts them.
int saves_sweep_stale_temps(void) {
  BatteryFiles files;
  sram_files(s_dir, &files);
  const int removed = plat_sweep_target_temps(files.save, "Save");
  return removed + plat_sweep_target_temps(backup_of(files), "Save");
}

// A folder inside "saves" needs "saves" made first.
static bool inside_saves(void) { return strncmp(s_dir, "saves/", 6) == 0 || strncmp(s_dir, "saves\\", 6) == 0; }

int saves_mkdir(void) {
  if (inside_saves()) make_folder("saves");
  return make_folder(s_dir);
}

// Makes one folder on the way to the save folder: true when a folder stands
// there afterwards (made now or already there), else false with why in
// `why`: what stands there when it is no folder, else the system's reason
// for the failed creation.
static bool folder_ready(const char *folder, char *why, size_t cap) {
  if (make_folder(folder) == 0) return true;
  const int err = errno;
  struct stat st;
  if (stat(folder, &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    snprintf(why, cap, "%s", "a file that is not a folder stands there");
    return false;
  }
  snprintf(why, cap, "%s", strerror(err));
  return false;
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

// What reading a battery file found: a file of at least the size asked
// for (a longer one too) is kReadWhole; kReadNoMemory is no room for the
// whole file the caller asked for.
enum ReadKind { kReadMissing, kReadNotAFile, kReadUnreadable, kReadShort, kReadWhole, kReadNoMemory };

static const char kTooLong[] = "it is longer than 16 MiB";
static_assert(SRAM_FILE_MAX == 16u * 1024 * 1024, "kTooLong names the 16 MiB");

// Reads a battery file to its end through the platform's file operations:
// its first n bytes go into `head` (when not null) and, when `whole` is not
// null, all of it into a buffer of its own at *whole (the caller frees it;
// null unless the read succeeded). *length receives the file's length (what
// was read of it when the read failed). A regular file (or a link to one)
// that cannot be opened or read, is longer than SRAM_FILE_MAX or is the
// file standing open as standard output or error is kReadUnreadable, with
// the reason in `why`; anything else that stands there and is not read (a
// folder, a pipe, a loop of links) is kReadNotAFile, with what it is in
// `why`; a clean end before n bytes is kReadShort.
static int read_file(const char *path, uint8_t *head, uint32_t n, uint8_t **whole, uint32_t *length, char *why,
                     size_t cap) {
  *length = 0;
  if (whole) *whole = nullptr;
  const int fd = plat_open_kept_input(path, battery_rule(), 0, why, cap);
  if (fd == PLAT_OPEN_NOT_REGULAR) return kReadNotAFile;
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kReadMissing;
    struct stat st;  // a file the open refused (no read permission), or none that can be looked at
    return stat(path, &st) == 0 && S_ISREG(st.st_mode) ? kReadUnreadable : kReadNotAFile;
  }
  // The run's own log (a save.srm linked at /dev/stderr, say) holds no
  // battery RAM, and is never replaced.
  if (plat_read_is_log(fd, path, why, cap)) {
    plat_fd_close(fd);
    return kReadUnreadable;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    // Its size unknown, the file is read as one whose read failed.
    snprintf(why, cap, "%s", strerror(errno));
    plat_fd_close(fd);
    return kReadUnreadable;
  }
  if (st.st_size > (off_t)SRAM_FILE_MAX) {
    plat_fd_close(fd);
    snprintf(why, cap, "%s", kTooLong);
    return kReadUnreadable;
  }
  uint8_t *all = nullptr;
  size_t room = 0;
  if (whole) {
    room = st.st_size > 0 ? (size_t)st.st_size : 4096;  // grows if the file does
    all = (uint8_t *)malloc(room);
  }
  int kind = whole && !all ? kReadNoMemory : kReadWhole;
  uint8_t chunk[16384];
  uint64_t total = 0;
  while (kind == kReadWhole) {
    const ssize_t r = plat_fd_read(fd, chunk, sizeof chunk);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      snprintf(why, cap, "%s", strerror(errno));
      kind = kReadUnreadable;
      break;
    }
    if (r == 0) break;
    if (total + (uint64_t)r > SRAM_FILE_MAX) {
      snprintf(why, cap, "%s", kTooLong);
      kind = kReadUnreadable;
      break;
    }
    if (head && total < n) memcpy(head + total, chunk, (size_t)(n - total < (uint64_t)r ? n - total : (uint64_t)r));
    if (all) {
      if (total + (size_t)r > room) {
        size_t grown = room * 2;
        while (grown < total + (size_t)r) grown *= 2;
        if (grown > SRAM_FILE_MAX) grown = SRAM_FILE_MAX;
        uint8_t *more = (uint8_t *)realloc(all, grown);
        if (!more) {
          kind = kReadNoMemory;
          break;
        }
        all = more;
        room = grown;
      }
      memcpy(all + total, chunk, (size_t)r);
    }
    total += (uint64_t)r;
  }
  plat_fd_close(fd);
  *length = (uint32_t)total;
  if (kind != kReadWhole) {
    free(all);
    return kind;
  }
  if (whole) *whole = all;
  return total < n ? kReadShort : kReadWhole;
}

// True when `a` and `b` name the same entry of the same folder: the same
// last component in folders that are one folder, however each path reaches
// it. Two names of one file (hard links) are two entries.
static bool same_entry(const char *a, const char *b) {
  const char *sa = strrchr(a, '/'), *sb = strrchr(b, '/');
  const char *na = sa ? sa + 1 : a, *nb = sb ? sb + 1 : b;
  if (strcmp(na, nb) != 0) return false;
  char fa[PLAT_PATH_CAP], fb[PLAT_PATH_CAP];
  snprintf(fa, sizeof fa, "%.*s", sa ? (sa == a ? 1 : (int)(sa - a)) : 1, sa ? a : ".");
  snprintf(fb, sizeof fb, "%.*s", sb ? (sb == b ? 1 : (int)(sb - b)) : 1, sb ? b : ".");
  struct stat x, y;
  return stat(fa, &x) == 0 && stat(fb, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// True when the backup's name is a link whose links end at the save's own
// name (`save`, links followed), by the same path or another way to that
// folder. A backup written there would be written over the save, so there
// is no backup to read or to keep. A link that ends at another name of the
// save's file (a second hard link to it) is written through as a backup
// that is itself such a hard link is: the writer replaces that name, which
// then holds the previous save while the save's own name keeps its file.
static bool backup_leads_to_save(const char *bak, const char *save) {
  char target[PLAT_PATH_CAP];
  int err = 0;
  if (plat_resolve_target(bak, target, &err) != PLAT_WRITE_OK || strcmp(target, bak) == 0) return false;
  return strcmp(target, save) == 0 || same_entry(target, save);
}

static const char kBackupIsSave[] = "it leads to the save itself";

// The save.srm whose saves this run refuses ("" when none): it, or the
// backup the load needed in its place, is a file that could not be read.
// Neither is replaced: the run plays on what it could read (or blank
// battery RAM) and leaves both files as they were, so a save the user
// cannot read today is still there when the permission or the disk is
// mended. Which of the two files have been named, so each is said once.
static char s_unread[PLAT_PATH_CAP];
enum { kNamedSave = 1, kNamedBackup = 2 };
static int s_unread_named;

static void refuse_unread(const char *path, int which, const char *file, const char *why) {
  if (strcmp(s_unread, path) != 0) {
    snprintf(s_unread, sizeof s_unread, "%s", path);
    s_unread_named = 0;
  }
  if (!(s_unread_named & which))
    fprintf(stderr, "[Save] Battery RAM will not be saved: %s could not be read (%s)\n", file, why);
  s_unread_named |= which;
}

// The load of `path` found nothing to refuse: its saves are written again.
static void allow_saves(const char *path) {
  if (strcmp(s_unread, path) != 0) return;
  s_unread[0] = 0;
  s_unread_named = 0;
}

// The bytes the last load put into the battery RAM from a file cut short,
// or -1 when it loaded a whole image or found nothing to load.
static int s_short_bytes = -1;

int sram_load_short_bytes(void) { return s_short_bytes; }

static SramLoadSource s_source;

const SramLoadSource *sram_load_source(void) { return &s_source; }

// Records where the load took the battery RAM from, for sram_load_source:
// the file and how many of its bytes went in.
static void record_load_source(const char *file, uint32_t bytes) {
  snprintf(s_source.file, sizeof s_source.file, "%s", file);
  s_source.bytes = bytes;
}

// The save.srm the last load looked at, as it stood once read: a save that
// finds another file there (another program wrote it meanwhile, or made
// one where none stood) says so, and what became of that file.
static struct {
  bool valid;
  char save[PLAT_PATH_CAP];    // its name
  char target[PLAT_PATH_CAP];  // the file its links led to
  bool had_file;               // a regular file stood there
  PlatFileMark mark;           // that file
} s_read;

static void note_read(const BatteryFiles &files) {
  s_read.valid = true;
  snprintf(s_read.save, sizeof s_read.save, "%s", files.save);
  snprintf(s_read.target, sizeof s_read.target, "%s", files.target);
  s_read.had_file = plat_file_mark(files.target, &s_read.mark);
}

// A file longer than the battery RAM gives its first bytes; the rest stays
// in the file (and goes whole into the backup at the next save).
static void say_long(const char *file, uint32_t length, uint32_t size) {
  if (length <= size) return;
  fprintf(stderr, "[Save] %s is longer than the cartridge's battery RAM: its first %u of %u bytes were taken\n", file,
          (unsigned)size, (unsigned)length);
}

// The line after "Error reading": how much of the file arrived and what the
// run does about it.
static void say_short(const char *file, uint32_t got, uint32_t size, const char *outcome) {
  fprintf(stderr, "[Save] Read %u of %u bytes from %s: %s\n", (unsigned)got, (unsigned)size, file, outcome);
}

int sram_load(void) {
  s_short_bytes = -1;
  s_source.file[0] = 0;
  s_source.bytes = 0;
  uint8_t *sram;
  uint32_t size;
  if (!battery(&sram, &size)) return 0;
  sram_migrate_legacy(s_title[0] ? s_title : nullptr);

  BatteryFiles files;
  sram_files(s_dir, &files);
  const char *path = files.save, *file = files.target;
  char bak[PLAT_PATH_CAP + 8];
  snprintf(bak, sizeof bak, "%s", backup_of(files));
  const bool backup_is_save = backup_leads_to_save(bak, file);  // no backup there, only the save

  uint8_t *main_buf = (uint8_t *)malloc(size);
  uint8_t *bak_buf = (uint8_t *)malloc(size);
  if (!main_buf || !bak_buf) {
    free(main_buf);
    free(bak_buf);
    fprintf(stderr, "Error reading %s\n", path);
    return SRAM_SHORT;
  }
  int result = 0;
  char why[PLAT_REASON_CAP] = "", bak_why[PLAT_REASON_CAP] = "";
  uint32_t got = 0, got_bak = 0;
  const int kind = read_file(path, main_buf, size, nullptr, &got, why, sizeof why);
  if (kind == kReadWhole) {
    memcpy(sram, main_buf, size);
    record_load_source(path, size);
    say_long(path, got, size);
  } else {
    if (kind == kReadUnreadable || kind == kReadNotAFile) {
      refuse_unread(path, kNamedSave, path, why);
      result = SRAM_UNREADABLE;
    }
    int bak_kind =
        backup_is_save ? (int)kReadMissing : read_file(bak, bak_buf, size, nullptr, &got_bak, bak_why, sizeof bak_why);
    // A linked save.srm that gave nothing (a link that leads nowhere, to a
    // file gone or to one in a folder gone) may have its backup beside its
    // own name, where it stood before the link: with none whole beside the
    // file the link leads to, that one is read. The restore line names the
    // one read; the rotation keeps to the backup beside the linked file.
    if (got == 0 && bak_kind != kReadWhole) {
      const char *own = files.backup;
      uint32_t got_own = 0;
      char own_why[PLAT_REASON_CAP] = "";
      if (strcmp(own, bak) != 0 && !backup_leads_to_save(own, file) &&
          read_file(own, main_buf, size, nullptr, &got_own, own_why, sizeof own_why) == kReadWhole) {
        // The backup beside the linked file that could not be read stays
        // as it is, and so does every save of this run.
        if (bak_kind == kReadUnreadable) {
          refuse_unread(path, kNamedBackup, bak, bak_why);
          result = SRAM_UNREADABLE;
        }
        memcpy(bak_buf, main_buf, size);
        snprintf(bak, sizeof bak, "%s", own);
        got_bak = got_own;
        bak_kind = kReadWhole;
      }
    }
    // Without a whole backup the run plays on the bytes that arrived: those
    // of save.srm, else those of a short backup. A backup that stands as a
    // file is never displaced by a save.srm that did not read whole.
    const bool main_part = kind == kReadShort && got > 0 && bak_kind != kReadWhole;
    const bool bak_part = !main_part && bak_kind == kReadShort && got_bak > 0;
    const bool bak_kept = bak_kind == kReadWhole || bak_kind == kReadShort || bak_kind == kReadUnreadable;
    if (kind == kReadShort) {
      fprintf(stderr, "Error reading %s\n", path);
      say_short(path, got, size,
                bak_kind == kReadWhole ? "the run plays on the backup, which is kept"
                : main_part            ? (bak_kept ? "the run plays on what arrived, and the backup is kept"
                                                   : "the run plays on what arrived")
                : bak_part             ? "the run plays on what arrives from the backup"
                : bak_kept             ? "the battery RAM is left as it was, and the backup is kept"
                                       : "the battery RAM is left as it was");
    }
    if (bak_kind == kReadWhole) {
      memcpy(sram, bak_buf, size);
      fprintf(stderr, "[Save] battery RAM restored from %s\n", bak);
      record_load_source(bak, size);
      say_long(bak, got_bak, size);
    } else {
      // The backup was needed and is a file that cannot be read: it may be
      // the only whole save, so nothing this run writes rotates over it. A
      // folder or another non-file at its name is no save, and stops none.
      if (bak_kind == kReadUnreadable) {
        refuse_unread(path, kNamedBackup, bak, bak_why);
        result = SRAM_UNREADABLE;
      }
      if (main_part) {
        memcpy(sram, main_buf, got);  // the bytes that arrived stay
        s_short_bytes = (int)got;
        record_load_source(path, got);
      } else if (bak_part) {
        memcpy(sram, bak_buf, got_bak);
        fprintf(stderr, "Error reading %s\n", bak);
        say_short(bak, got_bak, size, "the run plays on what arrived, and the backup is kept");
        s_short_bytes = (int)got_bak;
        record_load_source(bak, got_bak);
      } else if (kind == kReadShort) {
        s_short_bytes = 0;
      }
      if (result == 0 && (kind == kReadShort || bak_kind == kReadShort)) result = SRAM_SHORT;
    }
  }
  if (result != SRAM_UNREADABLE) allow_saves(path);
  note_read(files);
  free(main_buf);
  free(bak_buf);
  return result;
}

// A battery file not written for the file of another role at its name.
static void say_not_kept(const char *path, int result) {
  fprintf(stderr, "[Save] Cannot keep %s: %s\n", path, plat_write_refused_kind(result, path));
}

// Publishes the previous save to the backup's name through the durable
// writer (a temporary beside it, a flush, a rename), so save.srm itself is
// never moved away: it holds a whole save at every instant, and a link at
// the backup's name is written through (the file it names is replaced, or
// made when the link dangles). A new backup gets the mode of the save it
// copies. False with what stood in the way in `why`.
static bool publish_backup(const char *bak, const uint8_t *bytes, uint32_t n, unsigned mode, char *why, size_t cap) {
  int err = 0;
  const int r = plat_write_file(bak, "sram", bytes, n, mode, &err, battery_rule());
  if (r == PLAT_WRITE_OK || r == PLAT_WRITE_FOLDER_SYNC) return true;
  if (r == PLAT_WRITE_HAS_ROLE) {
    say_not_kept(bak, r);
    return false;
  }
  const char *kind = plat_write_refused_kind(r, bak);
  if (kind[0]) snprintf(why, cap, "%s", kind);
  else if (r == PLAT_WRITE_READ_ONLY)
    snprintf(why, cap, "%s", err == EROFS ? "its file system is mounted read-only" : plat_write_result_text(r));
  else snprintf(why, cap, "%s", strerror(err ? err : EIO));
  return false;
}

// The save.srm this process wrote last (the file its name's links lead to)
// and what that file was right after the write.
static bool s_own_valid = false;
static char s_own_target[PLAT_PATH_CAP];
static PlatFileMark s_own_mark;

// Whether `target` is still the very file this process wrote there last.
static bool still_own(const char *target) {
  PlatFileMark now;
  return s_own_valid && strcmp(s_own_target, target) == 0 && plat_file_mark(target, &now) &&
         plat_file_mark_same(&now, &s_own_mark, true);
}

// How the file standing at `target` now, a save's own file, is not the one
// the load of `save` read: SRAM_STOOD_AS_READ when it is that one, one this
// process wrote there since, or when no load looked at this save.
static int stood_since_read(const char *save, const char *target) {
  PlatFileMark now;
  if (!s_read.valid || strcmp(s_read.save, save) != 0 || still_own(target) || !plat_file_mark(target, &now))
    return SRAM_STOOD_AS_READ;
  if (!s_read.had_file) return SRAM_MADE_SINCE;
  // A rename of the file or a new link to it is no write: the change time
  // does not count.
  if (strcmp(s_read.target, target) != 0 || !plat_file_mark_same(&now, &s_read.mark, false)) return SRAM_WRITTEN_SINCE;
  return SRAM_STOOD_AS_READ;
}

// Whether another program removed the file the load of `save` read, or the
// one this process wrote there last, now that nothing stands at `target`:
// SRAM_REMOVED_SINCE_WRITTEN, SRAM_REMOVED_SINCE_READ, else
// SRAM_STOOD_AS_READ (nothing stood there before either).
static int removed_since(const char *save, const char *target) {
  if (s_own_valid && strcmp(s_own_target, target) == 0) return SRAM_REMOVED_SINCE_WRITTEN;
  if (s_read.valid && strcmp(s_read.save, save) == 0 && s_read.had_file) return SRAM_REMOVED_SINCE_READ;
  return SRAM_STOOD_AS_READ;
}

static SramSaveOutcome s_outcome;

const SramSaveOutcome *sram_save_outcome(void) { return &s_outcome; }

void sram_say_saved(void) {
  const SramSaveOutcome &o = s_outcome;
  if (o.stood == SRAM_STOOD_AS_READ) {
    printf("[Save] Battery RAM saved to %s\n", o.save);
    return;
  }
  if (o.stood == SRAM_REMOVED_SINCE_READ || o.stood == SRAM_REMOVED_SINCE_WRITTEN) {
    printf("[Save] Battery RAM saved to %s; the %s there had been removed by another program since this run %s it\n",
           o.save, o.save, o.stood == SRAM_REMOVED_SINCE_READ ? "read" : "wrote");
    return;
  }
  const char *since = o.stood == SRAM_MADE_SINCE ? "made by another program where this run found none"
                                                 : "written by another program since this run read it";
  if (o.kept_as[0])
    printf("[Save] Battery RAM saved to %s; the %s there had been %s, and is kept as %s\n", o.save, o.save, since,
           o.kept_as);
  else
    printf("[Save] Battery RAM saved to %s; the %s there had been %s, and it is replaced without being kept (%s)\n",
           o.save, o.save, since, o.lost_why);
}

static int save_battery(bool replace_own) {
  uint8_t *sram;
  uint32_t size;
  if (!battery(&sram, &size)) return 0;

  BatteryFiles files;
  sram_files(s_dir, &files);
  const char *path = files.save;
  s_outcome = SramSaveOutcome{};
  snprintf(s_outcome.save, sizeof s_outcome.save, "%s", path);
  if (strcmp(s_unread, path) == 0) return SRAM_UNREADABLE;  // the load said so
  char folder_why[PLAT_REASON_CAP] = "";
  const char *folder = nullptr;  // the one that could not be made
  if (inside_saves() && !folder_ready("saves", folder_why, sizeof folder_why)) folder = "saves";
  else if (!folder_ready(s_dir, folder_why, sizeof folder_why)) folder = s_dir;
  if (folder) {
    fprintf(stderr, "Unable to write %s (cannot make the folder %s: %s)\n", path, folder, folder_why);
    return -1;
  }
  // The new image is complete and on the disk before the backup changes.
  PlatFileWriter w;
  int r = plat_writer_begin(&w, path, "sram", PLAT_MODE_DEFAULT, battery_rule());
  // What stands there now decides the rotation, and is what the backup
  // receives, read whole however long it is (the previous file as it
  // stood); one that cannot be read is never replaced.
  int existing = kReadMissing;
  uint32_t old_got = 0;
  uint8_t *old = nullptr;
  if (r == PLAT_WRITE_OK) {
    char why[PLAT_REASON_CAP] = "";
    existing = read_file(w.target, nullptr, size, &old, &old_got, why, sizeof why);
    if (existing == kReadNoMemory) {
      plat_writer_abort(&w);
      fprintf(stderr, "Unable to write %s (out of memory)\n", path);
      return -1;
    }
    if (existing == kReadUnreadable || existing == kReadNotAFile) {
      plat_writer_abort(&w);
      free(old);
      refuse_unread(path, kNamedSave, path, why);
      return SRAM_UNREADABLE;
    }
  }
  // Whose file stands there, judged before this save makes it its own.
  const int stood = existing == kReadMissing ? removed_since(path, w.target) : stood_since_read(path, w.target);
  if (r == PLAT_WRITE_OK) r = plat_writer_write(&w, sram, size);
  if (r == PLAT_WRITE_OK) r = plat_writer_finish(&w);
  if (r == PLAT_WRITE_HAS_ROLE) {
    free(old);
    say_not_kept(path, r);
    return -1;
  }
  if (r != PLAT_WRITE_OK) {
    free(old);
    char reason[160];
    fprintf(stderr, "Unable to write %s (%s)\n", path,
            plat_write_failure_text(r, path, w.sys_errno, reason, sizeof reason));
    return -1;
  }
  // Rotate: the previous save becomes the backup (none yet is fine). A
  // save.srm that is a link is rotated as the file it names. When the
  // backup cannot be made (a folder stands at its name, say) the new save
  // still replaces the old one: losing the backup generation is better
  // than losing every save from now on. A save.srm that did not read whole
  // (cut short by a full disk or a bad copy) never displaces a backup: it
  // is just replaced, and the backup stays for the next damage. Nor does
  // a backup that is a file this run cannot read: it may be the only whole
  // save there is. A backup name that leads back to save.srm's own name
  // is no place for a backup: the copy would land on the save, and the
  // commit then over the copy, so the save goes ahead without one and says
  // so. A kill between the backup and the save leaves the old save in
  // place and the new one in a temporary the next start sweeps.
  const char *bak = backup_of(files);
  // A save that follows one of this process's own into the same file
  // replaces it without rotating: the backup keeps what stood there before.
  const bool rotation = existing != kReadMissing && !(replace_own && still_own(w.target));
  // What stands at the name is looked up again before the rotation: a file
  // of another role that came there since the open (a file another step
  // reads among them) gets neither the save nor a backup of it.
  if (rotation && plat_writer_recheck(&w) == PLAT_WRITE_HAS_ROLE) {
    say_not_kept(path, PLAT_WRITE_HAS_ROLE);  // the reason before the abort's own steps
    plat_writer_abort(&w);
    free(old);
    return -1;
  }
  char no_backup[PLAT_REASON_CAP] = "";
  const bool onto_save = rotation && backup_leads_to_save(bak, w.target);
  if (onto_save) snprintf(no_backup, sizeof no_backup, "%s", kBackupIsSave);
  char bak_why[PLAT_REASON_CAP] = "";
  uint32_t got_bak = 0;
  const bool bak_unread = rotation && !onto_save &&
                          read_file(bak, nullptr, size, nullptr, &got_bak, bak_why, sizeof bak_why) == kReadUnreadable;
  struct stat bak_st;
  const bool keep_backup = onto_save || bak_unread || (existing == kReadShort && lstat(bak, &bak_st) == 0);
  const bool backed_up =
      rotation && !keep_backup && publish_backup(bak, old, old_got, w.mode, no_backup, sizeof no_backup);
  free(old);
  r = plat_writer_commit_marked(&w, &s_own_mark, &s_own_valid);
  if (r == PLAT_WRITE_HAS_ROLE) {
    say_not_kept(path, r);
    return -1;
  }
  if (r == PLAT_WRITE_RENAME) {
    fprintf(stderr, "Unable to write %s (%s)\n", path, strerror(w.sys_errno));
    return -1;
  }
  snprintf(s_own_target, sizeof s_own_target, "%s", w.target);
  s_outcome.stood = stood;
  // What became of a file another program put there (nothing stood there
  // when one was removed).
  const bool put_there = stood == SRAM_WRITTEN_SINCE || stood == SRAM_MADE_SINCE;
  if (put_there && backed_up) snprintf(s_outcome.kept_as, sizeof s_outcome.kept_as, "%s", bak);
  else if (put_there && bak_unread)
    snprintf(s_outcome.lost_why, sizeof s_outcome.lost_why, "%s could not be read (%s) and stays as it is", bak,
             bak_why);
  else if (put_there && !onto_save && keep_backup)
    snprintf(s_outcome.lost_why, sizeof s_outcome.lost_why, "it held %u of %u bytes, and %s stays as it is",
             (unsigned)old_got, (unsigned)size, bak);
  else if (put_there)
    snprintf(s_outcome.lost_why, sizeof s_outcome.lost_why, "%s: %s", bak,
             no_backup[0] ? no_backup : plat_write_refused_kind(PLAT_WRITE_HAS_ROLE, bak));
  if (no_backup[0])
    fprintf(stderr, "[Save] Warning: %s is written but no backup was kept (%s: %s)\n", path, bak, no_backup);
  if (bak_unread) {
    fprintf(stderr, "[Save] Warning: %s is replaced without a backup: %s could not be read (%s) and stays as it is\n",
            path, bak, bak_why);
  }
  if (r == PLAT_WRITE_FOLDER_SYNC) saves_warn_folder_unflushed(path, w.sys_errno);
  return 0;
}

int sram_save(void) { return save_battery(false); }

int sram_save_replacing_own(void) { return save_battery(true); }

void sram_migrate_legacy(const char *title) {
  char legacy[SRAM_LEGACY_CAP];
  if (strcmp(s_dir, "saves") != 0 || !sram_legacy_file(title, legacy)) return;
  BatteryFiles files;
  sram_files(s_dir, &files);
  const char *path = files.save;
  if (file_exists(path)) return;
  if (strcmp(legacy, path) == 0) return;
  FILE *in = plat_fopen_input(legacy, "rb", nullptr, nullptr, 0);
  if (!in) return;
  // A regular file of a battery RAM's size (at most 16 MiB), read whole.
  struct stat st;
  bool read_ok = fstat(fileno(in), &st) == 0 && st.st_size <= (off_t)SRAM_FILE_MAX;
  size_t n = read_ok ? (size_t)st.st_size : 0;
  uint8_t *data = read_ok ? (uint8_t *)malloc(n ? n : 1) : nullptr;
  read_ok = data && fread(data, 1, n, in) == n && !ferror(in);
  fclose(in);
  make_folder("saves");
  int r = read_ok ? plat_write_file(path, "sram", data, n, PLAT_MODE_DEFAULT, nullptr,
                                    battery_rule())
                  : PLAT_WRITE_IO;
  free(data);
  if (r != PLAT_WRITE_OK && r != PLAT_WRITE_FOLDER_SYNC) {
    fprintf(stderr, "[saves] could not migrate legacy %s\n", legacy);
    return;
  }
  fprintf(stderr, "[saves] migrated legacy %s -> %s\n", legacy, path);
}
