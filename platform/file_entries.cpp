// The entries of the file-operation table the layers above use: reads,
// closes and folders through the table as it is installed, and the few
// steps that make a file for them (the lock file), holding its rule here,
// on what the open got.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/file_at.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"

ssize_t plat_fd_read(int fd, void *buf, size_t count) { return plat_file_ops()->read(fd, buf, count); }

int plat_fd_close(int fd) { return plat_file_ops()->close(fd); }

int plat_make_folder(const char *path, int mode) { return plat_file_ops()->mkdir(path, mode); }

static void put_reason(char *why, size_t cap, const char *text) {
  if (why && cap) snprintf(why, cap, "%s", text);
}

int plat_lock_take(const char *path, char *why, size_t cap) {
  if (!path || !*path) {
    put_reason(why, cap, strerror(EINVAL));
    errno = EINVAL;
    return PLAT_LOCK_FAILED;
  }
  // The lock is never written, but its open may make a file, and it stands
  // open for writing: its links are followed once, the last name opened
  // in the folder they lead to with no link followed (made only where
  // nothing stands), and what the open got is looked up before the lock is
  // taken: a file of another role (or a name an output is to take) is
  // left as it is, and one this open made is removed again.
  const PlatFileOps *ops = plat_file_ops();
  char last[NAME_MAX + 1];
  const int dir_fd = plat_target_of(path, true, nullptr, last);
  if (dir_fd < 0) {
    const int err = errno;
    put_reason(why, cap, strerror(err));
    errno = err;
    return PLAT_LOCK_FAILED;
  }
  int fd = -1;
  bool made = false;
  struct stat st;
  // A device or a pipe there is not even opened.
  if (fstatat(dir_fd, last, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    close(dir_fd);
    errno = EEXIST;
    return PLAT_LOCK_REFUSED;
  }
  for (int attempt = 0; attempt < 8 && fd < 0; attempt++) {
    fd = ops->openat(dir_fd, last, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd >= 0 || errno != ENOENT) break;
    fd = ops->openat(dir_fd, last, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    made = fd >= 0;
    if (fd < 0 && errno != EEXIST) break;
  }
  PlatRoleHit hit;
  int err = fd < 0 ? errno : 0;
  if (fd >= 0 && fstat(fd, &st) != 0) err = errno;
  int result = err ? PLAT_LOCK_FAILED : 0;
  if (!err && !S_ISREG(st.st_mode)) {
    put_reason(why, cap, plat_file_kind_text(st.st_mode));
    err = EEXIST;
    result = PLAT_LOCK_REFUSED;
  } else if (!err && plat_file_role({.fd = fd, .dir_fd = dir_fd, .last = last}, &hit) != PLAT_ROLE_NONE) {
    put_reason(why, cap, hit.reason);
    err = EEXIST;
    result = PLAT_LOCK_REFUSED;
  } else if (!err && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    err = errno;
    result = err == EWOULDBLOCK ? PLAT_LOCK_HELD : PLAT_LOCK_FAILED;
  }
  if (result == 0) {
    close(dir_fd);
    return fd;
  }
  if (result != PLAT_LOCK_REFUSED) put_reason(why, cap, strerror(err));
  if (fd >= 0) ops->close(fd);
  if (made) plat_remove_made_at(dir_fd, last, path, st);
  close(dir_fd);
  errno = err;
  return result;
}
