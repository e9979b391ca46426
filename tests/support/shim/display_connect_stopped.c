// Preloaded into a run (LD_PRELOAD) by the tests of a stop that comes while
// the program looks for a display: the first connect to an X server's
// socket raises the signal DISPLAY_STOP_SIGNAL names (SIGINT when unset)
// and fails as a connect cut short by it does (EINTR); every other connect
// goes to the system's.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>

// Whether `addr` is the socket of an X server (a file below /tmp/.X11-unix
// or the abstract name of the same).
static int is_x_server(const struct sockaddr *addr, socklen_t len) {
  static const char prefix[] = "/tmp/.X11-unix/";
  const size_t at = offsetof(struct sockaddr_un, sun_path);
  if (!addr || addr->sa_family != AF_UNIX || len <= at) return 0;
  const char *path = ((const struct sockaddr_un *)addr)->sun_path;
  size_t n = len - at;
  if (path[0] == 0) {  // an abstract name: a null byte first
    path++;
    n--;
  }
  return n > sizeof prefix - 1 && strncmp(path, prefix, sizeof prefix - 1) == 0;
}

int connect(int fd, const struct sockaddr *addr, socklen_t len) {
  static int raised = 0;
  if (!raised && is_x_server(addr, len)) {
    raised = 1;
    const char *named = getenv("DISPLAY_STOP_SIGNAL");
    raise(named && *named ? atoi(named) : SIGINT);
    errno = EINTR;
    return -1;
  }
  static int (*system_connect)(int, const struct sockaddr *, socklen_t) = 0;
  if (!system_connect) system_connect = (int (*)(int, const struct sockaddr *, socklen_t))dlsym(RTLD_NEXT, "connect");
  if (!system_connect) {
    errno = ENOSYS;
    return -1;
  }
  return system_connect(fd, addr, len);
}
