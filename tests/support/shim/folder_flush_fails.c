// Preloaded into a run (LD_PRELOAD) by the tests of what a whole-file
// writer says when the flush of its folder fails: every fsync of a folder
// fails with EIO, every other goes to the system's.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>

int fsync(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  static int (*system_fsync)(int) = 0;
  if (!system_fsync) system_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (!system_fsync) {
    errno = ENOSYS;
    return -1;
  }
  return system_fsync(fd);
}
