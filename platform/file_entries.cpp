// The entries of the file-operation table the layers above use: reads,
// closes and folders through the table as it is installed, and the few
// steps that make or remove a file for them (a temporary's removal, the
// lock file), each holding its rule here, at the last step before the call.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cstdio>
#include <cstring>

#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"

ssize_t plat_fd_read(int fd, void *buf, size_t count) { return plat_file_ops()->read(fd, buf, count); }

int plat_fd_close(int fd) { return plat_file_ops()->close(fd); }

int plat_make_folder(const char *path, int mode) { return plat_file_ops()->mkdir(path, mode); }

int plat_temp_remove(const char *temp) {
  // Only a name this process made for a temporary is taken off: whatever
  // else a caller holds (the target itself, a file of another run) stays.
  if (!temp || plat_temp_owner(temp) != (long)plat_getpid()) {
    errno = EINVAL;
    return -1;
  }
  return plat_file_ops()->unlink(temp);
}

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
  // open for writing: a file of another role (or one named as an output and
  // not made yet) at the name is left as it is.
  PlatRoleHit hit;
  if (plat_file_role({.path = path}, &hit) != PLAT_ROLE_NONE) {
    put_reason(why, cap, hit.reason);
    errno = EEXIST;
    return PLAT_LOCK_REFUSED;
  }
  const PlatFileOps *ops = plat_file_ops();
  const int fd = ops->open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    put_reason(why, cap, strerror(err));
    errno = err;
    return PLAT_LOCK_FAILED;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int err = errno;
  ops->close(fd);
  put_reason(why, cap, strerror(err));
  errno = err;
  return err == EWOULDBLOCK ? PLAT_LOCK_HELD : PLAT_LOCK_FAILED;
}
