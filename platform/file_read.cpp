// Regular-file opens for everything the program reads.
#include "platform/file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/file_at.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/pipe_room.h"
#include "platform/platform.h"

static void put_reason(char *why, size_t cap, const char *text) {
  if (why && cap) snprintf(why, cap, "%s", text);
}

const char *plat_file_kind_text(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
  if (S_ISCHR(mode)) return "it is a character device, not a regular file";
  if (S_ISBLK(mode)) return "it is a block device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISLNK(mode)) return "it is a symbolic link";
  return "not a regular file";
}

const char *plat_path_kind_text(const char *path) {
  struct stat st;
  if (!path || stat(path, &st) != 0) return "";
  return plat_file_kind_text(st.st_mode);
}

// The flags a reader takes besides its own: none of them writes, makes,
// cuts or removes a file.
static const int kInputExtraFlags = O_NOFOLLOW | O_DIRECTORY | O_NOCTTY | O_NOATIME;

// The text of a file the table of the run's files cannot hold open.
static void put_unheld_reason(char *why, size_t cap, int err) {
  if (why && cap) snprintf(why, cap, "the run cannot hold it open among its files (%s)", strerror(err));
}

static int open_input(const char *path, int extra_flags, unsigned keeps, bool reserved, char *why, size_t cap) {
  if (extra_flags & ~kInputExtraFlags) {
    // An access mode, O_CREAT, O_TRUNC, O_APPEND, ...: a reader opens
    // nothing for writing, whoever asks.
    put_reason(why, cap, strerror(EINVAL));
    errno = EINVAL;
    return PLAT_OPEN_FAILED;
  }
  if (!path || !*path) {
    put_reason(why, cap, strerror(ENOENT));
    errno = ENOENT;
    return PLAT_OPEN_FAILED;
  }
  // O_NONBLOCK: opening a pipe with no writer returns at once instead of
  // waiting for one. It changes nothing for a regular file.
  const PlatFileOps *ops = plat_file_ops();
  const int fd = ops->open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | extra_flags, 0);
  if (fd < 0) {
    // A socket (or an unreadable folder) fails the open itself; the reason
    // is still what the path is.
    const int err = errno;
    struct stat st;
    const bool special = stat(path, &st) == 0 && !S_ISREG(st.st_mode);
    put_reason(why, cap, special ? plat_file_kind_text(st.st_mode) : strerror(err));
    errno = err;
    return special ? PLAT_OPEN_NOT_REGULAR : PLAT_OPEN_FAILED;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    ops->close(fd);
    errno = err;
    put_reason(why, cap, strerror(err));
    return PLAT_OPEN_FAILED;
  }
  if (!S_ISREG(st.st_mode)) {
    ops->close(fd);
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    return PLAT_OPEN_NOT_REGULAR;
  }
  // Every file read is one no output of the run may be written over, nor
  // a writer of a kept file but its own step's: a file whose folder the
  // table cannot hold open is not read.
  if (!plat_role_add_read_stat(path, &st, keeps, reserved)) {
    const int err = errno;
    ops->close(fd);
    put_unheld_reason(why, cap, err);
    errno = err;
    return PLAT_OPEN_FAILED;
  }
  return fd;
}

int plat_open_input(const char *path, int extra_flags, char *why, size_t cap) {
  return open_input(path, extra_flags, 0, false, why, cap);
}

int plat_open_reserved_input(const char *path, int extra_flags, char *why, size_t cap) {
  return open_input(path, extra_flags, 0, true, why, cap);
}

// The roles of a kept rule, none for any other.
static unsigned kept_roles(const PlatFileRule &rule) { return rule.kind() == PLAT_RULE_KEPT ? rule.keeps() : 0; }

int plat_open_kept_input(const char *path, PlatFileRule rule, int extra_flags, char *why, size_t cap) {
  return open_input(path, extra_flags, kept_roles(rule), false, why, cap);
}

static FILE *fopen_input(const char *path, unsigned keeps, const char *mode, int *result, char *why, size_t cap) {
  const int fd = open_input(path, 0, keeps, false, why, cap);
  if (result) *result = fd < 0 ? fd : 0;
  if (fd < 0) return nullptr;
  FILE *f = fdopen(fd, mode && *mode ? mode : "r");
  if (!f) {
    const int err = errno;
    close(fd);
    if (result) *result = PLAT_OPEN_FAILED;
    put_reason(why, cap, strerror(err));
    errno = err;
  }
  return f;
}

FILE *plat_fopen_input(const char *path, const char *mode, int *result, char *why, size_t cap) {
  return fopen_input(path, 0, mode, result, why, cap);
}

FILE *plat_fopen_kept_input(const char *path, PlatFileRule rule, const char *mode, int *result, char *why,
                            size_t cap) {
  return fopen_input(path, kept_roles(rule), mode, result, why, cap);
}

// ---- Writing an output that may be a pipe --------------------------------------------

const char kPlatReaderStoppedText[] = "its reader took nothing for 2 s after the stop";
static_assert(kPlatStoppedReaderMs == 2000, "kPlatReaderStoppedText names the 2 s");
const char kPlatLookEndedText[] = "its reader took nothing in the 0.2 s it was given once the stop's 2 s were over";
static_assert(kPlatLateLookMs == 200, "kPlatLookEndedText names the 0.2 s");
static_assert(kPlatStoppedReaderMs == 2000, "kPlatLookEndedText names the 2 s");
const char kPlatSecondStopText[] = "its pipe was full and a second stop signal ended the wait";

const char *plat_output_cut_text(int result) {
  if (result == PLAT_OUTPUT_SECOND_STOP) return kPlatSecondStopText;
  return result == PLAT_OUTPUT_LOOK_ENDED ? kPlatLookEndedText : kPlatReaderStoppedText;
}

const char *plat_output_failure_text(int cut, int sys_errno) {
  return cut ? plat_output_cut_text(cut) : strerror(sys_errno ? sys_errno : EIO);
}

// True for the results of a write cut after a stop.
static bool is_cut(int result) {
  return result == PLAT_OUTPUT_STOPPED || result == PLAT_OUTPUT_LOOK_ENDED || result == PLAT_OUTPUT_SECOND_STOP;
}

int plat_output_fd_write(int fd, const void *bytes, size_t size, uint64_t *taken_ms, int *sys_errno) {
  const PlatFileOps *ops = plat_file_ops();
  const uint8_t *p = (const uint8_t *)bytes;
  size_t done = 0;
  uint64_t none_yet = 0;
  uint64_t *taken = taken_ms ? taken_ms : &none_yet;
  while (done < size) {
    const ssize_t n = ops->write(fd, p + done, size - done);
    // Bytes that go in show nothing of the reader: they may only fill an
    // empty buffer. The wait below sees it take them.
    if (n > 0) {
      done += (size_t)n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A pipe (or terminal) that is full: wait for its reader, as long as
      // it takes while no stop is asked, and after one only while the reader
      // keeps taking bytes.
      const int room = plat_wait_for_room(fd, PLAT_ROOM_OUTPUT, taken);
      if (room == PLAT_ROOM_READY) continue;
      if (sys_errno) *sys_errno = ECANCELED;
      if (room == PLAT_ROOM_SECOND_STOP) return PLAT_OUTPUT_SECOND_STOP;
      return room == PLAT_ROOM_LOOK_ENDED ? PLAT_OUTPUT_LOOK_ENDED : PLAT_OUTPUT_STOPPED;
    }
    // No progress is as fatal as an error: the device takes no more bytes.
    if (sys_errno) *sys_errno = n < 0 ? errno : ENOSPC;
    return PLAT_OUTPUT_FAILED;
  }
  return PLAT_OUTPUT_WRITTEN;
}

namespace {

// The streams of plat_fopen_output: stdio's buffer over the writer above.
// Fixed records, so that a stream can tell later whether it was cut.
struct OutputStream {
  bool used;
  // How a write was dropped after a stop (a PlatOutputWrite), 0 while none
  // was: every later one is dropped too.
  std::atomic<int> cut;
  int fd;
  uint64_t taken_ms;  // when the reader was last seen to take a byte, 0 while it took none
  FILE *file;
  // The words of its failure line, given at the open.
  char tag[16];
  char what[64];
  char path[PLAT_PATH_CAP];
  bool asked;  // an output the command line asked for (PLAT_ASKED_OUTPUT)
  bool said;   // its failure line is out: a later check closes it silently
};
constexpr int kMaxOutputStreams = 32;
// An open that finds them all in use says so: the system's "Too many open
// files" would blame a limit the user can raise.
const char kNoStreamText[] = "the program's 32 output streams are all in use";
static_assert(kMaxOutputStreams == 32, "kNoStreamText names the count");
OutputStream g_output_streams[kMaxOutputStreams];
std::mutex g_output_streams_lock;
bool g_finish_at_exit = false;  // plat_streams_finish is registered with atexit

ssize_t output_stream_write(void *cookie, const char *bytes, size_t n) {
  OutputStream *s = (OutputStream *)cookie;
  if (s->cut) {
    errno = ECANCELED;
    return -1;
  }
  int err = 0;
  const int r = plat_output_fd_write(s->fd, bytes, n, &s->taken_ms, &err);
  if (r == PLAT_OUTPUT_WRITTEN) return (ssize_t)n;
  if (is_cut(r)) s->cut = r;
  errno = err ? err : EIO;
  return -1;
}

int output_stream_close(void *cookie) {
  OutputStream *s = (OutputStream *)cookie;
  const int r = plat_file_ops()->close(s->fd);
  const int err = errno;
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  s->used = false;
  s->file = nullptr;
  errno = err;
  return r == 0 ? 0 : -1;
}

// A stream writing to `fd` (closed with it) named `name` for the output at
// `path`; null when none can be made, `*no_slot` set when that is because
// every record is in use. On the log's own file it hands on whole lines, so
// that a log line never lands inside one of its lines.
FILE *output_stream(int fd, const PlatStreamName &name, const char *path, bool asked, bool on_log, bool *no_slot) {
  *no_slot = false;
  OutputStream *s = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_output_streams_lock);
    for (OutputStream &slot : g_output_streams) {
      if (slot.used) continue;
      slot.used = true;
      slot.cut = 0;
      slot.fd = fd;
      slot.taken_ms = 0;
      slot.file = nullptr;
      snprintf(slot.tag, sizeof slot.tag, "%s", name.tag);
      snprintf(slot.what, sizeof slot.what, "%s", name.what);
      snprintf(slot.path, sizeof slot.path, "%s", path);
      slot.asked = asked;
      slot.said = false;
      s = &slot;
      break;
    }
    if (s && !g_finish_at_exit) {
      // Before the streams' last flush at exit (atexit handlers run first),
      // so that what a named stream still holds is written with its line.
      g_finish_at_exit = true;
      atexit([] { plat_streams_finish(); });
    }
  }
  if (!s) {
    *no_slot = true;
    errno = EMFILE;
    return nullptr;
  }
  cookie_io_functions_t io = {nullptr, output_stream_write, nullptr, output_stream_close};
  FILE *f = fopencookie(s, "w", io);
  if (f && on_log) setvbuf(f, nullptr, _IOLBF, BUFSIZ);
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  if (!f) s->used = false;
  else s->file = f;
  return f;
}

}  // namespace

// The record of the stream `f`, held under the lock; null for another stream.
static OutputStream *stream_of(FILE *f) {
  for (OutputStream &s : g_output_streams)
    if (f && s.used && s.file == f) return &s;
  return nullptr;
}

int plat_stream_cut(FILE *f) {
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  const OutputStream *s = stream_of(f);
  return s ? s->cut.load() : 0;
}

static const char kPipeWithoutReader[] = "it is a named pipe (FIFO) that nobody reads";

// The reason every output gives for a regular file there that is
// read-only (plat_file_read_only), as the writer's files give it: "the
// file is read-only: Permission denied", or for a file on a file system
// mounted read-only (`err` EROFS) "its file system is mounted read-only:
// Read-only file system".
static void read_only_reason(const char *path, int err, char *why, size_t cap) {
  char text[PLAT_REASON_CAP];
  put_reason(why, cap,
             plat_write_failure_text(PLAT_WRITE_READ_ONLY, path, err == EROFS ? EROFS : EACCES, text, sizeof text));
}

// An output at an existing regular file that is read-only (and is not the
// log the standard streams stand open on, which keeps its own rule) is
// refused before anything is written or removed: the file keeps its bytes.
// True when `st`, the file at `path`, is refused so.
static bool refused_read_only(const char *path, const struct stat &st, char *why, size_t cap) {
  const int reason = S_ISREG(st.st_mode) ? plat_file_read_only_reason(path, &st) : 0;
  if (!reason || plat_file_role({.st = &st, .look = PLAT_LOOK_STD_ONLY}, nullptr) != PLAT_ROLE_NONE) return false;
  read_only_reason(path, reason, why, cap);
  errno = reason;
  return true;
}

// What refuses an output at `path` after a failed open (errno `err`): the
// type of what stands there, else the system's reason.
static int refused_open(const char *path, int err, int flags, char *why, size_t cap) {
  struct stat st;
  // A refused link is named as one, whatever it points at (or if nothing).
  const bool no_follow = (flags & PLAT_NO_FOLLOW) && (err == ELOOP || err == EEXIST);
  const bool special =
      (no_follow ? lstat(path, &st) : stat(path, &st)) == 0 && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode);
  if (special && S_ISFIFO(st.st_mode) && (flags & PLAT_PIPE_READER) && err == ENXIO)
    put_reason(why, cap, kPipeWithoutReader);
  else if (err == EACCES && !no_follow && stat(path, &st) == 0 && S_ISREG(st.st_mode) && plat_file_read_only(path, &st))
    read_only_reason(path, EACCES, why, cap);
  else put_reason(why, cap, special ? plat_file_kind_text(st.st_mode) : strerror(err));
  errno = err;
  return special ? PLAT_OPEN_NOT_REGULAR : PLAT_OPEN_FAILED;
}

// The reason of an open given a rule that holds nothing, or a temporary's.
static const char kNoRuleText[] = "the open was given no rule to hold";

// Whether `rule` lets an output be opened: false, with the reason, for a
// rule that holds nothing or a temporary's (a stream is no temporary).
static bool rule_opens(const PlatFileRule &rule, char *why, size_t cap) {
  if (rule.holds() && rule.kind() != PLAT_RULE_TEMPORARY) return true;
  put_reason(why, cap, kNoRuleText);
  errno = EINVAL;
  return false;
}

// The judge of an output that replaces its own name: the file taken off
// it may go when it is a regular file with no role in the run by `rule`.
struct OwnNameJudge {
  const PlatFileRule *rule;
  int dir_fd;
  const char *last;
  PlatRoleHit hit;
  mode_t mode;
};
static int own_name_may_go(int fd, const struct stat &st, void *ctx) {
  OwnNameJudge &j = *(OwnNameJudge *)ctx;
  j.mode = st.st_mode;
  return S_ISREG(st.st_mode) && plat_rule_role_at(*j.rule, fd, j.dir_fd, j.last, &j.hit) == PLAT_ROLE_NONE
             ? PLAT_JUDGED_GO
             : PLAT_JUDGED_BACK;
}

// An output that replaces its own name (PLAT_NO_FOLLOW, "w"): the regular
// file at `last` in `dir_fd` goes through the one removal, judged by
// `rule`: it is removed unless it has a role in the run (or is no regular
// file by then), which goes back to its name and refuses the open. 0, or a
// PlatOpenResult with the reason in `why`.
static int clear_own_name(int dir_fd, const char *last, const char *path, const PlatFileRule &rule, char *why,
                          size_t cap) {
  struct stat st;
  if (fstatat(dir_fd, last, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (!S_ISREG(st.st_mode)) {
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    return PLAT_OPEN_NOT_REGULAR;
  }
  if (refused_read_only(path, st, why, cap)) return PLAT_OPEN_FAILED;
  OwnNameJudge judge = {&rule, dir_fd, last, {}, st.st_mode};
  char hold[NAME_MAX + 1];
  const int r = plat_remove_at(dir_fd, last, path, own_name_may_go, &judge, hold);
  const int err = errno;
  // Gone meanwhile: the name is free.
  if (r == PLAT_TAKEN_REMOVED || r == PLAT_TAKEN_GONE) return 0;
  if (r == PLAT_TAKEN_FAILED || (err && err != EEXIST)) {
    // The log standing there is refused by the table: it keeps its name.
    put_reason(why, cap, r == PLAT_TAKEN_FAILED ? plat_file_op_error_text(err, path) : strerror(err));
    errno = err;
    return PLAT_OPEN_FAILED;
  }
  // A file of the run (or what came in its place) went back to its name,
  // or stays at its private name, named.
  const bool role = judge.hit.reason[0] != '\0';
  put_reason(why, cap, role ? judge.hit.reason : plat_file_kind_text(judge.mode));
  errno = EEXIST;
  return role || S_ISREG(judge.mode) ? PLAT_OPEN_FAILED : PLAT_OPEN_NOT_REGULAR;
}

// Opens the output at `path` in its folder: the name's links followed first
// (a name the program makes up, PLAT_NO_FOLLOW: the name itself), the
// folder they lead to opened, then the last name in it, no link followed.
// A file is created (O_EXCL) only where nothing stands, and `*created`
// tells it. The descriptor, with the folder's in `*dir_fd` and the last
// name in `last`; or a PlatOpenResult with the reason in `why`.
static int open_in_folder(const char *path, bool append, int flags, const PlatFileRule &rule, int *dir_fd,
                          char last[NAME_MAX + 1], bool *created, char *why, size_t cap) {
  const PlatFileOps *ops = plat_file_ops();
  const bool own = flags & PLAT_NO_FOLLOW;
  const int mode = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (append ? O_APPEND : 0);
  for (int attempt = 0; attempt < 8; attempt++) {
    char name[PLAT_PATH_CAP];
    int err = 0;
    if (own) snprintf(name, sizeof name, "%s", path);
    else if (plat_resolve_target(path, name, &err) != PLAT_WRITE_OK) {
      put_reason(why, cap, strerror(err));
      errno = err;
      return PLAT_OPEN_FAILED;
    }
    if (attempt == 0) plat_tell_left_before(name);
    *dir_fd = plat_folder_of(name, last);
    if (*dir_fd < 0) return refused_open(path, errno, flags, why, cap);
    if (own && !append) {
      const int r = clear_own_name(*dir_fd, last, path, rule, why, cap);
      if (r != 0) {
        close(*dir_fd);
        *dir_fd = -1;
        return r;
      }
    }
    // O_NONBLOCK: a pipe with no reader fails at once (ENXIO) instead of
    // waiting; no O_TRUNC before what was opened has been looked up.
    int fd = own && !append ? -1 : ops->openat(*dir_fd, last, mode, 0);
    if (fd < 0 && (errno == ENOENT || (own && !append))) {
      fd = ops->openat(*dir_fd, last, mode | O_CREAT | O_EXCL, 0666);
      *created = fd >= 0;
    }
    if (fd >= 0) return fd;
    err = errno;
    close(*dir_fd);
    *dir_fd = -1;
    // A file or a link that came to the name after it was followed: the
    // name is followed anew, and what it leads to then is what is judged.
    if (err == EEXIST || (err == ELOOP && !own)) continue;
    return refused_open(path, err, flags, why, cap);
  }
  return refused_open(path, EEXIST, flags, why, cap);
}

// The descriptor of an output written in place, or a PlatOpenResult.
// `created` tells whether the open made the file (it did not exist),
// `on_log` whether it is standard output's or error's file. What the open
// got is looked up by `rule` with its folder and last name before anything
// is cut or written: a file with a role is closed untouched, and one the
// open made is removed again.
static int open_output_fd(const char *path, bool append, int flags, const PlatFileRule &rule, bool *created,
                          bool *on_log, char *why, size_t cap) {
  *created = false;
  *on_log = false;
  if (!path || !*path) {
    put_reason(why, cap, strerror(ENOENT));
    errno = ENOENT;
    return PLAT_OPEN_FAILED;
  }
  if (!rule_opens(rule, why, cap)) return PLAT_OPEN_NO_RULE;
  const PlatFileOps *ops = plat_file_ops();
  struct stat st = {};
  int dir_fd = -1;
  char last[NAME_MAX + 1] = "";
  int fd = -1;
  // What the system reaches through a link of its own (/dev/stdout on a
  // pipe or a terminal: /proc/self/fd/1) has no name in a folder to open it
  // by: it is opened as the system follows the name, never created there.
  char resolved[PLAT_PATH_CAP];
  int ignored = 0;
  struct stat at_name, at_text;
  const bool special =
      !(flags & PLAT_NO_FOLLOW) && stat(path, &at_name) == 0 && !S_ISREG(at_name.st_mode) &&
      (plat_resolve_target(path, resolved, &ignored) != PLAT_WRITE_OK || stat(resolved, &at_text) != 0 ||
       at_text.st_dev != at_name.st_dev || at_text.st_ino != at_name.st_ino);
  if (special) {
    fd = ops->open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0), 0);
    if (fd < 0) return refused_open(path, errno, flags, why, cap);
  } else {
    fd = open_in_folder(path, append, flags, rule, &dir_fd, last, created, why, cap);
    if (fd < 0) return fd;
  }
  int err = 0;
  const auto refuse = [&](int result) {
    const int e = errno;
    ops->close(fd);
    if (*created) plat_remove_made_at(dir_fd, last, path, st);
    if (dir_fd >= 0) close(dir_fd);
    *created = false;
    errno = e;
    return result;
  };
  if (fstat(fd, &st) != 0) {
    err = errno;
    put_reason(why, cap, strerror(err));
    errno = err;
    return refuse(PLAT_OPEN_FAILED);
  }
  if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !(S_ISFIFO(st.st_mode) && (flags & PLAT_PIPE_READER))) {
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    return refuse(PLAT_OPEN_NOT_REGULAR);
  }
  if (S_ISREG(st.st_mode)) {
    // The file standing open as standard output or error (/dev/stdout,
    // /proc/self/fd/1, or its own name, with `> file`): written through
    // that descriptor, so the bytes follow the log lines written so far,
    // and the log goes on after them, nothing written over.
    const int log_fd = plat_file_role({.st = &st, .look = PLAT_LOOK_STD_ONLY}, nullptr);
    if (log_fd != PLAT_ROLE_NONE) {
      ops->close(fd);
      if (dir_fd >= 0) close(dir_fd);
      *created = false;
      fd = fcntl(log_fd, F_DUPFD_CLOEXEC, 0);
      *on_log = fd >= 0;
      if (fd >= 0) return fd;
      err = errno;
      put_reason(why, cap, strerror(err));
      errno = err;
      return PLAT_OPEN_FAILED;
    }
    // What the open got, and the name it got it at (a file not made yet
    // that another role is to take there): one lookup, then the cut.
    PlatRoleHit hit;
    if (plat_rule_role_at(rule, fd, dir_fd, dir_fd >= 0 ? last : nullptr, &hit) != PLAT_ROLE_NONE) {
      put_reason(why, cap, hit.reason);
      errno = EEXIST;
      return refuse(PLAT_OPEN_FAILED);
    }
    if (!*created && refused_read_only(path, st, why, cap)) return refuse(PLAT_OPEN_FAILED);
    if (!append && st.st_size > 0 && ftruncate(fd, 0) != 0) {
      err = errno;
      put_reason(why, cap, strerror(err));
      errno = err;
      return refuse(PLAT_OPEN_FAILED);
    }
  }
  // The descriptor stays non-blocking: it is this open's own, and the
  // writer waits for a pipe's reader itself, never past a stop. It takes
  // the lowest number free once the folder's is given back, as an open of
  // the name alone would.
  if (dir_fd >= 0) {
    close(dir_fd);
    const int low = dir_fd < fd ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (low >= 0) {
      ops->close(fd);
      fd = low;
    }
  }
  return fd;
}

// An output the command line asked for that could not be opened has lost
// every byte it was to hold: it counts as one that lost bytes.
static void count_refused_asked(void);

FILE *plat_fopen_output(const char *path, const char *mode, PlatStreamName name, PlatFileRule rule, int *result,
                        char *why, size_t cap, int flags) {
  if (result) *result = PLAT_OPEN_FAILED;
  if (!name.tag || !*name.tag || !name.what || !*name.what) {
    // Every stream says what it is when it loses bytes.
    put_reason(why, cap, strerror(EINVAL));
    errno = EINVAL;
    return nullptr;
  }
  const bool append = mode && mode[0] == 'a';
  const bool asked = (flags & PLAT_ASKED_OUTPUT) != 0;
  bool created = false, on_log = false;
  const int fd = open_output_fd(path, append, flags, rule, &created, &on_log, why, cap);
  if (fd < 0) {
    if (result) *result = fd;
    if (asked) count_refused_asked();
    return nullptr;
  }
  bool no_slot = false;
  FILE *f = output_stream(fd, name, path, asked, on_log, &no_slot);
  if (!f) {
    const int err = errno;
    plat_file_ops()->close(fd);
    put_reason(why, cap, no_slot ? kNoStreamText : strerror(err));
    if (asked) count_refused_asked();
    errno = err;
    return nullptr;
  }
  if (result) *result = 0;
  return f;
}

// Counted under the streams' lock, as the streams' table is kept. The
// audio statistics are written from the thread that runs the machine (the
// main thread, as the S-DSP makes each sample), not from the sound
// device's thread, which only takes the samples made.
static int g_streams_lost = 0;
static int g_asked_streams_lost = 0;

int plat_streams_lost(void) {
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  return g_streams_lost;
}

int plat_asked_streams_lost(void) {
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  return g_asked_streams_lost;
}

// Counts a stream that lost bytes; under the lock.
static void count_lost_locked(bool asked) { (asked ? g_asked_streams_lost : g_streams_lost)++; }

static void count_refused_asked(void) {
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  count_lost_locked(true);
}

void plat_stream_count_lost(FILE *f) {
  std::lock_guard<std::mutex> hold(g_output_streams_lock);
  OutputStream *s = stream_of(f);
  if (s && s->said) return;
  if (s) s->said = true;
  count_lost_locked(s && s->asked);
}

static void say_stream_failed(bool asked, const char *tag, const char *what, const char *path, const char *reason) {
  {
    std::lock_guard<std::mutex> hold(g_output_streams_lock);
    count_lost_locked(asked);
  }
  fprintf(stderr, "[%s] cannot write the %s %s: %s; it stops here\n", tag, what, path ? path : "", reason);
}

bool plat_stream_check(FILE **f, const char *tag, const char *what, const char *path) {
  if (!f || !*f || !ferror(*f)) return true;
  const int err = errno ? errno : EIO;
  bool said = false, asked = false;
  {
    std::lock_guard<std::mutex> hold(g_output_streams_lock);
    OutputStream *s = stream_of(*f);
    said = s && s->said;
    asked = s && s->asked;
    if (s) s->said = true;
  }
  if (!said) say_stream_failed(asked, tag, what, path, plat_output_failure_text(plat_stream_cut(*f), err));
  fclose(*f);
  *f = nullptr;
  return false;
}

void plat_streams_finish(void) {
  // The streams are taken under the lock but written out without it: a
  // flush may wait for a reader, and a close takes the lock inside the
  // stream's own.
  FILE *named[kMaxOutputStreams];
  int count = 0;
  {
    std::lock_guard<std::mutex> hold(g_output_streams_lock);
    for (const OutputStream &s : g_output_streams)
      if (s.used && s.file && !s.said) named[count++] = s.file;
  }
  for (int i = 0; i < count; i++) {
    FILE *f = named[i];
    if (fflush(f) == 0) continue;
    const int err = errno ? errno : EIO;
    char tag[16], what[64], path[PLAT_PATH_CAP];
    bool asked = false;
    {
      std::lock_guard<std::mutex> hold(g_output_streams_lock);
      OutputStream *s = stream_of(f);
      if (!s) continue;
      s->said = true;
      asked = s->asked;
      snprintf(tag, sizeof tag, "%s", s->tag);
      snprintf(what, sizeof what, "%s", s->what);
      snprintf(path, sizeof path, "%s", s->path);
    }
    say_stream_failed(asked, tag, what, path, plat_output_failure_text(plat_stream_cut(f), err));
  }
}

// ---- Whole files written in one go ---------------------------------------------------

// The reason a whole output replaced through the writer failed with
// o->result, as the files the program keeps give it.
static void whole_output_reason(const PlatOutputFile *o, char *why, size_t cap) {
  char text[PLAT_PATH_CAP];
  put_reason(why, cap, plat_write_failure_text(o->result, o->path, o->sys_errno, text, sizeof text));
}

// A whole file the user names (PLAT_WHOLE_OUTPUT): what is not a regular
// file there (a pipe, a terminal, /dev/null), and the file standing open as
// standard output or error, is written in place: a pipe's reader gets every
// byte, the log's lines stay and the file follows them. A regular file or a
// new name is replaced through the durable writer.
static int open_whole_output(PlatOutputFile *o, const char *path, int flags, const PlatFileRule &rule, char *why,
                             size_t cap) {
  if (!rule_opens(rule, why, cap)) return PLAT_OPEN_NO_RULE;
  if (plat_writer_replaces(path, nullptr, nullptr, nullptr) != PLAT_WRITE_OK) {
    bool on_log = false;
    const int in_place = (flags & ~(PLAT_WHOLE_OUTPUT | PLAT_NO_FOLLOW)) | PLAT_PIPE_READER;
    o->fd = open_output_fd(path, false, in_place, rule, &o->created, &on_log, why, cap);
    return o->fd < 0 ? o->fd : 0;
  }
  o->replaced = true;
  o->result = plat_writer_begin(&o->w, path, "file", PLAT_MODE_DEFAULT, rule);
  if (o->result == PLAT_WRITE_OK) return 0;
  o->has_role = o->result == PLAT_WRITE_HAS_ROLE;
  o->sys_errno = o->w.sys_errno;
  whole_output_reason(o, why, cap);
  const bool refused =
      o->result == PLAT_WRITE_NOT_REGULAR || o->result == PLAT_WRITE_ON_STDOUT || o->result == PLAT_WRITE_ON_STDERR;
  return refused ? PLAT_OPEN_NOT_REGULAR : PLAT_OPEN_FAILED;
}

int plat_output_open(PlatOutputFile *o, const char *path, int flags, char *why, size_t cap, PlatFileRule rule) {
  memset(o, 0, sizeof *o);
  o->fd = -1;
  o->w.fd = -1;
  if ((flags & PLAT_WHOLE_OUTPUT) && (!path || !*path || strlen(path) >= sizeof o->path)) {
    // Refused as the writer refuses such a name.
    o->replaced = true;
    o->result = PLAT_WRITE_BAD_PATH;
    o->sys_errno = path && *path ? ENAMETOOLONG : EINVAL;
    whole_output_reason(o, why, cap);
    return PLAT_OPEN_FAILED;
  }
  if (!path || !*path || strlen(path) >= sizeof o->path) {
    put_reason(why, cap, strerror(path && *path ? ENAMETOOLONG : ENOENT));
    return PLAT_OPEN_FAILED;
  }
  snprintf(o->path, sizeof o->path, "%s", path);
  if (flags & PLAT_WHOLE_OUTPUT) return open_whole_output(o, path, flags, rule, why, cap);
  if (!(flags & PLAT_NO_FOLLOW)) {
    bool on_log = false;
    o->fd = open_output_fd(path, false, flags, rule, &o->created, &on_log, why, cap);
    return o->fd < 0 ? o->fd : 0;
  }
  if (!rule_opens(rule, why, cap)) return PLAT_OPEN_NO_RULE;
  struct stat st;
  if (lstat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
    // Nothing but a file is replaced here. A link to a file of another
    // role says that role, the truer reason.
    PlatRoleHit hit;
    const bool has_role =
        S_ISLNK(st.st_mode) &&
        plat_output_role(path, rule.kind() == PLAT_RULE_OUTPUT ? rule.option() : nullptr, &hit) != PLAT_ROLE_NONE;
    put_reason(why, cap, has_role ? hit.reason : plat_file_kind_text(st.st_mode));
    o->has_role = has_role;
    return has_role ? PLAT_OPEN_FAILED : PLAT_OPEN_NOT_REGULAR;
  }
  const int r = plat_writer_begin(&o->w, path, "file", PLAT_MODE_DEFAULT, rule);
  if (r != PLAT_WRITE_OK) {
    o->has_role = r == PLAT_WRITE_HAS_ROLE;
    // The log at the name: the stream the name names, or both; a file of
    // another role: that role's reason.
    const bool on_log = r == PLAT_WRITE_ON_STDOUT || r == PLAT_WRITE_ON_STDERR || r == PLAT_WRITE_HAS_ROLE;
    if (r == PLAT_WRITE_READ_ONLY) read_only_reason(path, o->w.sys_errno, why, cap);
    else
      put_reason(why, cap,
                 o->w.sys_errno ? strerror(o->w.sys_errno)
                 : on_log       ? plat_write_refused_kind(r, path)
                                : plat_write_result_text(r));
    return PLAT_OPEN_FAILED;
  }
  // A picture the program can make again is not worth a disk flush.
  o->w.no_flush = true;
  o->created = true;
  return 0;
}

bool plat_output_write(PlatOutputFile *o, const void *bytes, size_t size) {
  if (o->sys_errno) return false;
  if (o->fd < 0) {
    const int r = plat_writer_write(&o->w, bytes, size);
    if (r == PLAT_WRITE_OK) return true;
    o->result = r;
    o->sys_errno = o->w.sys_errno ? o->w.sys_errno : EIO;
    return false;
  }
  int err = 0;
  const int r = plat_output_fd_write(o->fd, bytes, size, &o->taken_ms, &err);
  if (r == PLAT_OUTPUT_WRITTEN) return true;
  if (is_cut(r)) o->cut = r;
  o->sys_errno = err ? err : EIO;
  return false;
}

bool plat_output_close(PlatOutputFile *o, char *why, size_t cap) {
  const PlatFileOps *ops = plat_file_ops();
  if (o->fd >= 0) {
    struct stat made;
    const bool seen = o->created && fstat(o->fd, &made) == 0;
    if (ops->close(o->fd) != 0 && !o->sys_errno) o->sys_errno = errno ? errno : EIO;
    o->fd = -1;
    // The file this open made goes, where its name still holds it: what
    // came to the name since stays.
    char last[NAME_MAX + 1];
    const int dir_fd = o->sys_errno && seen ? plat_target_of(o->path, true, nullptr, last) : -1;
    if (dir_fd >= 0) {
      plat_remove_made_at(dir_fd, last, o->path, made);
      close(dir_fd);
    }
  } else if (!o->sys_errno) {
    int r = plat_writer_finish(&o->w);
    if (r == PLAT_WRITE_OK) r = plat_writer_commit(&o->w);
    // A file whose folder alone was not flushed is in place, whole: the
    // close succeeds, and the result and the folder's reason say it.
    if (!plat_write_stands_whole(r)) {
      o->result = r;
      o->has_role = r == PLAT_WRITE_HAS_ROLE;
      o->sys_errno = o->w.sys_errno ? o->w.sys_errno : EIO;
    } else if (r == PLAT_WRITE_FOLDER_SYNC) {
      o->result = r;
      o->folder_errno = o->w.sys_errno ? o->w.sys_errno : EIO;
    }
  }
  plat_writer_abort(&o->w);  // removes the new file unless it is in place
  if (o->sys_errno && o->replaced) whole_output_reason(o, why, cap);
  else if (o->sys_errno) put_reason(why, cap, plat_output_failure_text(o->cut, o->sys_errno));
  return o->sys_errno == 0;
}

int plat_write_whole_output(const char *path, const void *bytes, size_t size, char *why, size_t cap,
                            PlatFileRule rule) {
  PlatOutputFile out;
  if (plat_output_open(&out, path, PLAT_WHOLE_OUTPUT, why, cap, rule) != 0) return PLAT_WHOLE_NOT_MADE;
  plat_output_write(&out, bytes, size);  // a failed write leaves its reason for the close
  if (!plat_output_close(&out, why, cap)) return PLAT_WHOLE_NOT_WRITTEN;
  if (!out.folder_errno) return PLAT_WHOLE_WRITTEN;
  put_reason(why, cap, strerror(out.folder_errno));
  return PLAT_WHOLE_FOLDER_UNFLUSHED;
}
