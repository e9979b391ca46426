// Steps of the platform's file-operations table that fail as a test needs,
// for tests that inject a table of their own.
#pragma once
#include <errno.h>
#include <sys/stat.h>

#include "platform/file_write.h"

// Only the flush of a folder fails (EIO): a file put in place stands whole
// at its name, while its folder's entry may not have reached the disk.
inline int folder_flush_fails(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return plat_system_file_ops()->fsync(fd);
}
