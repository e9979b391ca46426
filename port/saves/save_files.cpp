#include "port/saves/save_files.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_judge.h"
#include "platform/platform.h"
#include "port/saves/save_internal.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"

// ---- Whole-file read ----------------------------------------------------------

bool read_whole_file(const char *path, size_t limit, uint8_t **out, size_t *out_size, int *unreadable) {
  if (out) *out = nullptr;
  if (out_size) *out_size = 0;
  if (unreadable) *unreadable = 0;
  int err_ignored = 0;
  int &err = unreadable ? *unreadable : err_ignored;
  if (!path || !out || !out_size) {
    save_set_message("Save file unavailable");
    return false;
  }
  int fd = plat_open_kept_input(path, PlatFileRule::kept_saves(), 0, nullptr, 0);
  if (fd == PLAT_OPEN_NOT_REGULAR) {
    save_set_message("Invalid or oversized save file");
    return false;
  }
  if (fd < 0) {
    // Not missing: a file (or a link to one) stands there, and the system
    // would not open it.
    const int open_err = errno;
    struct stat st;
    if (open_err != ENOENT && stat(path, &st) == 0 && S_ISREG(st.st_mode)) err = open_err;
    save_set_message("Save file unavailable");
    return false;
  }
  // The run's own log (a slot linked at /dev/stdout, say) is no save.
  if (plat_read_is_log(fd, nullptr, nullptr, 0)) {
    plat_fd_close(fd);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) err = errno;
  if (err || st.st_size <= 0 || st.st_size > (off_t)INT32_MAX || (uint64_t)st.st_size > (uint64_t)limit) {
    plat_fd_close(fd);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  size_t size = (size_t)st.st_size;
  uint8_t *buf = (uint8_t *)malloc(size);
  if (!buf) {
    plat_fd_close(fd);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  size_t got = 0;
  bool ok = true;
  while (got < size) {
    ssize_t n = plat_fd_read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) {
      ok = false;
      break;
    }
    got += (size_t)n;
  }
  // The file must end where its size said: one more read reports the end.
  if (ok) {
    uint8_t extra;
    ssize_t n;
    do {
      n = plat_fd_read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) err = errno;
    if (n != 0) ok = false;
  }
  if (plat_fd_close(fd) != 0) ok = false;
  if (!ok) {
    free(buf);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  *out = buf;
  *out_size = size;
  return true;
}

// ---- Temporary files ------------------------------------------------------------

// The save message for a failed step of the platform writer.
// A temporary file the system would not create keeps the system's reason
// for the failure line.
static void set_write_message(int result, int err, const char *target) {
  switch (result) {
    case PLAT_WRITE_BAD_PATH:
      if (err == ENAMETOOLONG) save_set_message("Save path too long");
      else save_set_message_reason("Cannot create temporary save file", err ? strerror(err) : nullptr);
      break;
    case PLAT_WRITE_NOT_REGULAR: save_set_message("Save file is not a regular file"); break;
    case PLAT_WRITE_READ_ONLY: save_set_message("Save file is read-only"); break;
    case PLAT_WRITE_CREATE:
      save_set_message_reason("Cannot create temporary save file", err ? strerror(err) : nullptr);
      break;
    case PLAT_WRITE_HAS_ROLE:
      // A save over a file of another role of the run is not made.
      fprintf(stderr, "[Save] Cannot keep %s: %s\n", target, plat_write_refused_kind(result, target));
      [[fallthrough]];
    case PLAT_WRITE_ON_STDOUT:
    case PLAT_WRITE_ON_STDERR:
      save_set_message_reason("Save file is kept as it is", plat_write_refused_kind(result, target));
      break;
    case PLAT_WRITE_NAMES_TAKEN: save_set_message("Cannot reserve temporary save file"); break;
    case PLAT_WRITE_IO: save_set_message("Save write or flush failed"); break;
    default: save_set_message("Atomic save replacement failed"); break;
  }
}

bool reserve_temp_file(const char *target, const char *purpose, char out[SAVE_PATH_CAP]) {
  if (!out) {
    save_set_message("Cannot create temporary save file");
    return false;
  }
  int err = 0;
  int fd = plat_temp_create(target, purpose, out, &err, PlatFileRule::kept_saves());
  if (fd < 0) {
    set_write_message(fd, err, target);
    return false;
  }
  if (plat_fd_close(fd) != 0) {
    plat_temp_remove(out);
    out[0] = '\0';
    save_set_message("Temporary save close failed");
    return false;
  }
  return true;
}

// ---- Publication ------------------------------------------------------------------

bool save_stage_file(const char *target, const uint8_t *bytes, size_t size, bool is_envelope, PlatFileWriter *w) {
  if (!target || !*target || !bytes || size == 0 || !w) {
    save_set_message("Save write or flush failed");
    return false;
  }
  int r = plat_writer_begin(w, target, "publish", 0600, PlatFileRule::kept_saves());
  if (r == PLAT_WRITE_OK) r = plat_writer_write(w, bytes, size);
  if (r == PLAT_WRITE_OK) r = plat_writer_finish(w);
  if (r != PLAT_WRITE_OK) {
    set_write_message(r, w->sys_errno, target);
    return false;
  }
  uint8_t *back = nullptr;
  size_t back_size = 0;
  bool ok = read_whole_file(w->temp, SAVE_ENVELOPE_FILE_MAX, &back, &back_size);
  if (ok) {
    if (is_envelope) {
      ok = envelope_validate(back, back_size);
    } else if (back_size != size || memcmp(back, bytes, size) != 0) {
      save_set_message("Save integrity check failed");
      ok = false;
    }
    free(back);
  }
  if (!ok) plat_writer_abort(w);
  return ok;
}

bool save_commit_file(PlatFileWriter *w) {
  // The new file goes in place and the folder is flushed to make the rename
  // durable. When the folder cannot be flushed the save has still happened:
  // a warning, and the file stays.
  int r = plat_writer_commit(w);
  if (r == PLAT_WRITE_HAS_ROLE) {
    set_write_message(r, 0, w->target);
    return false;
  }
  if (r == PLAT_WRITE_FOLDER_SYNC) {
    save_set_message("Save written; its folder could not be flushed to disk");
    fprintf(stderr, "[Save] Warning: %s (%s)\n", save_message(), w->target);
  } else if (r != PLAT_WRITE_OK) {
    save_set_message("Atomic save replacement failed");
    return false;
  }
  return true;
}

// Temporary file written through its own descriptor and flushed, read back
// and checked, renamed over the target, folder flushed.
static bool publish_bytes(const char *target, const uint8_t *bytes, size_t size, bool is_envelope) {
  PlatFileWriter w;
  return save_stage_file(target, bytes, size, is_envelope, &w) && save_commit_file(&w);
}

bool publish_file(const char *target, const SaveBuffer *envelope) {
  if (!envelope || !envelope->bytes) {
    save_set_message("Invalid save envelope");
    return false;
  }
  return publish_bytes(target, envelope->bytes, envelope->size, true);
}

bool publish_raw_file(const char *target, const uint8_t *bytes, size_t size) {
  return publish_bytes(target, bytes, size, false);
}

// ---- Folders ------------------------------------------------------------------------

static const char kNotAFolder[] = "a file that is not a folder stands there";

// The folder the last make_directories could not make and why, "" when it
// made them all. The names are shown as the value lines show one (4
// characters a byte at most), so that the line naming them stays one line.
static char g_folder_failure[8 * SAVE_PATH_CAP + 128];

const char *save_folder_failure(void) { return g_folder_failure; }

// Makes sure `path` is a folder, creating it when missing; `why` receives
// the reason when it is not one.
static bool ensure_folder(const char *path, const char **why) {
  struct stat st;
  if (stat(path, &st) == 0) {
    if (!S_ISDIR(st.st_mode)) *why = kNotAFolder;
    return S_ISDIR(st.st_mode);
  }
  if (errno != ENOENT) {
    *why = strerror(errno);
    return false;
  }
  if (plat_make_folder(path, 0755) == 0) return true;
  const int err = errno;
  // Another process may have created it in between.
  if (err == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode)) return true;
  *why = strerror(err);
  return false;
}

// "Cannot create save directory": the message, and which folder and why
// for a line that names them.
static bool folder_failed(const char *path, const char *folder, const char *why) {
  save_set_message("Cannot create save directory");
  const std::string shown = plat_shown_value(path);
  if (strcmp(path, folder) == 0) snprintf(g_folder_failure, sizeof g_folder_failure, "'%s': %s", shown.c_str(), why);
  else
    snprintf(g_folder_failure, sizeof g_folder_failure, "'%s': cannot make '%s': %s", shown.c_str(),
             plat_shown_value(folder).c_str(), why);
  return false;
}

bool make_directories(const char *path) {
  g_folder_failure[0] = '\0';
  size_t len = path ? strlen(path) : 0;
  if (len == 0 || len >= SAVE_PATH_CAP) {
    save_set_message("Invalid save directory");
    return false;
  }
  char buf[SAVE_PATH_CAP];
  memcpy(buf, path, len + 1);
  // Only "/" separates folders here; the root itself always exists.
  for (size_t i = 1; i < len; i++) {
    if (buf[i] != '/' || buf[i - 1] == '/') continue;
    buf[i] = '\0';
    const char *why = "";
    if (!ensure_folder(buf, &why)) return folder_failed(path, buf, why);
    buf[i] = '/';
  }
  const char *why = "";
  return ensure_folder(buf, &why) || folder_failed(path, buf, why);
}

// ---- Publication lock ----------------------------------------------------------------

int save_lock_acquire(const char *target, bool *held) {
  if (held) *held = false;
  char lock_path[SAVE_PATH_CAP];
  int n = snprintf(lock_path, sizeof lock_path, "%s.lock", target ? target : "");
  if (!target || n < 0 || (size_t)n >= sizeof lock_path) {
    save_set_message("Save path too long");
    return -1;
  }
  char why[PLAT_REASON_CAP];
  int fd = plat_lock_take(lock_path, why, sizeof why);
  if (fd == PLAT_LOCK_HELD) {
    // Never waited for: the save is skipped, and the log says who holds it.
    if (held) *held = true;
    const char *slash = strrchr(target, '/');
    const int len = slash ? (int)(slash - target) : 1;
    fprintf(stderr, "[Save] Save skipped: the save folder '%.*s' is held by another instance of the program\n", len,
            slash ? target : ".");
    save_set_message("Save publication already in progress or unavailable");
  } else if (fd == PLAT_LOCK_REFUSED) {
    // A file of another role at the lock's name: the line says which.
    save_set_message_reason("Save publication already in progress or unavailable", why);
  } else if (fd < 0) {
    save_set_message("Save publication already in progress or unavailable");
  }
  return fd < 0 ? -1 : fd;
}

void save_lock_release(int fd) {
  if (fd >= 0) plat_fd_close(fd);  // closing drops the lock
}

// ---- Failure lines ---------------------------------------------------------------------

void save_report_failure(const char *path, const char *folder, const char *suffix) {
  const char *where = path && path[0] ? path : folder && folder[0] ? folder : nullptr;
  const char *why = save_message_reason();
  const char *after = suffix ? suffix : "";
  if (where) fprintf(stderr, "[Save] %s for '%s'%s%s%s\n", save_message(), where, why[0] ? ": " : "", why, after);
  else fprintf(stderr, "[Save] %s%s%s%s\n", save_message(), why[0] ? ": " : "", why, after);
}

// ---- Leftover temporaries ------------------------------------------------------------

int save_sweep_stale_temps(const char *folder, const char *const *targets) {
  return plat_sweep_stale_temps(folder, targets, "Save");
}
