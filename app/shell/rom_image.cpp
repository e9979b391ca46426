// The cartridge image read whole from its file.
#include "app/shell/rom_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_read.h"
#include "runtime/machine/cart.h"

bool rom_image_read(const char *path, uint8_t **image, size_t *length_out, char *why, size_t cap) {
  // The cartridge may take the room the table of the run's files keeps for
  // its kept files: its role is given once it is read.
  int fd = plat_open_reserved_input(path, 0, why, cap);
  if (fd < 0) return false;
  struct stat st;
  const char *refusal = nullptr;
  if (fstat(fd, &st) != 0) refusal = strerror(errno);
  else if (st.st_size < 1) refusal = "the file is empty";
  if (refusal) {
    snprintf(why, cap, "%s", refusal);
    close(fd);
    return false;
  }
  if ((uint64_t)st.st_size > kCartImageMax) {
    snprintf(why, cap, "the file is larger than any cartridge (%lld bytes, at most %zu)", (long long)st.st_size,
             kCartImageMax);
    close(fd);
    return false;
  }
  const size_t length = (size_t)st.st_size;
  uint8_t *buf = (uint8_t *)malloc(length);
  if (!buf) {
    snprintf(why, cap, "out of memory for %zu bytes", length);
    close(fd);
    return false;
  }
  size_t got = 0;
  while (got < length) {
    ssize_t n = read(fd, buf + got, length - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      snprintf(why, cap, "%s", n < 0 ? strerror(errno) : "the file became shorter while it was read");
      break;
    }
    got += (size_t)n;
  }
  close(fd);
  if (got != length) {
    free(buf);
    return false;
  }
  *image = buf;
  *length_out = length;
  return true;
}
