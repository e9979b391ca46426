// Regular-file opens for everything the program reads.
#include "platform/file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_write.h"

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

int plat_open_input(const char *path, int extra_flags, char *why, size_t cap) {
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
  return fd;
}

FILE *plat_fopen_input(const char *path, const char *mode, int *result, char *why, size_t cap) {
  const int fd = plat_open_input(path, 0, why, cap);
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

FILE *plat_fopen_output(const char *path, const char *mode, int *result, char *why, size_t cap, int extra_flags) {
  if (result) *result = PLAT_OPEN_FAILED;
  if (!path || !*path) {
    put_reason(why, cap, strerror(ENOENT));
    errno = ENOENT;
    return nullptr;
  }
  const bool append = mode && mode[0] == 'a';
  // O_NONBLOCK: a pipe with no reader fails at once (ENXIO) instead of
  // waiting; no O_TRUNC before the type is known to be a regular file.
  const PlatFileOps *ops = plat_file_ops();
  const int fd =
      ops->open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0) | extra_flags, 0666);
  struct stat st;
  if (fd < 0) {
    const int err = errno;
    // A refused link is named as one, whatever it points at (or if nothing).
    const bool no_follow = (extra_flags & O_NOFOLLOW) && err == ELOOP;
    const bool special =
        (no_follow ? lstat(path, &st) : stat(path, &st)) == 0 && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode);
    put_reason(why, cap, special ? plat_file_kind_text(st.st_mode) : strerror(err));
    if (result && special) *result = PLAT_OPEN_NOT_REGULAR;
    errno = err;
    return nullptr;
  }
  int err = 0;
  if (fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
    ops->close(fd);
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    if (result) *result = PLAT_OPEN_NOT_REGULAR;
    return nullptr;
  }
  if (!err && !append && S_ISREG(st.st_mode) && st.st_size > 0 && ftruncate(fd, 0) != 0) err = errno;
  const int fl = err ? 0 : fcntl(fd, F_GETFL);
  if (!err && (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)) err = errno;
  FILE *f = err ? nullptr : fdopen(fd, append ? "a" : "w");
  if (!f) {
    if (!err) err = errno;
    ops->close(fd);
    put_reason(why, cap, strerror(err));
    errno = err;
    return nullptr;
  }
  if (result) *result = 0;
  return f;
}
