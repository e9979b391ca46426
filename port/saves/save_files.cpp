#include "port/saves/save_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "port/saves/save_internal.h"

// ---- Operation table --------------------------------------------------------

static int sys_open(const char *path, int flags, int mode) { return ::open(path, flags, mode); }
static ssize_t sys_read(int fd, void *buf, size_t count) { return ::read(fd, buf, count); }
static ssize_t sys_write(int fd, const void *buf, size_t count) { return ::write(fd, buf, count); }
static int sys_fsync(int fd) { return ::fsync(fd); }
static int sys_close(int fd) { return ::close(fd); }
static int sys_rename(const char *from, const char *to) { return ::rename(from, to); }
static int sys_unlink(const char *path) { return ::unlink(path); }
static int sys_mkdir(const char *path, int mode) { return ::mkdir(path, (mode_t)mode); }

static const SaveFileOps kSystemOps = {sys_open,  sys_read,   sys_write,  sys_fsync,
                                       sys_close, sys_rename, sys_unlink, sys_mkdir};
static const SaveFileOps *g_ops = &kSystemOps;

const SaveFileOps *save_system_file_ops(void) { return &kSystemOps; }
void save_set_file_ops(const SaveFileOps *ops) { g_ops = ops ? ops : &kSystemOps; }
const SaveFileOps *save_file_ops(void) { return g_ops; }

// Process-wide counter of temporary names, incremented before each use.
static uint32_t g_temp_counter = 0;

static const char *const kTempPurposes[] = {"capture", "publish", "load"};

// ---- Whole-file read ----------------------------------------------------------

bool read_whole_file(const char *path, size_t limit, uint8_t **out, size_t *out_size) {
  if (out) *out = nullptr;
  if (out_size) *out_size = 0;
  if (!path || !out || !out_size) {
    save_set_message("Save file unavailable");
    return false;
  }
  int fd = g_ops->open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    save_set_message("Save file unavailable");
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      st.st_size > (off_t)INT32_MAX || (uint64_t)st.st_size > (uint64_t)limit) {
    g_ops->close(fd);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  size_t size = (size_t)st.st_size;
  uint8_t *buf = (uint8_t *)malloc(size);
  if (!buf) {
    g_ops->close(fd);
    save_set_message("Invalid or oversized save file");
    return false;
  }
  size_t got = 0;
  bool ok = true;
  while (got < size) {
    ssize_t n = g_ops->read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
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
      n = g_ops->read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 0) ok = false;
  }
  if (g_ops->close(fd) != 0) ok = false;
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

bool reserve_temp_file(const char *target, const char *purpose, char out[SAVE_PATH_CAP]) {
  if (!out) {
    save_set_message("Cannot create temporary save file");
    return false;
  }
  out[0] = '\0';
  if (!target || !*target || !purpose) {
    save_set_message("Cannot create temporary save file");
    return false;
  }
  unsigned long pid = (unsigned long)plat_getpid();
  for (int attempt = 0; attempt < 32; attempt++) {
    g_temp_counter++;
    char name[SAVE_PATH_CAP];
    int n = snprintf(name, sizeof name, "%s.%s.%lu.%lu.tmp", target, purpose, pid,
                     (unsigned long)g_temp_counter);
    if (n < 0 || (size_t)n >= sizeof name) {
      save_set_message("Save path too long");
      return false;
    }
    int fd = g_ops->open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      save_set_message("Cannot create temporary save file");
      return false;
    }
    if (g_ops->close(fd) != 0) {
      g_ops->unlink(name);
      save_set_message("Temporary save close failed");
      return false;
    }
    memcpy(out, name, (size_t)n + 1);
    return true;
  }
  save_set_message("Cannot reserve temporary save file");
  return false;
}

// ---- Durable write --------------------------------------------------------------

bool write_file_durable(const char *path, const void *bytes, size_t size) {
  if (!path || (!bytes && size)) {
    save_set_message("Cannot create temporary save file");
    return false;
  }
  int fd = g_ops->open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    save_set_message("Cannot create temporary save file");
    return false;
  }
  const uint8_t *p = (const uint8_t *)bytes;
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    ssize_t n = g_ops->write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // No progress is as fatal as an error: the device takes no more bytes.
    if (n <= 0) {
      ok = false;
      break;
    }
    done += (size_t)n;
  }
  if (ok && g_ops->fsync(fd) != 0) ok = false;
  if (g_ops->close(fd) != 0) ok = false;
  if (!ok) {
    save_set_message("Save write or flush failed");
    return false;
  }
  return true;
}

// ---- Publication ------------------------------------------------------------------

// Flushes the folder that holds `path`, so a rename inside it survives a
// power loss. File systems that cannot sync a folder (EINVAL) count as done.
static bool sync_parent_folder(const char *path) {
  char dir[SAVE_PATH_CAP];
  const char *slash = strrchr(path, '/');
  if (!slash) {
    strcpy(dir, ".");
  } else if (slash == path) {
    strcpy(dir, "/");
  } else {
    size_t len = (size_t)(slash - path);
    if (len >= sizeof dir) return false;
    memcpy(dir, path, len);
    dir[len] = '\0';
  }
  int fd = g_ops->open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = g_ops->fsync(fd) == 0 || errno == EINVAL;
  if (g_ops->close(fd) != 0) ok = false;
  return ok;
}

// Temporary file, durable write, read back and check, rename, folder flush.
static bool publish_bytes(const char *target, const uint8_t *bytes, size_t size,
                          bool is_envelope) {
  if (!target || !*target || !bytes || size == 0) {
    save_set_message("Save write or flush failed");
    return false;
  }
  char temp[SAVE_PATH_CAP];
  if (!reserve_temp_file(target, "publish", temp)) return false;

  bool ok = write_file_durable(temp, bytes, size);
  if (ok) {
    uint8_t *back = nullptr;
    size_t back_size = 0;
    ok = read_whole_file(temp, SAVE_ENVELOPE_FILE_MAX, &back, &back_size);
    if (ok) {
      if (is_envelope) {
        ok = envelope_validate(back, back_size);
      } else if (back_size != size || memcmp(back, bytes, size) != 0) {
        save_set_message("Save integrity check failed");
        ok = false;
      }
      free(back);
    }
  }
  if (ok && g_ops->rename(temp, target) != 0) {
    save_set_message("Atomic save replacement failed");
    ok = false;
  }
  if (!ok) {
    g_ops->unlink(temp);
    return false;
  }
  // The new file is in place; make the rename itself durable. When the
  // folder cannot be flushed the save has still happened: a warning, and the
  // file stays.
  if (!sync_parent_folder(target)) {
    save_set_message("Save written; its folder could not be flushed to disk");
    fprintf(stderr, "[Save] Warning: %s (%s)\n", save_message(), target);
  }
  return true;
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

// Makes sure `path` is a folder, creating it when missing.
static bool ensure_folder(const char *path) {
  struct stat st;
  if (stat(path, &st) == 0) return S_ISDIR(st.st_mode);
  if (errno != ENOENT) return false;
  if (g_ops->mkdir(path, 0755) == 0) return true;
  // Another process may have created it in between.
  return errno == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_directories(const char *path) {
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
    bool ok = ensure_folder(buf);
    buf[i] = '/';
    if (!ok) {
      save_set_message("Cannot create save directory");
      return false;
    }
  }
  if (!ensure_folder(buf)) {
    save_set_message("Cannot create save directory");
    return false;
  }
  return true;
}

// ---- Leftover temporaries ------------------------------------------------------------

// Parses "<name>.<purpose>.<pid>.<counter>.tmp"; returns the pid or -1.
static long temp_owner_pid(const char *name) {
  size_t len = strlen(name);
  if (len < 5 || strcmp(name + len - 4, ".tmp") != 0) return -1;
  size_t end = len - 4;  // one past the counter
  size_t i = end;
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') i--;
  if (i == end || i == 0 || name[i - 1] != '.') return -1;
  size_t pid_end = i - 1;
  size_t j = pid_end;
  while (j > 0 && name[j - 1] >= '0' && name[j - 1] <= '9') j--;
  if (j == pid_end || j == 0 || name[j - 1] != '.' || pid_end - j > 9) return -1;
  long pid = strtol(name + j, nullptr, 10);
  size_t purpose_end = j - 1;
  for (const char *purpose : kTempPurposes) {
    size_t plen = strlen(purpose);
    // A target name of at least one character must precede ".<purpose>".
    if (purpose_end < plen + 2) continue;
    size_t start = purpose_end - plen;
    if (name[start - 1] == '.' && memcmp(name + start, purpose, plen) == 0) return pid;
  }
  return -1;
}

int save_sweep_stale_temps(const char *folder) {
  if (!folder || !*folder) return 0;
  DIR *d = opendir(folder);
  if (!d) return 0;
  int removed = 0;
  long self = (long)plat_getpid();
  while (struct dirent *e = readdir(d)) {
    long pid = temp_owner_pid(e->d_name);
    if (pid <= 0 || pid == self || plat_process_alive((int)pid)) continue;
    char path[SAVE_PATH_CAP];
    int n = snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
    if (n < 0 || (size_t)n >= sizeof path) continue;
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (g_ops->unlink(path) == 0) {
      printf("[Save] Removed stale temporary file '%s'\n", path);
      removed++;
    }
  }
  closedir(d);
  return removed;
}
