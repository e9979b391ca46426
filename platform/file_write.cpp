// Durable file replacement and the sweep of temporary files left behind.
#include "platform/file_write.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/file_at.h"
#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/platform.h"

// ---- Operation table ---------------------------------------------------------

static int sys_open(const char *path, int flags, int mode) { return ::open(path, flags, mode); }
static ssize_t sys_read(int fd, void *buf, size_t count) { return ::read(fd, buf, count); }
static ssize_t sys_write(int fd, const void *buf, size_t count) { return ::write(fd, buf, count); }
static int sys_fsync(int fd) { return ::fsync(fd); }
static int sys_close(int fd) { return ::close(fd); }
// The log a run writes, standing open as its standard output or error, is
// never taken off its name: its lines, and the lines the rest of the run
// puts there, stay where the user looks for them. The system's unlink and
// rename refuse it as their victim by whatever name it is given (a name the
// run makes up, a temporary name the sweep finds, a hard link of the log):
// the name removed, the name a rename replaces and the name a rename moves a
// file off. Every path that removes or replaces a file goes through them,
// and a test's table that calls through to them keeps the rule.
static bool refuse_log_victim(const char *path) {
  if (plat_file_role({.path = path, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_STD_ONLY}, nullptr) == PLAT_ROLE_NONE)
    return false;
  errno = EBUSY;
  return true;
}
static int sys_rename(const char *from, const char *to) {
  if (refuse_log_victim(from) || refuse_log_victim(to)) return -1;
  return ::rename(from, to);
}
static int sys_unlink(const char *path) { return refuse_log_victim(path) ? -1 : ::unlink(path); }
static int sys_mkdir(const char *path, int mode) { return ::mkdir(path, (mode_t)mode); }
static int sys_openat(int dir_fd, const char *name, int flags, int mode) { return ::openat(dir_fd, name, flags, mode); }
// The same rule for a last name in a folder standing open.
static bool refuse_log_victim_at(int dir_fd, const char *name) {
  struct stat st;
  if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      plat_file_role({.st = &st, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_STD_ONLY}, nullptr) == PLAT_ROLE_NONE)
    return false;
  errno = EBUSY;
  return true;
}
static int sys_renameat(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  if (refuse_log_victim_at(from_dir, from) || refuse_log_victim_at(to_dir, to)) return -1;
  return ::renameat2(from_dir, from, to_dir, to, flags);
}
static int sys_unlinkat(int dir_fd, const char *name) {
  return refuse_log_victim_at(dir_fd, name) ? -1 : ::unlinkat(dir_fd, name, 0);
}

static const PlatFileOps kSystemOps = {sys_open,   sys_read,  sys_write,  sys_fsync,    sys_close,   sys_rename,
                                       sys_unlink, sys_mkdir, sys_openat, sys_renameat, sys_unlinkat};
static const PlatFileOps *g_ops = &kSystemOps;

const PlatFileOps *plat_system_file_ops(void) { return &kSystemOps; }
void plat_set_file_ops(const PlatFileOps *ops) { g_ops = ops ? ops : &kSystemOps; }
const PlatFileOps *plat_file_ops(void) { return g_ops; }

const char *plat_write_result_text(int result) {
  switch (result) {
    case PLAT_WRITE_OK: return "";
    case PLAT_WRITE_BAD_PATH: return "invalid or too long a path";
    case PLAT_WRITE_NOT_REGULAR: return "not a regular file";
    case PLAT_WRITE_READ_ONLY: return "the file is read-only";
    case PLAT_WRITE_CREATE: return "cannot create a temporary file beside it";
    case PLAT_WRITE_NAMES_TAKEN: return "no free temporary file name";
    case PLAT_WRITE_IO: return "write or flush failed";
    case PLAT_WRITE_RENAME: return "cannot replace the file";
    case PLAT_WRITE_FOLDER_SYNC: return "folder flush failed";
    case PLAT_WRITE_ON_STDOUT: return plat_role_text(PLAT_ROLE_STDOUT);
    case PLAT_WRITE_ON_STDERR: return plat_role_text(PLAT_ROLE_STDERR);
    case PLAT_WRITE_HAS_ROLE: return "the file has another role in this run";
    case PLAT_WRITE_NO_RULE: return "no rule allows this write";
    default: return "write failed";
  }
}

bool plat_write_stands_whole(int result) { return result == PLAT_WRITE_OK || result == PLAT_WRITE_FOLDER_SYNC; }

void plat_warn_folder_unflushed(const char *noun, const char *why, const char *head, ...) {
  char line[PLAT_PATH_CAP + 512];
  va_list ap;
  va_start(ap, head);
  const int n = vsnprintf(line, sizeof line, head, ap);
  va_end(ap);
  if (n < 0) line[0] = '\0';
  fprintf(stderr, "%s (the %s was written whole; its folder was not flushed: %s)\n", line, noun,
          why && *why ? why : strerror(EIO));
}

// The reason of the log refused at `path` as standing open as `stream`:
// the stream the path names, or both where both stand open on it.
static const char *log_reason(int stream, const char *path) {
  static thread_local PlatRoleHit hit;
  if (plat_file_role({.path = path, .look = PLAT_LOOK_STD_ONLY}, &hit) != PLAT_ROLE_NONE) return hit.reason;
  return plat_role_text(stream);
}

// The reason of the last target this thread's writer refused for its role.
static thread_local char g_role_refused[PLAT_ROLE_TEXT_CAP];

const char *plat_write_refused_kind(int result, const char *path) {
  if (result == PLAT_WRITE_HAS_ROLE) return g_role_refused;
  if (result == PLAT_WRITE_ON_STDOUT || result == PLAT_WRITE_ON_STDERR)
    return log_reason(result == PLAT_WRITE_ON_STDOUT ? PLAT_ROLE_STDOUT : PLAT_ROLE_STDERR, path);
  return result == PLAT_WRITE_NOT_REGULAR ? plat_path_kind_text(path) : "";
}

const char *plat_write_failure_text(int result, const char *path, int sys_errno, char *out, size_t cap) {
  if (!out || cap == 0) return "";
  const char *kind = plat_write_refused_kind(result, path);
  // A file refused as read-only on a file system mounted so is not itself
  // read-only: the line says which.
  const bool on_read_only_system = result == PLAT_WRITE_READ_ONLY && sys_errno == EROFS;
  if (kind[0]) snprintf(out, cap, "%s", kind);
  else
    snprintf(
        out, cap, "%s: %s",
        on_read_only_system ? "its file system is mounted read-only" : plat_write_result_text(result),
        result == PLAT_WRITE_RENAME ? plat_file_op_error_text(sys_errno, path) : strerror(sys_errno ? sys_errno : EIO));
  return out;
}

const char *plat_file_op_error_text(int err, const char *path) {
  if (err == EBUSY) {
    static thread_local PlatRoleHit hit;
    if (plat_file_role({.path = path, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_STD_ONLY}, &hit) != PLAT_ROLE_NONE)
      return hit.reason;
  }
  return strerror(err ? err : EIO);
}

// Temporary-name purposes this program uses; the sweep removes only these.
static const char *const kTempPurposes[] = {"capture", "publish", "load", "settings", "state", "sram", "file"};

// Process-wide counter of temporary names, incremented before each use.
static uint32_t g_temp_counter = 0;

// The umask read in a child of its own, which may change its own: where
// /proc is not there to show it. 022 where no child can be made.
static unsigned umask_of_child(void) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return 022;
  const pid_t child = fork();
  if (child == 0) {
    const unsigned short mask = (unsigned short)(umask(0) & 0777);
    _exit(write(fds[1], &mask, sizeof mask) == (ssize_t)sizeof mask ? 0 : 1);
  }
  close(fds[1]);
  unsigned short mask = 022;
  if (child > 0) {
    unsigned short got = 0;
    ssize_t n;
    while ((n = read(fds[0], &got, sizeof got)) < 0 && errno == EINTR) {
    }
    if (n == (ssize_t)sizeof got) mask = got & 0777;
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(fds[0]);
  return mask;
}

// 0666 less the umask, read once without changing it (umask(2) would).
static unsigned default_new_mode(void) {
  static int cached = -1;
  if (cached < 0) {
    unsigned mask = 0;
    bool found = false;
    if (FILE *f = fopen("/proc/self/status", "r")) {
      char line[128];
      while (fgets(line, sizeof line, f)) {
        if (strncmp(line, "Umask:", 6) == 0) {
          mask = (unsigned)strtoul(line + 6, nullptr, 8) & 0777;
          found = true;
          break;
        }
      }
      fclose(f);
    }
    if (!found) mask = umask_of_child();
    cached = (int)(0666 & ~mask);
  }
  return (unsigned)cached;
}

// ---- Target resolution ----------------------------------------------------------

// One step along a chain of symbolic links: when `name` is a link, puts
// the name it leads to (taken from its folder when relative) in its place
// and returns 1; 0 when it is no link (or nothing stands there); a
// PlatWriteResult for a link that cannot be read or a name too long.
static int follow_link(char name[PLAT_PATH_CAP], int *err) {
  struct stat st;
  if (lstat(name, &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
  char link[PLAT_PATH_CAP];
  ssize_t n = readlink(name, link, sizeof link - 1);
  if (n <= 0) {
    *err = errno;
    return PLAT_WRITE_BAD_PATH;
  }
  link[n] = '\0';
  char next[PLAT_PATH_CAP];
  const char *slash = strrchr(name, '/');
  int m;
  if (link[0] == '/' || !slash) {
    m = snprintf(next, sizeof next, "%s", link);
  } else {
    m = snprintf(next, sizeof next, "%.*s/%s", (int)(slash - name), name, link);
  }
  if (m < 0 || (size_t)m >= sizeof next) {
    *err = ENAMETOOLONG;
    return PLAT_WRITE_BAD_PATH;
  }
  memcpy(name, next, (size_t)m + 1);
  return 1;
}

// Follows symbolic links from `path` to the file they finally name (which
// may not exist yet). Returns a PlatWriteResult.
static int resolve_target(const char *path, char out[PLAT_PATH_CAP], int *err) {
  size_t len = strlen(path);
  if (len == 0 || len >= PLAT_PATH_CAP) {
    *err = ENAMETOOLONG;
    return PLAT_WRITE_BAD_PATH;
  }
  memcpy(out, path, len + 1);
  for (int hop = 0; hop < 32; hop++) {
    const int r = follow_link(out, err);
    if (r <= 0) return r;
  }
  *err = ELOOP;
  return PLAT_WRITE_BAD_PATH;
}

int plat_resolve_target(const char *path, char *out, int *err) {
  int ignored;
  if (!path) {
    if (err) *err = EINVAL;
    return PLAT_WRITE_BAD_PATH;
  }
  return resolve_target(path, out, err ? err : &ignored);
}

int plat_writer_replaces(const char *path, const char *resolved, struct stat *st_out, bool *there_out) {
  struct stat none = {};
  struct stat &st = st_out ? *st_out : none;
  bool ignored = false;
  bool &there = there_out ? *there_out : ignored;
  there = false;
  if (!path || !*path) return PLAT_WRITE_OK;
  char own[PLAT_PATH_CAP];
  int err = 0;
  if (!resolved) resolved = resolve_target(path, own, &err) == PLAT_WRITE_OK ? own : nullptr;
  // What the name leads to as the system follows it: a link of
  // /proc/self/fd (and so /dev/stdout) leads to what the descriptor stands
  // open on, a pipe say, where the link's text names no file at all.
  struct stat named;
  const bool seen = stat(path, &named) == 0;
  int log = seen ? plat_file_role({.st = &named, .look = PLAT_LOOK_STD_ONLY}, nullptr) : PLAT_ROLE_NONE;
  there = seen && !S_ISREG(named.st_mode);
  if (there) st = named;
  else if (resolved && stat(resolved, &st) == 0) {
    there = true;
    if (log == PLAT_ROLE_NONE) log = plat_file_role({.st = &st, .look = PLAT_LOOK_STD_ONLY}, nullptr);
  }
  if (log != PLAT_ROLE_NONE) {
    // Where both streams stand open on it, the one the name leads through.
    PlatRoleHit hit;
    if (plat_file_role({.path = path, .look = PLAT_LOOK_STD_ONLY}, &hit) != PLAT_ROLE_NONE &&
        (hit.named == PLAT_ROLE_STDOUT || hit.named == PLAT_ROLE_STDERR))
      log = hit.named;
    return log == PLAT_ROLE_STDOUT ? PLAT_WRITE_ON_STDOUT : PLAT_WRITE_ON_STDERR;
  }
  return there && !S_ISREG(st.st_mode) ? PLAT_WRITE_NOT_REGULAR : PLAT_WRITE_OK;
}

int plat_file_read_only_reason(const char *path, const struct stat *st) {
  if (!st || !S_ISREG(st->st_mode)) return 0;
  if ((st->st_mode & 0222) == 0 || !path) return EACCES;
  if (access(path, W_OK) == 0) return 0;
  return errno == EROFS ? EROFS : EACCES;
}

bool plat_file_read_only(const char *path, const struct stat *st) { return plat_file_read_only_reason(path, st) != 0; }

// Moves `from` to `to` only while nothing stands at `to`; where the file
// system has no such rename, a hard link and the removal of the old name do
// the same. 0 or -1 (errno set).
static int rename_no_replace(const char *from, const char *to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  if (link(from, to) != 0) return -1;
  g_ops->unlink(from);
  return 0;
}

static uint32_t g_aside_counter = 0;

int plat_folder_of(const char *path, char last[NAME_MAX + 1]) {
  last[0] = '\0';
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  const char *slash = strrchr(path, '/');
  const char *base = slash ? slash + 1 : path;
  const size_t len = strlen(base);
  if (len == 0 || strcmp(base, ".") == 0 || strcmp(base, "..") == 0) {
    errno = EISDIR;
    return -1;
  }
  if (len > NAME_MAX || strlen(path) >= PLAT_PATH_CAP) {
    errno = ENAMETOOLONG;
    return -1;
  }
  char dir[PLAT_PATH_CAP];
  if (!slash) snprintf(dir, sizeof dir, ".");
  else snprintf(dir, sizeof dir, "%.*s", slash == path ? 1 : (int)(slash - path), path);
  const int fd = ::open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) memcpy(last, base, len + 1);
  return fd;
}

int plat_rule_role_at(const PlatFileRule &rule, int fd, int dir_fd, const char *last, PlatRoleHit *hit) {
  if (rule.kind() == PLAT_RULE_KEPT) return plat_kept_role_at(fd, dir_fd, last, rule.keeps(), hit);
  return plat_output_role_at(fd, dir_fd, last, rule.kind() == PLAT_RULE_OUTPUT ? rule.option() : nullptr, hit);
}

int plat_take_off_at(int dir_fd, const char *last, char hold[NAME_MAX + 1]) {
  const PlatFileOps *ops = g_ops;
  for (int attempt = 0; attempt < 32; attempt++) {
    const unsigned long pid = (unsigned long)plat_getpid(), n = (unsigned long)++g_aside_counter;
    // The file's own name first, so a file kept under it says whose it is.
    int m = snprintf(hold, NAME_MAX + 1, "%s.aside.%lu.%lu", last, pid, n);
    if (m < 0 || m > NAME_MAX) m = snprintf(hold, NAME_MAX + 1, ".aside.%lu.%lu", pid, n);
    if (ops->renameat(dir_fd, last, dir_fd, hold, RENAME_NOREPLACE) == 0) return 0;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
      // No such rename here: a hard link under the private name, then the
      // name taken off (what came there since is not the file linked).
      if (linkat(dir_fd, last, dir_fd, hold, 0) != 0) {
        if (errno == EEXIST) continue;
        return -1;
      }
      if (ops->unlinkat(dir_fd, last) == 0) return 0;
      const int err = errno;
      unlinkat(dir_fd, hold, 0);
      errno = err;
      return -1;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int plat_put_back_at(int dir_fd, const char *hold, const char *last) {
  const PlatFileOps *ops = g_ops;
  if (ops->renameat(dir_fd, hold, dir_fd, last, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  if (linkat(dir_fd, hold, dir_fd, last, 0) != 0) return -1;
  ops->unlinkat(dir_fd, hold);
  return 0;
}

// Whether the file at the private name `hold` (moved there off `path`) is
// one `rule` may not remove: a file of another role in the run.
static bool held_has_role(const char *path, const char *hold, const PlatFileRule &rule) {
  char last[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(path, last);
  if (dir_fd < 0) return false;
  const int fd = ::open(hold, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const bool role = fd >= 0 && plat_rule_role_at(rule, fd, dir_fd, last, nullptr) != PLAT_ROLE_NONE;
  if (fd >= 0) ::close(fd);
  ::close(dir_fd);
  return role;
}

int plat_remove_marked(const char *path, const PlatFileMark *mark, int *err, char *aside, PlatFileRule rule) {
  if (err) *err = 0;
  if (aside) aside[0] = '\0';
  if (!rule.holds() || rule.kind() == PLAT_RULE_TEMPORARY) return PLAT_MARKED_NO_RULE;
  struct stat st;
  if (lstat(path, &st) != 0) {
    if (errno == ENOENT) return PLAT_MARKED_GONE;
    if (err) *err = errno;
    return PLAT_MARKED_FAILED;
  }
  PlatFileMark now;
  // The change time is left out here as at the private name below: a hard
  // link made to keep the file, or a change of its mode, changes it, not
  // the contents.
  if (!S_ISREG(st.st_mode) || !plat_file_mark(path, &now) || !plat_file_mark_same(&now, mark, false))
    return PLAT_MARKED_CHANGED;
  // Another file may come to the name between that look and the removal.
  // The file is therefore first taken off the name, under a private name
  // beside it that this process has just made for it, and is looked at
  // again there: only the file looked at is removed. One that is not the
  // file written goes back to its name, unless something came there in
  // the meantime; then it stays under the private name (which the sweep of
  // temporary files never removes) and `aside` says which.
  const PlatFileOps *ops = g_ops;
  char hold[PLAT_PATH_CAP];
  int made = -1;
  for (int attempt = 0; attempt < 32 && made < 0; attempt++) {
    int n = snprintf(hold, sizeof hold, "%s.aside.%lu.%lu", path, (unsigned long)plat_getpid(),
                     (unsigned long)++g_aside_counter);
    if (n < 0 || (size_t)n >= sizeof hold) {
      if (err) *err = ENAMETOOLONG;
      return PLAT_MARKED_FAILED;
    }
    made = ops->open(hold, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) {
    if (err) *err = errno;
    return PLAT_MARKED_FAILED;
  }
  ops->close(made);
  if (ops->rename(path, hold) != 0) {
    const int e = errno;
    ops->unlink(hold);
    if (e == ENOENT) return PLAT_MARKED_GONE;
    // The log came to the name (it is never taken off it): not the file.
    if (e == EBUSY && plat_file_role({.path = path, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_STD_ONLY}, nullptr))
      return PLAT_MARKED_CHANGED;
    if (err) *err = e;
    return PLAT_MARKED_FAILED;
  }
  PlatFileMark held;
  // A file of another role in the run goes back to its name, whatever its
  // mark says.
  if (plat_file_mark(hold, &held) && plat_file_mark_same(&held, mark, false) && !held_has_role(path, hold, rule)) {
    if (ops->unlink(hold) == 0) return PLAT_MARKED_REMOVED;
    const int e = errno;
    if (rename_no_replace(hold, path) != 0 && aside) snprintf(aside, PLAT_PATH_CAP, "%s", hold);
    if (err) *err = e;
    return PLAT_MARKED_FAILED;
  }
  if (rename_no_replace(hold, path) == 0) return PLAT_MARKED_CHANGED;
  const int e = errno;
  if (aside) snprintf(aside, PLAT_PATH_CAP, "%s", hold);
  if (e == EEXIST) return PLAT_MARKED_SET_ASIDE;
  if (err) *err = e;
  return PLAT_MARKED_FAILED;
}

int plat_remove_marked_target(const char *path, const char *target, const PlatFileMark *mark, int *err, char *aside,
                              PlatFileRule rule) {
  if (err) *err = 0;
  if (aside) aside[0] = '\0';
  if (!rule.holds() || rule.kind() == PLAT_RULE_TEMPORARY) return PLAT_MARKED_NO_RULE;
  char resolved[PLAT_PATH_CAP];
  int ignored = 0;
  if (!path || !target || plat_resolve_target(path, resolved, &ignored) != PLAT_WRITE_OK ||
      strcmp(resolved, target) != 0)
    return PLAT_MARKED_RELINKED;
  return plat_remove_marked(target, mark, err, aside, rule);
}

// ---- Temporary files --------------------------------------------------------------

// Whether `rule` may not write at `path`, its links followed (what a caller
// reads or replaces through the name): the reason kept for the failure
// line.
static bool judged_for_role(const PlatFileRule &rule, const char *path) {
  PlatRoleHit hit;
  if (plat_judge_name(path, rule, &hit) == PLAT_ROLE_NONE) return false;
  snprintf(g_role_refused, sizeof g_role_refused, "%s", hit.reason);
  return true;
}

// The writer's own temporary beside `target`, whose rule the writer holds.
static int temp_create(const char *target, const char *purpose, char *out, int *sys_errno);

int plat_temp_create(const char *target, const char *purpose, char *out, int *sys_errno, PlatFileRule rule) {
  int ignored;
  int *err = sys_errno ? sys_errno : &ignored;
  *err = 0;
  if (out) out[0] = '\0';
  // A temporary is made for the file at `target`, by that file's rule: a
  // target of another role gets none.
  if (!rule.holds() || rule.kind() == PLAT_RULE_TEMPORARY) return PLAT_WRITE_NO_RULE;
  if (target && *target && judged_for_role(rule, target)) return PLAT_WRITE_HAS_ROLE;
  return temp_create(target, purpose, out, sys_errno);
}

static int temp_create(const char *target, const char *purpose, char *out, int *sys_errno) {
  int ignored;
  int *err = sys_errno ? sys_errno : &ignored;
  *err = 0;
  if (out) out[0] = '\0';
  if (!out || !target || !*target || !purpose || !*purpose) {
    *err = EINVAL;
    return PLAT_WRITE_BAD_PATH;
  }
  unsigned long pid = (unsigned long)plat_getpid();
  for (int attempt = 0; attempt < 32; attempt++) {
    g_temp_counter++;
    char name[PLAT_PATH_CAP];
    int n = snprintf(name, sizeof name, "%s.%s.%lu.%lu.tmp", target, purpose, pid, (unsigned long)g_temp_counter);
    if (n < 0 || (size_t)n >= sizeof name) {
      *err = ENAMETOOLONG;
      return PLAT_WRITE_BAD_PATH;
    }
    // Exclusive creation never opens what is already there: a file or a
    // link planted under the name makes this attempt fail, not follow it.
    int fd = g_ops->open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      *err = errno;
      return PLAT_WRITE_CREATE;
    }
    memcpy(out, name, (size_t)n + 1);
    return fd;
  }
  *err = EEXIST;
  return PLAT_WRITE_NAMES_TAKEN;
}

// ---- Writer -------------------------------------------------------------------------

static int fail(PlatFileWriter *w, int result, int err) {
  w->sys_errno = err;
  plat_writer_abort(w);
  return result;
}

// The rule a writer was begun with.
static PlatFileRule rule_of(const PlatFileWriter *w) {
  if (w->rule_kind == PLAT_RULE_OUTPUT) return PlatFileRule::output(w->output_option);
  if (w->rule_kind != PLAT_RULE_KEPT) return PlatFileRule::made_up();
  // A kept rule is one of its makers' sets; the writer held one of them.
  for (const PlatFileRule &kept : {PlatFileRule::kept_battery(), PlatFileRule::kept_netplay_battery(),
                                   PlatFileRule::kept_saves(), PlatFileRule::kept_settings()})
    if (kept.keeps() == w->keeps) return kept;
  return PlatFileRule::made_up();
}

// Whether the writer may not put its file at `target` under its rule: a
// file of another role there, or a name one is to take (its reason kept for
// the failure line). What stands at the name is looked up as opened in its
// folder, not as the name led a moment before.
static bool refused_for_role(const PlatFileWriter *w, const char *target) {
  char last[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(target, last);
  // A folder that cannot be opened holds nothing the writer could reach.
  if (dir_fd < 0) return false;
  const int fd = ::openat(dir_fd, last, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  PlatRoleHit hit;
  const int role = plat_rule_role_at(rule_of(w), fd, dir_fd, last, &hit);
  if (fd >= 0) ::close(fd);
  ::close(dir_fd);
  if (role == PLAT_ROLE_NONE) return false;
  snprintf(g_role_refused, sizeof g_role_refused, "%s", hit.reason);
  return true;
}

// Whether the file taken off the target (now at the temporary's name) is
// one the writer may not replace: a file of another role (its reason kept).
static bool held_for_role(const PlatFileWriter *w) {
  char last[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(w->target, last);
  if (dir_fd < 0) return false;
  const int fd = ::open(w->temp, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  PlatRoleHit hit;
  const int role = fd >= 0 ? plat_rule_role_at(rule_of(w), fd, dir_fd, last, &hit) : PLAT_ROLE_NONE;
  if (fd >= 0) ::close(fd);
  ::close(dir_fd);
  if (role == PLAT_ROLE_NONE) return false;
  snprintf(g_role_refused, sizeof g_role_refused, "%s", hit.reason);
  return true;
}

int plat_writer_begin(PlatFileWriter *w, const char *target, const char *purpose, unsigned new_mode,
                      PlatFileRule rule) {
  if (!w) return PLAT_WRITE_BAD_PATH;
  memset(w, 0, sizeof *w);
  w->fd = -1;
  w->rule_kind = rule.kind();
  w->keeps = rule.keeps();
  w->output_option = rule.option();
  if (!rule.holds()) {
    w->sys_errno = EINVAL;
    return PLAT_WRITE_NO_RULE;
  }
  if (!target || !*target) {
    w->sys_errno = EINVAL;
    return PLAT_WRITE_BAD_PATH;
  }
  int err = 0;
  int r = resolve_target(target, w->target, &err);
  if (r != PLAT_WRITE_OK) {
    w->sys_errno = err;
    return r;
  }
  struct stat st;
  bool there = false;
  const int verdict = plat_writer_replaces(target, w->target, &st, &there);
  // The log the run is writing, reached by any name or link, is never
  // replaced: its lines would go, and the rest of the run's lines with them.
  if (verdict == PLAT_WRITE_ON_STDOUT || verdict == PLAT_WRITE_ON_STDERR) return verdict;
  if (verdict == PLAT_WRITE_NOT_REGULAR) {
    // No system call failed: what stands there is named by its type
    // (plat_path_kind_text), not by an error number.
    w->sys_errno = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return PLAT_WRITE_NOT_REGULAR;
  }
  // A file the run keeps is never written over another file of the run; a
  // temporary is never put at its target at all.
  if (w->rule_kind != PLAT_RULE_TEMPORARY && refused_for_role(w, w->target)) return PLAT_WRITE_HAS_ROLE;
  if (there) {
    // A file nobody may write stays as it is, even where the folder would
    // allow replacing it (and even for a user whom permissions do not bind).
    // EROFS where the file would be writable but its file system is not.
    if (const int why = plat_file_read_only_reason(w->target, &st)) {
      w->sys_errno = why;
      return PLAT_WRITE_READ_ONLY;
    }
    w->mode = st.st_mode & 07777;
  } else {
    w->mode = new_mode ? (new_mode & 07777) : default_new_mode();
  }
  int fd = temp_create(w->target, purpose, w->temp, &err);
  if (fd < 0) {
    w->sys_errno = err;
    return fd;
  }
  w->fd = fd;
  return PLAT_WRITE_OK;
}

int plat_writer_write(PlatFileWriter *w, const void *bytes, size_t size) {
  if (!w || w->fd < 0 || (!bytes && size)) return PLAT_WRITE_IO;
  const uint8_t *p = (const uint8_t *)bytes;
  size_t done = 0;
  while (done < size) {
    ssize_t n = g_ops->write(w->fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // No progress is as fatal as an error: the device takes no more bytes.
    if (n <= 0) return fail(w, PLAT_WRITE_IO, n < 0 ? errno : ENOSPC);
    done += (size_t)n;
  }
  return PLAT_WRITE_OK;
}

int plat_writer_recheck(const PlatFileWriter *w) {
  if (!w || w->rule_kind == PLAT_RULE_TEMPORARY) return PLAT_WRITE_OK;
  // The links at the target followed: what the caller reads there through
  // its name is what is judged.
  return judged_for_role(rule_of(w), w->target) ? PLAT_WRITE_HAS_ROLE : PLAT_WRITE_OK;
}

int plat_writer_finish(PlatFileWriter *w) {
  if (!w || w->fd < 0) return PLAT_WRITE_IO;
  // The temporary file was made private; the finished one gets the mode the
  // target has (or a new file would get) before anyone can see it there.
  if (fchmod(w->fd, (mode_t)w->mode) != 0 && errno != EPERM) return fail(w, PLAT_WRITE_IO, errno);
  if (!w->no_flush && g_ops->fsync(w->fd) != 0) return fail(w, PLAT_WRITE_IO, errno);
  int fd = w->fd;
  w->fd = -1;
  if (g_ops->close(fd) != 0) return fail(w, PLAT_WRITE_IO, errno);
  return PLAT_WRITE_OK;
}

// Flushes the folder that holds `path`, so a rename inside it survives a
// power loss. File systems that cannot sync a folder (EINVAL) count as done.
static bool sync_parent_folder(const char *path, int *err) {
  char dir[PLAT_PATH_CAP];
  const char *slash = strrchr(path, '/');
  if (!slash) {
    strcpy(dir, ".");
  } else if (slash == path) {
    strcpy(dir, "/");
  } else {
    size_t len = (size_t)(slash - path);
    memcpy(dir, path, len);
    dir[len] = '\0';
  }
  int fd = g_ops->open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  bool ok = g_ops->fsync(fd) == 0 || errno == EINVAL;
  if (!ok) *err = errno;
  if (g_ops->close(fd) != 0 && ok) {
    *err = errno;
    ok = false;
  }
  return ok;
}

// Puts the finished temporary at the target. The file standing there is
// exchanged with the new one in one step, so a reader sees the old file or
// the new, and is then looked up under the temporary's name it took: one of
// another role (the cartridge renamed onto the name a moment before) is
// exchanged back and stays; any other goes. Where nothing stands, the name is
// looked up and the new file put there only while nothing does. A
// PlatWriteResult (errno set for PLAT_WRITE_RENAME).
static int replace_target(PlatFileWriter *w) {
  for (int attempt = 0; attempt < 8; attempt++) {
    struct stat st;
    if (lstat(w->target, &st) != 0) {
      if (refused_for_role(w, w->target)) return PLAT_WRITE_HAS_ROLE;
      if (g_ops->renameat(AT_FDCWD, w->temp, AT_FDCWD, w->target, RENAME_NOREPLACE) == 0) return PLAT_WRITE_OK;
      if (errno == EEXIST) continue;  // a file came there: exchanged with it instead
      if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return PLAT_WRITE_RENAME;
      // No such rename here: the plain one, after the name's lookup.
      return g_ops->rename(w->temp, w->target) == 0 ? PLAT_WRITE_OK : PLAT_WRITE_RENAME;
    }
    if (g_ops->renameat(AT_FDCWD, w->temp, AT_FDCWD, w->target, RENAME_EXCHANGE) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile: the name is free
      if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return PLAT_WRITE_RENAME;
      if (refused_for_role(w, w->target)) return PLAT_WRITE_HAS_ROLE;
      return g_ops->rename(w->temp, w->target) == 0 ? PLAT_WRITE_OK : PLAT_WRITE_RENAME;
    }
    // The old file now stands at the temporary's name.
    if (held_for_role(w)) {
      const int back = g_ops->renameat(AT_FDCWD, w->temp, AT_FDCWD, w->target, RENAME_EXCHANGE);
      if (back != 0) {
        // Where it cannot go back, the new file stays in place and the old
        // one is taken off the temporary's name, which the stale
        // temporaries' sweep of a later run would take for one of its own,
        // to a private name beside it: both are whole.
        char last[NAME_MAX + 1], hold[NAME_MAX + 1];
        const int dir = plat_folder_of(w->temp, last);
        if (dir >= 0) {
          plat_take_off_at(dir, last, hold);
          close(dir);
        }
        w->temp[0] = '\0';
      }
      return PLAT_WRITE_HAS_ROLE;
    }
    g_ops->unlink(w->temp);
    return PLAT_WRITE_OK;
  }
  errno = EBUSY;
  return PLAT_WRITE_RENAME;
}

int plat_writer_commit(PlatFileWriter *w) {
  if (!w || !w->temp[0] || w->fd >= 0) return PLAT_WRITE_RENAME;
  // The log that came to the target since begin is refused by the table
  // (EBUSY): it stays, and the temporary file goes. So does a file of
  // another role that came there.
  if (w->rule_kind == PLAT_RULE_TEMPORARY) return fail(w, PLAT_WRITE_NO_RULE, EINVAL);
  const int r = replace_target(w);
  if (r != PLAT_WRITE_OK) return fail(w, r, r == PLAT_WRITE_HAS_ROLE ? 0 : errno);
  w->temp[0] = '\0';
  int err = 0;
  if (!w->no_flush && !sync_parent_folder(w->target, &err)) {
    w->sys_errno = err;
    return PLAT_WRITE_FOLDER_SYNC;
  }
  return PLAT_WRITE_OK;
}

void plat_writer_abort(PlatFileWriter *w) {
  if (!w) return;
  if (w->fd >= 0) {
    g_ops->close(w->fd);
    w->fd = -1;
  }
  if (w->temp[0]) {
    g_ops->unlink(w->temp);
    w->temp[0] = '\0';
  }
}

int plat_writer_commit_marked(PlatFileWriter *w, PlatFileMark *mark, bool *marked) {
  *marked = false;
  // The new file as it was made, to know it again once it stands at the
  // name: a file put there in the instant after the rename is not it.
  struct stat made;
  const bool seen = lstat(w->temp, &made) == 0;
  const int r = plat_writer_commit(w);
  if (r == PLAT_WRITE_OK || r == PLAT_WRITE_FOLDER_SYNC)
    *marked = seen && plat_file_mark(w->target, mark) && mark->dev == (uint64_t)made.st_dev &&
              mark->ino == (uint64_t)made.st_ino;
  return r;
}

// Every step for bytes held in memory; with `mark`, the commit marks the
// file it put in place (plat_writer_commit_marked). A temporary's rule puts
// nothing at a target.
static int write_whole(PlatFileWriter *w, const char *target, const char *purpose, const void *bytes, size_t size,
                       unsigned new_mode, const PlatFileRule &rule, PlatFileMark *mark, bool *marked) {
  if (rule.kind() == PLAT_RULE_TEMPORARY) {
    memset(w, 0, sizeof *w);
    w->fd = -1;
    w->sys_errno = EINVAL;
    return PLAT_WRITE_NO_RULE;
  }
  int r = plat_writer_begin(w, target, purpose, new_mode, rule);
  if (r == PLAT_WRITE_OK) r = plat_writer_write(w, bytes, size);
  if (r == PLAT_WRITE_OK) r = plat_writer_finish(w);
  if (r == PLAT_WRITE_OK) r = mark ? plat_writer_commit_marked(w, mark, marked) : plat_writer_commit(w);
  return r;
}

int plat_write_file(const char *target, const char *purpose, const void *bytes, size_t size, unsigned new_mode,
                    int *sys_errno, PlatFileRule rule) {
  PlatFileWriter w;
  const int r = write_whole(&w, target, purpose, bytes, size, new_mode, rule, nullptr, nullptr);
  if (sys_errno) *sys_errno = r == PLAT_WRITE_OK ? 0 : w.sys_errno;
  return r;
}

int plat_write_output_file(const char *target, const char *purpose, const void *bytes, size_t size, unsigned new_mode,
                           int *sys_errno, PlatFileRule rule) {
  return plat_write_file(target, purpose, bytes, size, new_mode, sys_errno, rule);
}

int plat_write_output_file_marked(const char *target, const char *purpose, const void *bytes, size_t size,
                                  unsigned new_mode, int *sys_errno, PlatFileRule rule, char *written,
                                  PlatFileMark *mark, bool *marked) {
  *marked = false;
  written[0] = '\0';
  PlatFileWriter w;
  const int r = write_whole(&w, target, purpose, bytes, size, new_mode, rule, mark, marked);
  if (r == PLAT_WRITE_OK || r == PLAT_WRITE_FOLDER_SYNC) {
    memcpy(written, w.target, strlen(w.target) + 1);
    *marked = *marked && mark->size == (int64_t)size;
  }
  if (sys_errno) *sys_errno = r == PLAT_WRITE_OK ? 0 : w.sys_errno;
  return r;
}

// ---- Leftover temporaries ------------------------------------------------------------

// Parses "<target>.<purpose>.<pid>.<counter>.tmp" over the first `len`
// characters; returns the pid or -1, and the target's length in `target_len`.
static long owner_of(const char *name, size_t len, size_t *target_len) {
  if (len < 5 || memcmp(name + len - 4, ".tmp", 4) != 0) return -1;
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
    if (name[start - 1] == '.' && memcmp(name + start, purpose, plen) == 0) {
      *target_len = start - 1;
      return pid;
    }
  }
  return -1;
}

// One temporary name over the first `len` characters, or one followed by
// ".tmp": older save-state writes put their own ".tmp" file beside the
// temporary file they were given.
static long temp_name_owner(const char *name, size_t len, size_t *target_len) {
  long pid = owner_of(name, len, target_len);
  if (pid < 0 && len > 4 && memcmp(name + len - 4, ".tmp", 4) == 0) pid = owner_of(name, len - 4, target_len);
  return pid;
}

long plat_temp_owner(const char *name) {
  size_t target_len = 0;
  return name ? temp_name_owner(name, strlen(name), &target_len) : -1;
}

// The length of the target part of the temporary `name`, with every further
// temporary name taken off (a state written into a save's capture file is a
// temporary of a temporary); 0 when `name` is no temporary name.
static size_t target_part(const char *name) {
  size_t len = 0;
  if (temp_name_owner(name, strlen(name), &len) < 0) return 0;
  for (size_t inner = 0; temp_name_owner(name, len, &inner) >= 0;) len = inner;
  return len;
}

// Whether the temporary `name` was made for one of `targets`.
static bool made_for(const char *name, const char *const *targets) {
  const size_t len = target_part(name);
  if (len == 0) return false;
  for (; targets && *targets; targets++) {
    if (strlen(*targets) == len && memcmp(name, *targets, len) == 0) return true;
  }
  return false;
}

// Whether the temporary `name` was made for a name `own` accepts.
static bool made_for_own(const char *name, bool (*own)(const char *name, size_t len)) {
  const size_t len = target_part(name);
  return len > 0 && own(name, len);
}

// The temporaries named after `target` itself, in its folder.
static int sweep_beside(const char *target, const char *tag) {
  char folder[PLAT_PATH_CAP];
  const char *slash = strrchr(target, '/');
  const char *name = slash ? slash + 1 : target;
  if (!*name) return 0;  // a folder, not a file
  if (!slash) snprintf(folder, sizeof folder, ".");
  else snprintf(folder, sizeof folder, "%.*s", slash == target ? 1 : (int)(slash - target), target);
  const char *const targets[] = {name, nullptr};
  return plat_sweep_stale_temps(folder, targets, tag);
}

int plat_sweep_target_temps(const char *target, const char *tag) {
  if (!target || !*target) return 0;
  int count = sweep_beside(target, tag);
  // The writer puts its temporaries beside the file a link names, so those
  // of a linked target lie there.
  char resolved[PLAT_PATH_CAP];
  int err = 0;
  if (resolve_target(target, resolved, &err) == PLAT_WRITE_OK && strcmp(resolved, target) != 0)
    count += sweep_beside(resolved, tag);
  return count;
}

// The sweep of `folder`: a temporary goes when its process no longer runs
// and it was made for one of `targets` (when given) or for a name `own`
// accepts, unless the file at the name has a role in this run.
static int sweep_folder(const char *folder, const char *const *targets, bool (*own)(const char *name, size_t len),
                        const char *tag) {
  DIR *d = opendir(folder);
  if (!d) return 0;
  int count = 0;
  long self = (long)plat_getpid();
  while (struct dirent *e = readdir(d)) {
    long pid = plat_temp_owner(e->d_name);
    if (pid <= 0 || pid == self) continue;
    if (!(targets ? made_for(e->d_name, targets) : made_for_own(e->d_name, own))) continue;
    if (plat_process_alive((int)pid)) continue;
    char path[PLAT_PATH_CAP];
    int n = snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
    if (n < 0 || (size_t)n >= sizeof path) continue;
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A name of a dead process's temporary may be a file this run uses
    // (a cartridge copied under such a name, a mod's file): it stays. A file
    // merely read counts only where it still stands at the name it was read
    // by: the save files' own steps read their temporaries back, and a row
    // of a file read and gone may meet a new file that took its place on
    // the disk under another name.
    PlatRoleHit hit;
    if (plat_file_role({.path = path, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_READ_IN_PLACE}, &hit) != PLAT_ROLE_NONE) {
      if (tag) fprintf(stderr, "[%s] Kept '%s', named as a stale temporary file: %s\n", tag, path, hit.reason);
      continue;
    }
    if (g_ops->unlink(path) == 0) {
      if (tag) printf("[%s] Removed stale temporary file '%s'\n", tag, path);
      count++;
    }
  }
  closedir(d);
  return count;
}

int plat_sweep_stale_temps(const char *folder, const char *const *targets, const char *tag) {
  if (!folder || !*folder || !targets) return 0;
  return sweep_folder(folder, targets, nullptr, tag);
}

int plat_sweep_stale_temps_named(const char *folder, bool (*own)(const char *name, size_t len), const char *tag) {
  if (!folder || !*folder || !own) return 0;
  return sweep_folder(folder, nullptr, own, tag);
}
