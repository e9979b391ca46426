#include "net/lobby/secure_random.h"

#include <cerrno>
#include <cstdint>

#include <sys/random.h>

namespace {

SecureRandomFn g_source = nullptr;

// getrandom blocks only until the kernel's pool is first seeded at boot; a
// signal may cut a read short, in which case the rest is read again.
bool system_random(void *out, size_t len) {
  uint8_t *p = (uint8_t *)out;
  while (len > 0) {
    ssize_t got = getrandom(p, len, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return false;
    p += got;
    len -= (size_t)got;
  }
  return true;
}

}  // namespace

bool secure_random(void *out, size_t len) {
  if (len == 0) return true;
  if (!out) return false;
  return g_source ? g_source(out, len) : system_random(out, len);
}

void secure_random_set_source(SecureRandomFn fn) { g_source = fn; }
