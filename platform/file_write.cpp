// Durable file replacement and the sweep of temporary files left behind.
#include "platform/file_write.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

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

static int sys_linkat(int from_dir, const char *from, int to_dir, const char *to) {
  return ::linkat(from_dir, from, to_dir, to, 0);
}
static ssize_t sys_getrandom(void *buf, size_t count, unsigned flags) { return ::getrandom(buf, count, flags); }

static const PlatFileOps kSystemOps = {sys_open,   sys_read,     sys_write,  sys_fsync,     sys_close,
                                       sys_rename, sys_unlink,   sys_mkdir,  sys_openat,    sys_renameat,
                                       sys_unlinkat, sys_linkat, sys_getrandom};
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

// ---- The three steps -----------------------------------------------------------

// Whether a rename or link failed because the file system has no such step
// (no rename flags, no hard links), not because of the names.
static bool no_such_step(int err) {
  return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EPERM;
}
static bool no_rename_flags(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

// The private names this run made (their random part), which a sweep of
// this run never takes for one an earlier run left; under the lock.
static std::mutex g_private_lock;
static std::vector<uint64_t> g_private_made;

static const char kAside[] = ".aside.";
enum { kAsideDigits = 16 };

// A private name for `last`, "<last>.aside.<16 hex digits>" (".aside.<16
// hex digits>" where the last name is too long for it), its digits from
// getrandom through the table. 0, or -1 with errno set.
static int private_name(const char *last, char hold[NAME_MAX + 1]) {
  uint64_t v = 0;
  ssize_t n;
  do n = g_ops->getrandom(&v, sizeof v, GRND_NONBLOCK);
  while (n < 0 && errno == EINTR);
  if (n != (ssize_t)sizeof v) {
    if (n >= 0) errno = EIO;
    return -1;
  }
  int m = snprintf(hold, NAME_MAX + 1, "%s%s%016llx", last, kAside, (unsigned long long)v);
  if (m < 0 || m > NAME_MAX) snprintf(hold, NAME_MAX + 1, "%s%016llx", kAside, (unsigned long long)v);
  std::lock_guard<std::mutex> held(g_private_lock);
  g_private_made.push_back(v);
  return 0;
}

// The length of `name`'s own name part when it is a private name
// "<name>.aside.<16 hex digits>", else 0; `*mine` whether this run made it.
static size_t private_name_of(const char *name, bool *mine) {
  const size_t len = strlen(name), tail = sizeof kAside - 1 + kAsideDigits;
  if (len <= tail || memcmp(name + len - tail, kAside, sizeof kAside - 1) != 0) return 0;
  uint64_t v = 0;
  for (size_t i = len - kAsideDigits; i < len; i++) {
    const char c = name[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return 0;
    v = v << 4 | (uint64_t)d;
  }
  std::lock_guard<std::mutex> held(g_private_lock);
  *mine = std::find(g_private_made.begin(), g_private_made.end(), v) != g_private_made.end();
  return len - tail;
}

// The folder of `path` as text ("." for a bare name, "/" at the root) into
// `dir`; its last name, after the last slash.
static const char *folder_text(const char *path, char dir[PLAT_PATH_CAP]) {
  const char *slash = strrchr(path, '/');
  if (!slash) snprintf(dir, PLAT_PATH_CAP, ".");
  else snprintf(dir, PLAT_PATH_CAP, "%.*s", slash == path ? 1 : (int)(slash - path), path);
  return slash ? slash + 1 : path;
}

// A private name of this run no longer stands: it is no longer kept.
static void forget_private(const char *hold) {
  const size_t len = strlen(hold);
  if (len < kAsideDigits) return;
  const uint64_t v = strtoull(hold + len - kAsideDigits, nullptr, 16);
  std::lock_guard<std::mutex> held(g_private_lock);
  const auto it = std::find(g_private_made.begin(), g_private_made.end(), v);
  if (it != g_private_made.end()) g_private_made.erase(it);
}

int plat_folder_of(const char *path, char last[NAME_MAX + 1]) {
  last[0] = '\0';
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  char dir[PLAT_PATH_CAP];
  const char *base = folder_text(path, dir);
  const size_t len = strlen(base);
  if (len == 0 || strcmp(base, ".") == 0 || strcmp(base, "..") == 0) {
    errno = EISDIR;
    return -1;
  }
  if (len > NAME_MAX || strlen(path) >= PLAT_PATH_CAP) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) memcpy(last, base, len + 1);
  return fd;
}

int plat_target_of(const char *path, bool follow, char *resolved, char last[NAME_MAX + 1]) {
  char own[PLAT_PATH_CAP];
  char *name = resolved ? resolved : own;
  int err = 0;
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  if (!follow) snprintf(name, PLAT_PATH_CAP, "%s", path);
  else if (resolve_target(path, name, &err) != PLAT_WRITE_OK) {
    errno = err;
    return -1;
  }
  return plat_folder_of(name, last);
}

int plat_rule_role_at(const PlatFileRule &rule, int fd, int dir_fd, const char *last, PlatRoleHit *hit) {
  if (rule.kind() == PLAT_RULE_KEPT) return plat_kept_role_at(fd, dir_fd, last, rule.keeps(), hit);
  return plat_output_role_at(fd, dir_fd, last, rule.kind() == PLAT_RULE_OUTPUT ? rule.option() : nullptr, hit);
}

static int remove_judged(int dir_fd, const char *hold, const struct stat &st, const char *path);

// plat_take_off_at, the private name made of `base` ("<base>.aside.<hex>").
static int take_off_as(int dir_fd, const char *last, const char *base, char hold[NAME_MAX + 1]) {
  const PlatFileOps *ops = g_ops;
  for (int attempt = 0; attempt < 32; attempt++) {
    if (private_name(base, hold) != 0) return -1;
    if (ops->renameat(dir_fd, last, dir_fd, hold, RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) continue;
    if (!no_rename_flags(errno)) return -1;
    // No such rename here: a placeholder made for the file, and a plain
    // rename onto it. Another file that a process which read the folder
    // put in the placeholder's place is what that rename replaces, named.
    const int made = ops->openat(dir_fd, hold, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    struct stat placeholder;
    const bool seen = fstat(made, &placeholder) == 0;
    ops->close(made);
    plat_roles_note_nameless();
    if (ops->renameat(dir_fd, last, dir_fd, hold, 0) == 0) {
      plat_roles_tell_nameless(hold, nullptr);
      return 0;
    }
    // The placeholder goes again, only while it is the one made.
    const int err = errno;
    struct stat now;
    if (seen && fstatat(dir_fd, hold, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == placeholder.st_dev &&
        now.st_ino == placeholder.st_ino)
      remove_judged(dir_fd, hold, now, hold);
    errno = err;
    return -1;
  }
  errno = EEXIST;
  return -1;
}

int plat_take_off_at(int dir_fd, const char *last, char hold[NAME_MAX + 1]) {
  return take_off_as(dir_fd, last, last, hold);
}

static int put_back(int dir_fd, const char *hold, const char *last);

int plat_put_back_at(int dir_fd, const char *hold, const char *last) {
  const int r = put_back(dir_fd, hold, last);
  if (r == 0) forget_private(hold);
  return r;
}

static int put_back(int dir_fd, const char *hold, const char *last) {
  const PlatFileOps *ops = g_ops;
  if (ops->renameat(dir_fd, hold, dir_fd, last, RENAME_NOREPLACE) == 0) return 0;
  if (!no_rename_flags(errno)) return -1;
  if (ops->linkat(dir_fd, hold, dir_fd, last) == 0) {
    ops->unlinkat(dir_fd, hold);
    return 0;
  }
  if (!no_such_step(errno)) return -1;
  // Neither the flag nor hard links: the plain rename once nothing is seen
  // at the name, the one step a file that comes there in that very instant
  // is replaced by.
  struct stat st;
  if (fstatat(dir_fd, last, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  plat_roles_note_nameless();
  if (ops->renameat(dir_fd, hold, dir_fd, last, 0) != 0) return -1;
  plat_roles_tell_nameless(last, nullptr);
  return 0;
}

// `hold` beside `path`, for a line.
static void beside(const char *path, const char *hold, char out[PLAT_PATH_CAP]) {
  const char *slash = strrchr(path, '/');
  snprintf(out, PLAT_PATH_CAP, "%.*s%s", slash ? (int)(slash - path + 1) : 0, path, hold);
}

void plat_tell_left_aside(const char *path, const char *hold, const char *why) {
  char at[PLAT_PATH_CAP];
  beside(path, hold, at);
  fprintf(stderr, "[Files] '%s' holds a file taken off '%s' that could not go back to its name (%s); it is left there.\n",
          at, path, why && *why ? why : strerror(EIO));
}

// Removes the private name `hold` beside `path`, whose file was judged
// with the status `st`: 0, or -1 with errno set.
// Linux removes no name on a condition of its file: another that came to
// the private name after the lookup is what goes then, and one the run
// holds that no name leads to any more is named.
static int remove_judged(int dir_fd, const char *hold, const struct stat &st, const char *path) {
  plat_roles_note_nameless();
  if (g_ops->unlinkat(dir_fd, hold) != 0) return -1;
  forget_private(hold);
  char at[PLAT_PATH_CAP];
  beside(path, hold, at);
  plat_roles_tell_nameless(at, &st);
  return 0;
}

int plat_remove_at(int dir_fd, const char *last, const char *path, PlatMayGo may_go, void *ctx,
                   char hold[NAME_MAX + 1], bool tell) {
  hold[0] = '\0';
  if (plat_take_off_at(dir_fd, last, hold) != 0) {
    hold[0] = '\0';
    return errno == ENOENT ? PLAT_TAKEN_GONE : PLAT_TAKEN_FAILED;
  }
  const int held = ::openat(dir_fd, hold, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  const bool seen = held >= 0 && fstat(held, &st) == 0;
  int err = 0;
  const int judged = seen ? may_go(held, st, ctx) : PLAT_JUDGED_BACK;
  if (judged == PLAT_JUDGED_GO) {
    if (remove_judged(dir_fd, hold, st, path) == 0) {
      ::close(held);
      return PLAT_TAKEN_REMOVED;
    }
    err = errno;
  }
  if (held >= 0) ::close(held);
  if (judged == PLAT_JUDGED_LEAVE) {
    if (tell) plat_tell_left_aside(path, hold, "another file came in place of the one taken off");
    errno = EEXIST;
    return PLAT_TAKEN_ASIDE;
  }
  if (plat_put_back_at(dir_fd, hold, last) == 0) {
    errno = err;
    return err ? PLAT_TAKEN_FAILED : PLAT_TAKEN_BACK;
  }
  const int back = errno;
  if (tell) plat_tell_left_aside(path, hold, strerror(back));
  errno = err ? err : back;
  return PLAT_TAKEN_ASIDE;
}

// A removal's judge of the file a mark describes, by a rule.
struct MarkedJudge {
  const PlatFileMark *mark;
  const PlatFileRule *rule;
  int dir_fd;
  const char *last;
};
static int marked_may_go(int fd, const struct stat &st, void *ctx) {
  const MarkedJudge &j = *(const MarkedJudge *)ctx;
  PlatFileMark now = {(uint64_t)st.st_dev,        (uint64_t)st.st_ino,         (int64_t)st.st_size,
                      (int64_t)st.st_mtim.tv_sec, (int64_t)st.st_mtim.tv_nsec, (int64_t)st.st_ctim.tv_sec,
                      (int64_t)st.st_ctim.tv_nsec};
  // The change time is left out: the rename to the private name changes it.
  return S_ISREG(st.st_mode) && plat_file_mark_same(&now, j.mark, false) &&
                 plat_rule_role_at(*j.rule, fd, j.dir_fd, j.last, nullptr) == PLAT_ROLE_NONE
             ? PLAT_JUDGED_GO
             : PLAT_JUDGED_BACK;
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
  // A file that is plainly not the one written is not even taken off.
  if (!S_ISREG(st.st_mode) || !plat_file_mark(path, &now) || !plat_file_mark_same(&now, mark, false))
    return PLAT_MARKED_CHANGED;
  // Another file may come to the name between that look and the removal:
  // the file is taken off the name and judged there, on its own descriptor.
  char last[NAME_MAX + 1], hold[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(path, last);
  if (dir_fd < 0) {
    if (err) *err = errno;
    return PLAT_MARKED_FAILED;
  }
  MarkedJudge judge = {mark, &rule, dir_fd, last};
  // Its callers name a file left at its private name themselves.
  const int r = plat_remove_at(dir_fd, last, path, marked_may_go, &judge, hold, false);
  const int e = errno;
  ::close(dir_fd);
  switch (r) {
    case PLAT_TAKEN_REMOVED: return PLAT_MARKED_REMOVED;
    case PLAT_TAKEN_GONE: return PLAT_MARKED_GONE;
    case PLAT_TAKEN_BACK: return PLAT_MARKED_CHANGED;
    case PLAT_TAKEN_ASIDE:
      if (aside) beside(path, hold, aside);
      if (e == EEXIST) return PLAT_MARKED_SET_ASIDE;
      break;
    default:
      // The log came to the name (it is never taken off it): not the file.
      if (e == EBUSY && plat_file_role({.path = path, .look = PLAT_LOOK_AT_NAME | PLAT_LOOK_STD_ONLY}, nullptr))
        return PLAT_MARKED_CHANGED;
      break;
  }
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

// The temporaries plat_temp_create made that are not removed yet, and what
// stands at each (a writer that replaces one says what it put there), so
// their removal takes only that file; under the private names' lock.
struct MadeTemp {
  std::string path;
  uint64_t dev, ino;
};
static std::vector<MadeTemp> g_temps_made;

static MadeTemp *temp_made(const char *path) {
  for (MadeTemp &t : g_temps_made)
    if (t.path == path) return &t;
  return nullptr;
}

// Makes "<last>.<purpose>.<pid>.<counter>.tmp" in `dir_fd` exclusively
// (mode 0600), its last name into `name`: the descriptor, or a negative
// PlatWriteResult with the reason in `*err`.
static int temp_create_at(int dir_fd, const char *last, const char *purpose, char name[NAME_MAX + 1], int *err) {
  const unsigned long pid = (unsigned long)plat_getpid();
  for (int attempt = 0; attempt < 32; attempt++) {
    g_temp_counter++;
    const int n = snprintf(name, NAME_MAX + 1, "%s.%s.%lu.%lu.tmp", last, purpose, pid, (unsigned long)g_temp_counter);
    if (n < 0 || n > NAME_MAX) {
      *err = ENAMETOOLONG;
      return PLAT_WRITE_BAD_PATH;
    }
    // Exclusive creation never opens what is already there: a file or a
    // link planted under the name makes this attempt fail, not follow it.
    const int fd = g_ops->openat(dir_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno == EEXIST) continue;
    *err = errno;
    return PLAT_WRITE_CREATE;
  }
  *err = EEXIST;
  return PLAT_WRITE_NAMES_TAKEN;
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
  char last[NAME_MAX + 1], name[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(target, last);
  if (dir_fd < 0) {
    *err = errno;
    return errno == ENAMETOOLONG || errno == EISDIR ? PLAT_WRITE_BAD_PATH : PLAT_WRITE_CREATE;
  }
  const int fd = temp_create_at(dir_fd, last, purpose, name, err);
  ::close(dir_fd);
  if (fd < 0) return fd;
  const int n = snprintf(out, PLAT_PATH_CAP, "%s%s", target, name + strlen(last));
  struct stat st;
  if (n < 0 || n >= PLAT_PATH_CAP || fstat(fd, &st) != 0) {
    *err = n < 0 || n >= PLAT_PATH_CAP ? ENAMETOOLONG : errno;
    g_ops->close(fd);
    out[0] = '\0';
    return PLAT_WRITE_BAD_PATH;
  }
  std::lock_guard<std::mutex> held(g_private_lock);
  g_temps_made.push_back({out, (uint64_t)st.st_dev, (uint64_t)st.st_ino});
  return fd;
}

// A removal's judge of the file one of the run's own steps made: another
// goes back to the name, or stays at its private name (`leave`, for a
// temporary's name, which a sweep may remove).
struct MadeJudge {
  uint64_t dev, ino;
  bool leave;
};
static int made_may_go(int, const struct stat &st, void *ctx) {
  const MadeJudge &j = *(const MadeJudge *)ctx;
  if ((uint64_t)st.st_dev == j.dev && (uint64_t)st.st_ino == j.ino) return PLAT_JUDGED_GO;
  return j.leave ? PLAT_JUDGED_LEAVE : PLAT_JUDGED_BACK;
}

void plat_remove_made_at(int dir_fd, const char *last, const char *path, const struct stat &made) {
  MadeJudge judge = {(uint64_t)made.st_dev, (uint64_t)made.st_ino, false};
  char hold[NAME_MAX + 1];
  plat_remove_at(dir_fd, last, path, made_may_go, &judge, hold);
}

int plat_temp_remove(const char *temp) {
  // Only a name this process made for a temporary is taken off: whatever
  // else a caller holds (the target itself, a file of another run) stays.
  if (!temp || plat_temp_owner(temp) != (long)plat_getpid()) {
    errno = EINVAL;
    return -1;
  }
  MadeJudge judge = {0, 0, true};
  {
    std::lock_guard<std::mutex> held(g_private_lock);
    const MadeTemp *t = temp_made(temp);
    if (t) judge = {t->dev, t->ino, true};
    if (t) g_temps_made.erase(g_temps_made.begin() + (t - g_temps_made.data()));
  }
  char last[NAME_MAX + 1], hold[NAME_MAX + 1];
  const int dir_fd = plat_folder_of(temp, last);
  if (dir_fd < 0) return -1;
  const int r = plat_remove_at(dir_fd, last, temp, made_may_go, &judge, hold);
  const int err = errno;
  ::close(dir_fd);
  if (r == PLAT_TAKEN_REMOVED) return 0;
  errno = r == PLAT_TAKEN_GONE ? ENOENT : r == PLAT_TAKEN_FAILED || err ? err : EEXIST;
  return -1;
}

// ---- Writer -------------------------------------------------------------------------

static int fail(PlatFileWriter *w, int result, int err) {
  w->sys_errno = err;
  plat_writer_abort(w);
  return result;
}

static void close_folder(PlatFileWriter *w) {
  if (w->folder_held) ::close(w->dir_fd);
  w->folder_held = false;
  w->dir_fd = -1;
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

// The writer's lookup of the file standing open as `fd` (-1 where none
// stands), judged as at its target's name: true, the reason kept for the
// failure line, when its rule may not replace it.
static bool refused_at(const PlatFileWriter *w, int fd) {
  PlatRoleHit hit;
  if (plat_rule_role_at(rule_of(w), fd, w->dir_fd, w->last, &hit) == PLAT_ROLE_NONE) return false;
  snprintf(g_role_refused, sizeof g_role_refused, "%s", hit.reason);
  return true;
}

// The same for what stands at `name` in the target's folder now.
static bool refused_name(const PlatFileWriter *w, const char *name) {
  const int fd = ::openat(w->dir_fd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const bool refused = refused_at(w, fd);
  if (fd >= 0) ::close(fd);
  return refused;
}

int plat_writer_begin(PlatFileWriter *w, const char *target, const char *purpose, unsigned new_mode,
                      PlatFileRule rule) {
  if (!w) return PLAT_WRITE_BAD_PATH;
  memset(w, 0, sizeof *w);
  w->fd = -1;
  w->dir_fd = -1;
  w->rule_kind = rule.kind();
  w->keeps = rule.keeps();
  w->output_option = rule.option();
  if (!rule.holds()) {
    w->sys_errno = EINVAL;
    return PLAT_WRITE_NO_RULE;
  }
  if (!target || !*target || !purpose || !*purpose) {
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
  // Every later step works in the folder the links led to, as opened now;
  // a begin that fails lets it go.
  w->dir_fd = plat_folder_of(w->target, w->last);
  if (w->dir_fd < 0) {
    w->sys_errno = errno;
    return errno == ENAMETOOLONG || errno == EISDIR ? PLAT_WRITE_BAD_PATH : PLAT_WRITE_CREATE;
  }
  w->folder_held = true;
  struct FolderHeld {
    PlatFileWriter *w;
    ~FolderHeld() {
      if (w) close_folder(w);
    }
  } folder = {w};
  // A file the run keeps is never written over another file of the run; a
  // temporary is never put at its target at all.
  if (w->rule_kind != PLAT_RULE_TEMPORARY && refused_name(w, w->last)) return PLAT_WRITE_HAS_ROLE;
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
  char name[NAME_MAX + 1];
  const int fd = temp_create_at(w->dir_fd, w->last, purpose, name, &err);
  struct stat made;
  if (fd >= 0 && fstat(fd, &made) != 0) err = errno;
  if (fd < 0 || err) {
    if (fd >= 0) g_ops->close(fd);
    w->sys_errno = err;
    return fd < 0 ? fd : PLAT_WRITE_CREATE;
  }
  folder.w = nullptr;
  snprintf(w->temp, sizeof w->temp, "%s%s", w->target, name + strlen(w->last));
  w->made_dev = (uint64_t)made.st_dev;
  w->made_ino = (uint64_t)made.st_ino;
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
  folder_text(path, dir);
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

// The last name of the writer's temporary.
static const char *temp_last(const PlatFileWriter *w) { return w->temp + strlen(w->target) - strlen(w->last); }

// Removes the writer's own file at the private name `mine`: only that
// file (the one made at begin) goes; another that came there stays, named.
static void remove_mine(const PlatFileWriter *w, const char *mine) {
  const int held = ::openat(w->dir_fd, mine, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  const bool own = held >= 0 && fstat(held, &st) == 0 && (uint64_t)st.st_dev == w->made_dev &&
                   (uint64_t)st.st_ino == w->made_ino;
  if (!own || remove_judged(w->dir_fd, mine, st, w->target) != 0)
    plat_tell_left_aside(w->target, mine, own ? strerror(errno) : "another file came in place of the one written");
  if (held >= 0) ::close(held);
}

// The old file at the private name `old`, standing open as `held`, is
// looked up by the writer's rule: true when it may go, and then removed
// (a failed removal leaves it there, named).
static bool old_goes(const PlatFileWriter *w, const char *old, int held) {
  struct stat st;
  if (refused_at(w, held)) return false;
  if (held >= 0 && fstat(held, &st) == 0 && remove_judged(w->dir_fd, old, st, w->target) != 0)
    plat_tell_left_aside(w->target, old, strerror(errno));
  return true;
}

// Where no exchange is to be had: the old file taken off to a second
// private name and judged there, then the finished one (at `mine`) put in
// while nothing stands at the name, or the old one put back so. A
// PlatWriteResult.
static int replace_without_exchange(PlatFileWriter *w, const char *mine) {
  char old[NAME_MAX + 1];
  if (plat_take_off_at(w->dir_fd, w->last, old) != 0) {
    if (errno != ENOENT) return PLAT_WRITE_RENAME;
    old[0] = '\0';
  }
  const int held = old[0] ? ::openat(w->dir_fd, old, O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
  const bool refused = refused_at(w, held);
  if (refused) {
    if (held >= 0) ::close(held);
    if (old[0] && plat_put_back_at(w->dir_fd, old, w->last) != 0) plat_tell_left_aside(w->target, old, strerror(errno));
    remove_mine(w, mine);
    return PLAT_WRITE_HAS_ROLE;
  }
  if (plat_put_back_at(w->dir_fd, mine, w->last) != 0) {
    const int err = errno;
    // Another file came to the name meanwhile: it stays, the old file is
    // left at its private name, named, and the new one goes.
    if (held >= 0) ::close(held);
    if (old[0]) plat_tell_left_aside(w->target, old, strerror(err));
    remove_mine(w, mine);
    errno = err;
    return PLAT_WRITE_RENAME;
  }
  if (old[0]) old_goes(w, old, held);
  if (held >= 0) ::close(held);
  return PLAT_WRITE_OK;
}

// Puts the finished temporary at the target. It is moved to a private name
// first (no sweep takes it there), and that name is exchanged with the
// target's in one step, so a reader sees the old file or the new; the old
// file, now at the private name, is looked up there by the writer's rule:
// one of another role (the cartridge renamed onto the name a moment
// before) is exchanged back, and what comes back to the private name is
// removed only when it is the file written. Any other old file is removed.
// Where nothing stands at the name, it is looked up as a name and taken
// only while nothing does. A PlatWriteResult (errno set for
// PLAT_WRITE_RENAME).
static int replace_target(PlatFileWriter *w) {
  const PlatFileOps *ops = g_ops;
  char mine[NAME_MAX + 1];
  char tlast[NAME_MAX + 1];
  snprintf(tlast, sizeof tlast, "%s", temp_last(w));
  // The finished file's private name is the target's own, so a file a kill
  // leaves there says whose it is.
  if (take_off_as(w->dir_fd, tlast, w->last, mine) != 0) return PLAT_WRITE_RENAME;
  w->temp[0] = '\0';
  struct stat st;
  if (fstatat(w->dir_fd, mine, &st, AT_SYMLINK_NOFOLLOW) != 0 || (uint64_t)st.st_dev != w->made_dev ||
      (uint64_t)st.st_ino != w->made_ino) {
    // What stood at the temporary's name is not the file written: it stays
    // at the private name, named, never under a name a sweep removes.
    plat_tell_left_aside(w->target, mine, "another file came in place of the one written");
    errno = EEXIST;
    return PLAT_WRITE_RENAME;
  }
  // Where nothing stands at the name, the file is put in while nothing
  // does; where something does (or comes), it is exchanged with that.
  struct stat there;
  bool vacant = fstatat(w->dir_fd, w->last, &there, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  for (int attempt = 0; attempt < 8; attempt++) {
    if (vacant) {
      // A name another role is to take is refused.
      if (refused_at(w, -1)) {
        remove_mine(w, mine);
        return PLAT_WRITE_HAS_ROLE;
      }
      if (plat_put_back_at(w->dir_fd, mine, w->last) == 0) return PLAT_WRITE_OK;
      const int put = errno;
      vacant = false;
      if (put == EEXIST) continue;  // a file came there: exchanged with it instead
      remove_mine(w, mine);
      errno = put;
      return PLAT_WRITE_RENAME;
    }
    if (ops->renameat(w->dir_fd, mine, w->dir_fd, w->last, RENAME_EXCHANGE) != 0) {
      const int err = errno;
      if (no_rename_flags(err)) return replace_without_exchange(w, mine);
      if (err != ENOENT) {
        remove_mine(w, mine);
        errno = err;
        return PLAT_WRITE_RENAME;
      }
      vacant = true;  // gone meanwhile: the name is free
      continue;
    }
    // The old file now stands at the private name.
    const int held = ::openat(w->dir_fd, mine, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const bool goes = old_goes(w, mine, held);
    if (held >= 0) ::close(held);
    if (goes) return PLAT_WRITE_OK;
    if (ops->renameat(w->dir_fd, mine, w->dir_fd, w->last, RENAME_EXCHANGE) != 0) {
      // It cannot go back: the new file stays in place and the old one at
      // its private name, both whole, named.
      plat_tell_left_aside(w->target, mine, strerror(errno));
      return PLAT_WRITE_HAS_ROLE;
    }
    remove_mine(w, mine);
    return PLAT_WRITE_HAS_ROLE;
  }
  remove_mine(w, mine);
  errno = EBUSY;
  return PLAT_WRITE_RENAME;
}

// The writer's temporary, a file of the run that replaced one, now
// stands as `dev`/`ino`.
static void temp_now(const char *path, uint64_t dev, uint64_t ino) {
  std::lock_guard<std::mutex> held(g_private_lock);
  if (MadeTemp *t = temp_made(path)) {
    t->dev = dev;
    t->ino = ino;
  }
}

int plat_writer_commit(PlatFileWriter *w) {
  if (!w || !w->temp[0] || w->fd >= 0 || !w->folder_held) return PLAT_WRITE_RENAME;
  // The log that came to the target since begin is refused by the table
  // (EBUSY): it stays, and the temporary file goes. So does a file of
  // another role that came there.
  if (w->rule_kind == PLAT_RULE_TEMPORARY) return fail(w, PLAT_WRITE_NO_RULE, EINVAL);
  const int r = replace_target(w);
  if (r != PLAT_WRITE_OK) return fail(w, r, r == PLAT_WRITE_HAS_ROLE ? 0 : errno);
  close_folder(w);
  temp_now(w->target, w->made_dev, w->made_ino);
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
  if (w->temp[0] && w->folder_held) {
    // Only the file the writer made goes; another that came to the
    // temporary's name goes back there.
    MadeJudge judge = {w->made_dev, w->made_ino, true};
    char last[NAME_MAX + 1], hold[NAME_MAX + 1];
    snprintf(last, sizeof last, "%s", temp_last(w));
    plat_remove_at(w->dir_fd, last, w->temp, made_may_go, &judge, hold);
  }
  w->temp[0] = '\0';
  close_folder(w);
}

int plat_writer_commit_marked(PlatFileWriter *w, PlatFileMark *mark, bool *marked) {
  *marked = false;
  // The new file as it was made, to know it again once it stands at the
  // name: a file put there in the instant after the rename is not it.
  const uint64_t dev = w->made_dev, ino = w->made_ino;
  const bool seen = w->temp[0] != '\0';
  const int r = plat_writer_commit(w);
  if (r == PLAT_WRITE_OK || r == PLAT_WRITE_FOLDER_SYNC)
    *marked = seen && plat_file_mark(w->target, mark) && mark->dev == dev && mark->ino == ino;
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

// The temporaries named after `target` itself, in its folder.
static int sweep_beside(const char *target, const char *tag) {
  char folder[PLAT_PATH_CAP];
  const char *name = folder_text(target, folder);
  if (!*name) return 0;  // a folder, not a file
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

// The line of a file an earlier run left at the private name `path` of
// `of` in `folder`.
static void tell_left(const char *path, const char *folder, const char *of) {
  fprintf(stderr,
          "[Files] '%s' holds the old or the new file of '%s/%s', left by an earlier run that ended while it "
          "replaced it; it is left there.\n",
          path, folder, of);
}

void plat_tell_left_before(const char *path) {
  char folder[PLAT_PATH_CAP];
  const char *last = path ? folder_text(path, folder) : "";
  if (!*last) return;
  DIR *d = opendir(folder);
  if (!d) return;
  const size_t len = strlen(last);
  while (const struct dirent *e = readdir(d)) {
    bool mine = false;
    if (strncmp(e->d_name, last, len) != 0 || private_name_of(e->d_name, &mine) != len || mine) continue;
    char at[PLAT_PATH_CAP];
    const int n = snprintf(at, sizeof at, "%s/%s", folder, e->d_name);
    if (n > 0 && (size_t)n < sizeof at) tell_left(at, folder, last);
  }
  closedir(d);
}

// Whether the first `len` characters of `name` are one of `targets` or a
// name `own` accepts.
static bool is_target(const char *name, size_t len, const char *const *targets,
                      bool (*own)(const char *name, size_t len)) {
  if (!targets) return own(name, len);
  for (; *targets; targets++)
    if (strlen(*targets) == len && memcmp(name, *targets, len) == 0) return true;
  return false;
}

// The sweep's judge of a dead process's temporary taken off its name.
struct SweepJudge {
  int dir_fd;
  const char *last;    // the temporary's name
  const char *target;  // the name it was made for
  size_t target_len;
  dev_t dev;  // the file seen at the temporary's name
  ino_t ino;
  PlatRoleHit hit;
};
static int sweep_may_go(int fd, const struct stat &st, void *ctx) {
  SweepJudge &j = *(SweepJudge *)ctx;
  // Another file than the one seen at the temporary's name came to the
  // private name: it never goes to a name a sweep removes.
  if (st.st_dev != j.dev || st.st_ino != j.ino) return PLAT_JUDGED_LEAVE;
  if (!S_ISREG(st.st_mode)) return PLAT_JUDGED_BACK;
  // A name of a dead process's temporary may be a file this run uses (a
  // cartridge copied under such a name, a mod's file): it stays. A file
  // merely read counts only where it still stands at the name it was read
  // by: the save files' own steps read their temporaries back, and a row of
  // a file read and gone may meet a new file that took its place on the
  // disk under another name.
  if (plat_file_role({.fd = fd, .dir_fd = j.dir_fd, .last = j.last, .look = PLAT_LOOK_READ_IN_PLACE}, &j.hit) ==
      PLAT_ROLE_NONE)
    return PLAT_JUDGED_GO;
  // A second link of the file at its target (a put-in by link that ended
  // before its unlink) takes nothing from it.
  char target[NAME_MAX + 1];
  struct stat at;
  snprintf(target, sizeof target, "%.*s", (int)j.target_len, j.target);
  return st.st_nlink > 1 && fstatat(j.dir_fd, target, &at, AT_SYMLINK_NOFOLLOW) == 0 && at.st_dev == st.st_dev &&
                 at.st_ino == st.st_ino
             ? PLAT_JUDGED_GO
             : PLAT_JUDGED_BACK;
}

// The sweep of `folder`: a temporary goes when its process no longer runs
// and it was made for one of `targets` (when given) or for a name `own`
// accepts, unless the file at the name has a role in this run. A file an
// earlier run left at a private name of such a name is named, and stays.
static int sweep_folder(const char *folder, const char *const *targets, bool (*own)(const char *name, size_t len),
                        const char *tag) {
  DIR *d = opendir(folder);
  if (!d) return 0;
  const int dir_fd = dirfd(d);
  int count = 0;
  long self = (long)plat_getpid();
  while (struct dirent *e = readdir(d)) {
    char path[PLAT_PATH_CAP];
    int n = snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
    if (n < 0 || (size_t)n >= sizeof path) continue;
    bool mine = false;
    if (const size_t own_len = private_name_of(e->d_name, &mine); own_len > 0) {
      char of[NAME_MAX + 1];
      snprintf(of, sizeof of, "%.*s", (int)own_len, e->d_name);
      const size_t made_for_len = target_part(of);
      if (!mine && is_target(of, made_for_len ? made_for_len : own_len, targets, own)) tell_left(path, folder, of);
      continue;
    }
    long pid = plat_temp_owner(e->d_name);
    if (pid <= 0 || pid == self) continue;
    const size_t target_len = target_part(e->d_name);
    if (!target_len || !is_target(e->d_name, target_len, targets, own)) continue;
    if (plat_process_alive((int)pid)) continue;
    struct stat st;
    if (fstatat(dir_fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    SweepJudge judge = {dir_fd, e->d_name, e->d_name, target_len, st.st_dev, st.st_ino, {}};
    char hold[NAME_MAX + 1];
    const int r = plat_remove_at(dir_fd, e->d_name, path, sweep_may_go, &judge, hold);
    if (r == PLAT_TAKEN_REMOVED) {
      if (tag) printf("[%s] Removed stale temporary file '%s'\n", tag, path);
      count++;
    } else if (r == PLAT_TAKEN_BACK && tag && judge.hit.reason[0]) {
      fprintf(stderr, "[%s] Kept '%s', named as a stale temporary file: %s\n", tag, path, judge.hit.reason);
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
